#include "customization/TqIconResourceFile.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace
{
quint32 iconResourceRead(const QByteArray& data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

void iconResourceWrite(QByteArray& data, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        data += char((value >> (8 * i)) & 0xff);
}

void iconResourcePatch(QByteArray& data, qsizetype at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = char((value >> (8 * (bytes - 1 - i))) & 0xff);
}

// The hash the resource tree sorts names by (the one Qt's resource compiler uses).
quint32 iconResourceHash(const QString& name)
{
    quint32 h = 0;
    for (const QChar c : name)
    {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}
// No icon comes near this; a larger claim is damage that would cost its size in memory.
constexpr quint64 kIconResourceMaxEntry = quint64(64) << 20;

// The uncompressed size a compressed entry claims: zlib entries (flag 1) start with it;
// zstd entries (flag 4) may carry it in their frame header. An entry too short to say
// counts as too large.
quint64 iconResourceClaimedSize(const QByteArray& entry, quint16 flags)
{
    const quint64 tooShort = ~quint64(0);
    if (flags & 0x01)
        return entry.size() < 4 ? tooShort : iconResourceRead(entry, 0, 4);
    if (entry.size() < 5 || iconResourceRead(entry, 0, 4) != 0x28b52ffdu)
        return tooShort;
    const quint8 descriptor = quint8(entry[4]);
    const bool singleSegment = descriptor & 0x20;
    static const int kDictionaryBytes[] = {0, 1, 2, 4};
    static const int kSizeBytes[] = {0, 2, 4, 8};
    const int sizeFlag = descriptor >> 6;
    const int sizeBytes = sizeFlag == 0 && singleSegment ? 1 : kSizeBytes[sizeFlag];
    if (sizeBytes == 0)
        return 0;
    const qsizetype at = 5 + (singleSegment ? 0 : 1) + kDictionaryBytes[descriptor & 0x03];
    if (entry.size() < at + sizeBytes)
        return tooShort;
    quint64 size = 0;
    for (int i = sizeBytes - 1; i >= 0; --i)
        size = (size << 8) | quint8(entry[at + i]);
    return sizeBytes == 2 ? size + 256 : size;
}
} // namespace

QByteArray CTqIconResourceFile::Read(const QString& file, const QString& folder, qint64 maxBytes)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > maxBytes)
        return QByteArray();
    return Wrap(in.readAll(), folder);
}

