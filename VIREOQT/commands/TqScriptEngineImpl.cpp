#include "commands/TqScriptEngineImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqBatchRun.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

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
        // Made once: reading a line later needs no room of its own, even when memory has
        // run out.
        m_piece = QByteArray(kPiece + 1, Qt::Uninitialized);
        m_open = true;
        return true;
    }

    // The next line that is not a comment, followed by this reader again; the script's
    // end (type 5000) after its last line; null when a line is no text.
    OdResBufPtr ReadMore() override
    {
        // The script's lines hold the event loop that hears an ending signal: one that
        // came while the line before ran (a long save, say) ends the program here, and
        // the script with it. A batch run in which memory ran out, where the line before
        // gave up its work and went on, cannot count on the rest and stops too.
        CTqApplication* application = GetApp();
        const bool signalled = application != nullptr && application->TakeEndSignal();
        const bool ranOut =
            !signalled && TqMemoryReserve::IsReleased() && CTqBatchRun::IsBatchRun();
        if (ranOut)
            CTqBatchRun::Stop(QCoreApplication::translate("CTqScriptEngine",
                                                          "The script stopped: memory ran out."));
        if (signalled || ranOut)
        {
            Close();
            return OdResBuf::newRb(OdResBuf::kRtNone);
        }
        while (HasMore())
        {
            bool control = false;
            OdString wide = ReadLine(control);
            if (wide[0] == L';')
                continue;
            // A LISP expression goes on over the lines that follow until it closes: they
            // are its text (a line break is a blank in it), not answers of their own.
            while (!control && HasMore() &&
                   CTqExpressionParser::IsLISPOpen(std::wstring_view(wide.c_str(), std::size_t(wide.getLength()))))
                wide += ReadLine(control);
            if (control)
            {
                Stop(m_lineNumber);
                return OdResBufPtr();
            }
            OdResBufPtr node = OdResBuf::newRb(1000, wide);
            OdResBufPtr more = OdResBuf::newRb(CTqInputSource::kRtReadOn);
            more->setRxObject(this);
            node->setNext(more.get());
            return node;
        }
        Close();
        return OdResBuf::newRb(OdResBuf::kRtNone);
    }

private:
    bool HasMore()
    {
        return m_open && (m_stream.device() != nullptr ? !m_stream.atEnd() : !m_file.atEnd());
    }

    // The next line with its line feed; control tells whether it holds a control
    // character that no line holds.
    OdString ReadLine(bool& control)
    {
        ++m_lineNumber;
        if (m_stream.device() == nullptr)
            return ReadUtf8Line(control);
        const QString line = m_stream.readLine();
        control = control || scriptEngineHoldsControl(line);
        WideText text{std::size_t(line.size())};
        text.put(line);
        return text.Done();
    }

    // The command road's wide text of a line and its end, made in place at the size
    // given: a line of megabytes is not copied or grown on the way.
    class WideText
    {
    public:
        explicit WideText(std::size_t size) : m_room(size + 4) { m_to = m_wide.getBuffer(Room(m_room)); }
        void put(QStringView units)
        {
            // The room given holds the line; a character the decoder kept from the line
            // before may need more.
            if (m_length + std::size_t(units.size()) + 1 > m_room)
            {
                m_wide.releaseBuffer(int(m_length));
                m_room = m_length + std::size_t(units.size()) + 64;
                m_to = m_wide.getBuffer(Room(m_room));
            }
            m_length += CTqString::fromUtf16(reinterpret_cast<const char16_t*>(units.utf16()),
                                             std::size_t(units.size()), m_to + m_length);
        }
        OdString Done()
        {
            put(u"\n");
            m_wide.releaseBuffer(int(m_length));
            return m_wide;
        }

    private:
        // A line beyond what one text can hold ends the script's reading.
        static int Room(std::size_t room)
        {
            if (room > std::size_t(std::numeric_limits<int>::max() / int(sizeof(wchar_t))))
                throw std::length_error("a script line too long to be read");
            return int(room);
        }

        OdString m_wide;
        wchar_t* m_to = nullptr;
        std::size_t m_room = 0;
        std::size_t m_length = 0;
    };

    // The next line of 8-bit text, decoded a piece at a time. A line longer than a piece
    // is measured first and read again, so that its wide text is made once at its size
    // and its bytes are never held whole. control tells whether the line holds a control
    // character that no line holds.
    OdString ReadUtf8Line(bool& control)
    {
        QByteArray& piece = m_piece;
        const auto readPiece = [&] { return std::max<qint64>(m_file.readLine(piece.data(), kPiece + 1), 0); };
        const qint64 start = m_file.pos();
        const qint64 first = readPiece();
        const bool whole = first == 0 || piece[first - 1] == '\n' || m_file.atEnd();
        qint64 size = first;
        while (!whole && !m_file.atEnd())
        {
            const qint64 more = readPiece();
            size += more;
            if (more == 0 || piece[more - 1] == '\n')
                break;
        }
        WideText text{std::size_t(size)};
        // The piece's text without the line end; true at the line's end.
        const auto decode = [&](qint64 count)
        {
            const bool end = count > 0 && piece[count - 1] == '\n';
            const QString units = m_decoder.decode(QByteArrayView(piece.constData(), end ? count - 1 : count));
            control = control || scriptEngineHoldsControl(units);
            text.put(units);
            return end || count == 0;
        };
        if (whole)
            decode(first);
        else if (m_file.seek(start))
        {
            for (qint64 left = size; left > 0;)
            {
                const qint64 count = readPiece();
                left -= count;
                if (decode(count))
                    break;
            }
        }
        return text.Done();
    }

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

    static constexpr qint64 kPiece = 1 << 16;
    QFile m_file;
    QByteArray m_piece; // a piece of a line, as read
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
    if (loaded)
        CTqBatchRun::ScriptLoaded();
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
