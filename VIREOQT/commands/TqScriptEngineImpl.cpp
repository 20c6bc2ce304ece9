#include "commands/TqScriptEngineImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdError.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextStream>

#include <optional>

bool IsScriptText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(bytes);
    // Without a byte-order mark every byte of an 8-bit encoding is a character of its
    // own: only the control characters tell.
    const QString text =
        encoding ? QString(QStringDecoder(*encoding).decode(bytes)) : QString::fromLatin1(bytes);
    for (const QChar c : text)
    {
        const char16_t u = c.unicode();
        const bool lineControl = u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
        if ((u < 0x20 && !lineControl) || u == 0x7F)
            return false;
    }
    return true;
}

bool LoadScript(const CTqString& path, OdResBufPtr& chain)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !IsScriptText(bytes))
        return false;
    QTextStream stream(bytes);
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
    if (CTqHostAppServices* host = TqHostServices())
        m_savedFiledia = host->getFILEDIA();
}

bool CTqScriptEngineImpl::LoadScript(const CTqString& path)
{
    if (m_depth >= kMaxNesting)
    {
        const QString text = QCoreApplication::translate("CTqScriptEngine",
                                                         "The script %1 was not run: scripts "
                                                         "can run inside one another only %2 "
                                                         "deep.")
                                 .arg(path.toQString())
                                 .arg(kMaxNesting);
        if (CTqSystemServices* services = GetTqSystemServices())
            services->WriteLine(CTqString(text), m_document);
        throw OdError(OdString(text.toStdWString().c_str()));
    }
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
    if (CTqHostAppServices* host = TqHostServices())
        host->setFILEDIA(m_savedFiledia);
}
