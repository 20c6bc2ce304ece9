#pragma once
// A ZIP archive of stored (uncompressed) entries, enough for the package readers.

#include <QByteArray>

#include <utility>
#include <vector>

namespace storedzip
{

inline quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data)
    {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends each value, little-endian, in the number of bytes given with it.
inline void PutFields(QByteArray& out, const std::vector<std::pair<quint32, int>>& fields)
{
    for (const auto& [value, bytes] : fields)
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xff);
}

// The archive of the (name, data) entries, in order.
inline QByteArray Archive(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const auto& [name, data] : entries)
    {
        const quint32 offset = quint32(archive.size());
        const quint32 crc = Crc32(data);
        const quint32 size = quint32(data.size());
        PutFields(archive, {{0x04034b50, 4}, {20, 2}, {0, 2}, {0, 2}, {0, 4}, {crc, 4}, {size, 4},
                            {size, 4}, {quint32(name.size()), 2}, {0, 2}});
        archive += name + data;
        PutFields(directory, {{0x02014b50, 4}, {20, 2}, {20, 2}, {0, 2}, {0, 2}, {0, 4}, {crc, 4},
                              {size, 4}, {size, 4}, {quint32(name.size()), 2}, {0, 2}, {0, 2},
                              {0, 2}, {0, 2}, {0, 4}, {offset, 4}});
        directory += name;
    }
    const quint32 start = quint32(archive.size());
    archive += directory;
    PutFields(archive, {{0x06054b50, 4}, {0, 4}, {quint32(entries.size()), 2},
                        {quint32(entries.size()), 2}, {quint32(directory.size()), 4}, {start, 4},
                        {0, 2}});
    return archive;
}

} // namespace storedzip
