/*
 * Lists a ZIP archive's entries from its central directory and unpacks single ones on request, all
 * in memory. Both constructors lead to ReadDirectory, which finds the end record, walks the
 * central records and sets m_readable only after the last one has parsed. Read takes an Entry from
 * that list, goes through its local header to the data and hands the bytes out only when size and
 * CRC agree. m_totalRead carries over between calls, so all reads of one reader share one budget.
 */
#include "customization/TqZipReader.h"

#include <QFile>

#include <zlib.h>

namespace
{
constexpr quint32 kZipReaderEndSignature = 0x06054b50;
constexpr quint32 kZipReaderCentralSignature = 0x02014b50;
constexpr quint32 kZipReaderLocalSignature = 0x04034b50;
constexpr int kZipReaderEndSize = 22;
constexpr int kZipReaderCentralSize = 46;
constexpr int kZipReaderLocalSize = 30;
constexpr quint16 kZipReaderStored = 0;
constexpr quint16 kZipReaderDeflated = 8;
constexpr quint16 kZipReaderEncrypted = 0x0001;
constexpr quint16 kZipReaderUtf8Names = 0x0800;
constexpr quint32 kZipReaderUnixHost = 3;
constexpr quint32 kZipReaderTypeMask = 0170000;
constexpr quint32 kZipReaderSymbolicLink = 0120000;

// Puts the value together low byte first, whatever the host's byte order or the alignment: 50 4b
// gives 0x4b50. Nothing is checked here; the caller makes sure the bytes exist.
quint16 zipReaderU16(const QByteArray& data, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

quint32 zipReaderU32(const QByteArray& data, qint64 at)
{
    return quint32(zipReaderU16(data, at)) | (quint32(zipReaderU16(data, at + 2)) << 16);
}

// Compares length with what is left instead of adding it to at, so no sum can overflow: with 100
// bytes, at 90 and length 20, only 10 are left and the answer is false.
bool zipReaderFits(const QByteArray& data, qint64 at, qint64 length)
{
    return at >= 0 && length >= 0 && at <= data.size() && length <= data.size() - at;
}
} // namespace

CTqZipReader::CTqZipReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxArchiveSize)
        return;
    m_archive = file.readAll();
    ReadDirectory();
}

CTqZipReader::CTqZipReader(const QByteArray& archive) : m_archive(archive)
{
    if (m_archive.size() <= kMaxArchiveSize)
        ReadDirectory();
}

void CTqZipReader::ReadDirectory()
{
    // The end record sits in the last 22 bytes plus a comment of at most 65535 bytes.
    const qint64 size = m_archive.size();
    qint64 end = -1;
    // Searched backwards, so the signature nearest the end wins. Starting 22 bytes before the end
    // keeps the whole record inside the buffer, and a shorter archive skips the loop.
    for (qint64 at = size - kZipReaderEndSize; at >= 0 && at >= size - kZipReaderEndSize - 0xffff;
         --at)
        if (zipReaderU32(m_archive, at) == kZipReaderEndSignature)
        {
            end = at;
            break;
        }
    if (end < 0)
        return;
    const int count = zipReaderU16(m_archive, end + 10);
    qint64 at = zipReaderU32(m_archive, end + 16);
    if (count > kMaxEntries)
        return;
    for (int i = 0; i < count; ++i)
    {
        if (!zipReaderFits(m_archive, at, kZipReaderCentralSize) ||
            zipReaderU32(m_archive, at) != kZipReaderCentralSignature)
            return;
        const quint16 madeBy = zipReaderU16(m_archive, at + 4);
        Entry entry;
        entry.flags = zipReaderU16(m_archive, at + 8);
        entry.method = zipReaderU16(m_archive, at + 10);
        entry.crc = zipReaderU32(m_archive, at + 16);
        entry.compressedSize = zipReaderU32(m_archive, at + 20);
        entry.size = zipReaderU32(m_archive, at + 24);
        const int nameLength = zipReaderU16(m_archive, at + 28);
        const int extraLength = zipReaderU16(m_archive, at + 30);
        const int commentLength = zipReaderU16(m_archive, at + 32);
        const quint32 external = zipReaderU32(m_archive, at + 38);
        entry.localOffset = zipReaderU32(m_archive, at + 42);
        if (!zipReaderFits(m_archive, at + kZipReaderCentralSize, nameLength))
            return;
        const QByteArray name = m_archive.mid(at + kZipReaderCentralSize, nameLength);
        entry.name = (entry.flags & kZipReaderUtf8Names) ? QString::fromUtf8(name)
                                                         : QString::fromLatin1(name);
        entry.folder = entry.name.endsWith(QLatin1Char('/')) ||
                       entry.name.endsWith(QLatin1Char('\\'));
        // For a Unix host the upper 16 bits of external hold the file mode: 0xA1FF0000 gives
        // 0xA1FF, masked 0xA000, which is octal 0120000, a link.
        entry.symbolicLink = (madeBy >> 8) == kZipReaderUnixHost &&
                             ((external >> 16) & kZipReaderTypeMask) == kZipReaderSymbolicLink;
        m_entries.push_back(entry);
        // An overshoot by these lengths is caught by the bounds check of the next round.
        at += kZipReaderCentralSize + nameLength + extraLength + commentLength;
    }
    m_readable = true;
}

QByteArray CTqZipReader::Read(const Entry& entry)
{
    if ((entry.flags & kZipReaderEncrypted) || entry.size > kMaxEntrySize ||
        m_totalRead + entry.size > kMaxTotalSize)
        return QByteArray();
    const qint64 local = entry.localOffset;
    if (!zipReaderFits(m_archive, local, kZipReaderLocalSize) ||
        zipReaderU32(m_archive, local) != kZipReaderLocalSignature)
        return QByteArray();
    // The local header has name and extra lengths of its own, which may differ from the central
    // ones: offset 0, name 8 and extra 28 put the data at 30 + 8 + 28 = 66.
    const qint64 start = local + kZipReaderLocalSize + zipReaderU16(m_archive, local + 26) +
                         zipReaderU16(m_archive, local + 28);
    if (!zipReaderFits(m_archive, start, entry.compressedSize))
        return QByteArray();

    QByteArray data;
    if (entry.method == kZipReaderStored)
    {
        if (entry.compressedSize != entry.size)
            return QByteArray();
        data = m_archive.mid(start, entry.size);
    }
    else if (entry.method == kZipReaderDeflated)
    {
        // Inflated into a buffer of the announced size only: a stream that would give more
        // is damaged or hostile and is refused.
        data.resize(qsizetype(entry.size));
        z_stream stream{};
        // Negative window bits select raw deflate, as ZIP entries carry no zlib header.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return QByteArray();
        stream.next_in =
            reinterpret_cast<Bytef*>(const_cast<char*>(m_archive.constData() + start));
        stream.avail_in = entry.compressedSize;
        stream.next_out = reinterpret_cast<Bytef*>(data.data());
        stream.avail_out = entry.size;
        const int result = inflate(&stream, Z_FINISH);
        // Both a short stream and one that does not end within the buffer fail here; inflateEnd
        // has to come before either return to release zlib's state.
        const bool complete = result == Z_STREAM_END && stream.total_out == entry.size;
        inflateEnd(&stream);
        if (!complete)
            return QByteArray();
    }
    else
        return QByteArray();

    if (crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())) !=
        entry.crc)
        return QByteArray();
    // Charged only after success, by unpacked size; reading an entry twice counts twice.
    m_totalRead += data.size();
    return data;
}
