#include "commands/TqScriptEngineImpl.h"

#include "documents/TqDocumentImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QTextStream>

namespace
{
CTqHostAppServices* hostServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetHostAppServices() : nullptr;
}
} // namespace

bool LoadScript(const CTqString& path, OdResBufPtr& chain)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setAutoDetectUnicode(true);
    OdResBufPtr last = chain.isNull() ? OdResBufPtr() : chain->last();
    while (!stream.atEnd())
    {
        const QString line = stream.readLine();
        if (line.startsWith(QLatin1Char(';')))
            continue;
        OdResBufPtr node = OdResBuf::newRb(1000, OdString(CTqString(line + QLatin1Char('\n'))));
        if (chain.isNull())
            chain = node;
        else
            last->setNext(node.get());
        last = node;
    }
    file.close();
    if (!chain.isNull())
        chain->last()->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
    return true;
}

CTqScriptEngineImpl::CTqScriptEngineImpl(CTqDocumentImpl* document) : m_document(document)
{
    if (CTqHostAppServices* host = hostServices())
        m_savedFiledia = host->getFILEDIA();
}

bool CTqScriptEngineImpl::LoadScript(const CTqString& path)
{
    m_path = path;
    OdResBufPtr chain;
    const bool loaded = ::LoadScript(path, chain);
    if (loaded && m_document != nullptr)
        m_document->SetExpressionToExecute(chain);
    return loaded;
}

void CTqScriptEngineImpl::Restart()
{
    if (!m_path.empty())
        LoadScript(m_path);
}

void CTqScriptEngineImpl::ResetRecentParser()
{
    if (CTqHostAppServices* host = hostServices())
        host->setFILEDIA(m_savedFiledia);
}
