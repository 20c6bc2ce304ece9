#pragma once
// Reads the entries of a ZIP archive in memory, within fixed size limits, for the import of
// zipped customisation packages. The group importing a package makes one on the stack;
// nothing is ever written to disk under a name taken from the archive.

#include <QByteArray>
#include <QString>

#include <vector>

class CTqZipReader
{
public:
    struct Entry
    {
        QString name;
        bool folder = false;
        bool symbolicLink = false;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint16 method = 0;
        quint16 flags = 0;
        quint32 crc = 0;
        quint32 localOffset = 0;
    };

    // Limits against packages that would exhaust memory when unpacked.
    static constexpr qint64 kMaxArchiveSize = 64 * 1024 * 1024;
    static constexpr quint32 kMaxEntrySize = 32 * 1024 * 1024;
    static constexpr qint64 kMaxTotalSize = 128 * 1024 * 1024;
    static constexpr int kMaxEntries = 4096;

    // Reads the archive's directory; IsReadable is false when the file cannot be read, is
    // too large or is no ZIP archive.
    explicit CTqZipReader(const QString& path);
    // The same for an archive already in memory.
    explicit CTqZipReader(const QByteArray& archive);

    bool IsReadable() const { return m_readable; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The entry's data; empty when it is stored in an unknown way, is encrypted, damaged,
    // larger than the limits or would bring the data read so far past the total limit.
    QByteArray Read(const Entry& entry);

private:
    void ReadDirectory();

    QByteArray m_archive;
    std::vector<Entry> m_entries;
    qint64 m_totalRead = 0;
    bool m_readable = false;
};