QByteArray CTqIconResourceFile::Wrap(const QByteArray& data, const QString& folder)
{
    // Header: "qres", version, then the offsets of tree, data and names (and, from
    // version 3, a flags word).
    if (data.size() < 20 || !data.startsWith("qres") || folder.isEmpty())
        return QByteArray();
    const quint32 version = iconResourceRead(data, 4, 4);
    if (version < 1 || version > 3)
        return QByteArray();
    const qsizetype headerSize = version >= 3 ? 24 : 20;
    const qsizetype size = data.size();
    if (size < headerSize)
        return QByteArray();
    const qsizetype treeAt = iconResourceRead(data, 8, 4);
    const qsizetype dataAt = iconResourceRead(data, 12, 4);
    const qsizetype namesAt = iconResourceRead(data, 16, 4);
    // A node: name offset (4), flags (2), then a folder's child count and first child
    // (4 + 4) or a file's country, language and data offset (2 + 2 + 4); from version
    // 2 a modification time (8).
    const qsizetype nodeSize = version >= 2 ? 22 : 14;
    if (treeAt < headerSize || dataAt < headerSize || namesAt < headerSize || treeAt >= size ||
        dataAt > size || namesAt > size)
        return QByteArray();
    // Each section runs up to the next one that follows it, or to the end.
    const auto endOf = [&](qsizetype start)
    {
        qsizetype end = size;
        for (const qsizetype other : {treeAt, dataAt, namesAt})
            if (other > start && other < end)
                end = other;
        return end;
    };
    const qsizetype nodes = (endOf(treeAt) - treeAt) / nodeSize;
    if (nodes < 1)
        return QByteArray();
    const auto nodeAt = [&](qsizetype index) { return treeAt + index * nodeSize; };
    const qsizetype namesEnd = endOf(namesAt);
    const qsizetype dataEnd = endOf(dataAt);
    // Every node must point inside the file: Qt reads them unchecked.
    const quint16 rootFlags = quint16(iconResourceRead(data, nodeAt(0) + 4, 2));
    if ((rootFlags & 0x02) == 0)
        return QByteArray();
    for (qsizetype i = 0; i < nodes; ++i)
    {
        const qsizetype at = nodeAt(i);
        const qsizetype nameOffset = iconResourceRead(data, at, 4);
        const quint16 flags = quint16(iconResourceRead(data, at + 4, 2));
        if (i > 0)
        {
            if (namesAt + nameOffset + 6 > namesEnd)
                return QByteArray();
            const qsizetype length = iconResourceRead(data, namesAt + nameOffset, 2);
            if (namesAt + nameOffset + 6 + 2 * length > namesEnd)
                return QByteArray();
            // A name that is empty, "." or ".." or holds a slash names another path or
            // the folder itself, which a walk through the folder would enter forever.
            bool dots = length <= 2;
            for (qsizetype c = 0; c < length; ++c)
            {
                const quint32 ch = iconResourceRead(data, namesAt + nameOffset + 6 + 2 * c, 2);
                if (ch == '/')
                    return QByteArray();
                if (ch != '.')
                    dots = false;
            }
            if (dots)
                return QByteArray();
        }
        if (flags & 0x02)
        {
            const qsizetype count = iconResourceRead(data, at + 6, 4);
            const qsizetype first = iconResourceRead(data, at + 10, 4);
            // Children come after their folder (the compiler writes the tree breadth
            // first): a folder holding itself or an ancestor would make a loop.
            if (first <= i || first > nodes || count > nodes - first)
                return QByteArray();
        }
        else
        {
            const qsizetype offset = iconResourceRead(data, at + 10, 4);
            if (dataAt + offset + 4 > dataEnd)
                return QByteArray();
            const qsizetype stored = iconResourceRead(data, dataAt + offset, 4);
            if (dataAt + offset + 4 + stored > dataEnd)
                return QByteArray();
            // Qt sets aside the size a compressed entry claims before it inflates it.
            // Its header says so within its first 18 bytes: the entry is not copied.
            const qsizetype header = std::min<qsizetype>(stored, 18);
            if ((flags & 0x05) && iconResourceClaimedSize(data.mid(dataAt + offset + 4, header),
                                                          flags) > kIconResourceMaxEntry)
                return QByteArray();
        }
    }

    // New layout: header, tree with one more node (the folder) after the root, data,
    // names with the folder's name appended.
    const QByteArray tree = data.mid(treeAt, nodes * nodeSize);
    const QByteArray payload = data.mid(dataAt, endOf(dataAt) - dataAt);
    QByteArray names = data.mid(namesAt, endOf(namesAt) - namesAt);
    const quint32 folderName = quint32(names.size());
    iconResourceWrite(names, quint32(folder.size()), 2);
    iconResourceWrite(names, iconResourceHash(folder), 4);
    for (const QChar c : folder)
        iconResourceWrite(names, c.unicode(), 2);

    QByteArray newTree;
    // Root: one child, the folder, at index 1.
    newTree += tree.left(nodeSize);
    iconResourcePatch(newTree, 6, 1, 4);
    iconResourcePatch(newTree, 10, 1, 4);
    // The folder takes over the root's children, which move one place on.
    QByteArray wrapper = tree.left(nodeSize);
    iconResourcePatch(wrapper, 0, folderName, 4);
    iconResourcePatch(wrapper, 10, iconResourceRead(tree, 10, 4) + 1, 4);
    newTree += wrapper;
    for (qsizetype i = 1; i < nodes; ++i)
    {
        QByteArray node = tree.mid(i * nodeSize, nodeSize);
        if (iconResourceRead(node, 4, 2) & 0x02)
            iconResourcePatch(node, 10, iconResourceRead(node, 10, 4) + 1, 4);
        newTree += node;
    }

    QByteArray out = data.left(headerSize);
    const quint32 newTreeAt = quint32(headerSize);
    const quint32 newDataAt = newTreeAt + quint32(newTree.size());
    const quint32 newNamesAt = newDataAt + quint32(payload.size());
    iconResourcePatch(out, 8, newTreeAt, 4);
    iconResourcePatch(out, 12, newDataAt, 4);
    iconResourcePatch(out, 16, newNamesAt, 4);
    return out + newTree + payload + names;
}
