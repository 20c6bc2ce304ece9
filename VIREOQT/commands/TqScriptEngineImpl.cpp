#include "commands/TqScriptEngineImpl.h"

#include "app/TqAccess.h"
#include "app/TqBatchRun.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextStream>

#include <optional>

namespace
{
// A control character other than those that lay out lines.
bool scriptEngineHoldsControl(QStringView text)
{
    for (const QChar c : text)
    {
        const char16_t u = c.unicode();
        const bool lineControl = u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
        if ((u < 0x20 && !lineControl) || u == 0x7F)
            return true;
    }
    return false;
}

// Reads a script file a line at a time as the parser reaches its end of input, so
// that memory follows the longest line and not the file, and a script that ends the
// program early reads no further.
class ScriptFileReader : public CTqInputSource
{
public:
    explicit ScriptFileReader(const QString& path) : m_file(path) {}

    bool Open()
    {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text) || !IsScriptHeadText(m_file) ||
            !m_file.seek(0))
            return false;
        // Lines of 8-bit text are cut as bytes, which takes one pass however long a line
        // is; text of wider units (a UTF-16 or UTF-32 byte-order mark) goes through a
        // text stream.
        const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(m_file.peek(4));
        if (marked && *marked != QStringConverter::Utf8)
        {
            m_stream.setDevice(&m_file);
            m_stream.setAutoDetectUnicode(true);
        }
        m_open = true;
        return true;
    }

    // The next line that is not a comment, followed by this reader again; the script's
    // end (type 5000) after its last line; null when a line is no text.
    OdResBufPtr ReadMore() override
    {
        while (m_open && (m_stream.device() != nullptr ? !m_stream.atEnd() : !m_file.atEnd()))
        {
            QString line;
            if (m_stream.device() != nullptr)
                line = m_stream.readLine();
            else
            {
                QByteArray bytes = m_file.readLine();
                if (bytes.endsWith('\n'))
                    bytes.chop(1);
                line = m_decoder.decode(bytes);
            }
            ++m_lineNumber;
            if (line.startsWith(QLatin1Char(';')))
                continue;
            if (scriptEngineHoldsControl(line))
            {
                Stop(m_lineNumber);
                return OdResBufPtr();
            }
            line.append(QLatin1Char('\n'));
            // Each form of a long line goes as soon as the next is made.
            const CTqString wide(line);
            line = QString();
            OdResBufPtr node = OdResBuf::newRb(1000, OdString(wide));
            OdResBufPtr more = OdResBuf::newRb(CTqInputSource::kRtReadOn);
            more->setRxObject(this);
            node->setNext(more.get());
            return node;
        }
        Close();
        return OdResBuf::newRb(OdResBuf::kRtNone);
    }

private:
    void Close()
    {
        m_open = false;
        m_stream.setDevice(nullptr);
        m_file.close();
    }

    // Random bytes run as typed input could do anything: the script ends before them.
    void Stop(int lineNumber)
    {
        const QString path = m_file.fileName();
        Close();
        const QString reason = QCoreApplication::translate("CTqScriptEngine",
                                                           "The script %1 stopped at its line "
                                                           "%2, which is not text.")
                                   .arg(path)
                                   .arg(lineNumber);
        if (CTqSystemServices* services = GetTqSystemServices())
            services->WriteLine(CTqString(reason.toHtmlEscaped()), nullptr);
        CTqBatchRun::Stop(reason);
    }

    QFile m_file;
    QTextStream m_stream;
    QStringDecoder m_decoder{QStringConverter::Utf8};
    bool m_open = false;
    int m_lineNumber = 0;
};
} // namespace

bool IsScriptText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(bytes);
    // Without a byte-order mark every byte of an 8-bit encoding is a character of its
    // own: only the control characters tell.
    const QString text =
        encoding ? QString(QStringDecoder(*encoding).decode(bytes)) : QString::fromLatin1(bytes);
    return !scriptEngineHoldsControl(text);
}

bool IsScriptHeadText(QIODevice& device)
{
    constexpr qint64 kHeadBytes = 64 * 1024;
    const QByteArray head = device.read(kHeadBytes);
    return device.isOpen() && IsScriptText(head);
}

bool LoadScript(const CTqString& path, OdResBufPtr& chain)
{
    OdSmartPtr<ScriptFileReader> reader(
        new OdRxObjectImpl<ScriptFileReader>(path.toQString()), kOdRxObjAttach);
    if (!reader->Open())
        return false;
    // The first line is read here: a script without lines leaves the chain as it was.
    OdResBufPtr first = reader->ReadMore();
    if (first.isNull())
        return false;
    if (first->restype() == OdResBuf::kRtNone)
        return true;
    if (chain.isNull())
        chain = first;
    else
        chain->last()->setNext(first.get());
    return true;
}

CTqScriptEngineImpl::CTqScriptEngineImpl(CTqDocumentImpl* document) : m_document(document)
{
    if (CTqHostAppServices* host = TqHostServices())
        m_savedFiledia = host->getFILEDIA();
}

bool CTqScriptEngineImpl::LoadScript(const CTqString& path)
{
    if (m_lispDepths.size() >= std::size_t(kMaxNesting))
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
