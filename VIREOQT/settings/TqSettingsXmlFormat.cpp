#include "settings/TqSettingsXmlFormat.h"

#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqIncrementalTimer.h>

#include <QCoreApplication>
#include <QIODevice>
#include <QMetaType>
#include <QStringDecoder>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace
{
const QString kGroupTag = QStringLiteral("group");
const QString kSettingTag = QStringLiteral("setting");
const QString kNameAttr = QStringLiteral("name");
const QString kTypeAttr = QStringLiteral("type");
const QString kValueAttr = QStringLiteral("value");
const QString kListItemPrefix = QStringLiteral("list_element_");
const QString kListTypeName = QStringLiteral("QVariantList");
const QString kBytesTypeName = QStringLiteral("QByteArray");

// Names written per variant type, fixed so that files do not depend on how a Qt
// version spells its type names.
struct TypeNameRow
{
    int typeId;
    const char* name;
};
const TypeNameRow kTypeNames[] = {
    {QMetaType::Int, "int"},
    {QMetaType::UInt, "uint"},
    {QMetaType::LongLong, "qlonglong"},
    {QMetaType::ULongLong, "qulonglong"},
    {QMetaType::Double, "double"},
    {QMetaType::Bool, "bool"},
    {QMetaType::QString, "QString"},
    {QMetaType::QByteArray, "QByteArray"},
    {QMetaType::QVariantList, "QVariantList"},
    {QMetaType::QStringList, "QVariantList"},
    {QMetaType::Short, "short"},
    {QMetaType::ULong, "ulong"},
};

// Type names read back as the text they carry (the typed reads convert it).
const char* const kTextTypeNames[] = {"", "short", "ulong"};

bool IsList(const QVariant& value)
{
    const int id = value.typeId();
    return id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

QString ValueText(const QVariant& value)
{
    switch (value.typeId())
    {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

// A character XML 1.0 cannot carry at all, even as a reference.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Characters that no XML file can hold would make the whole file unreadable; they
// are written as U+FFFD so that every other value survives.
QString XmlSafe(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t c : text.toUcs4())
    {
        const char32_t kept = IsXmlChar(c) ? c : char32_t(0xFFFD);
        if (kept >= 0x10000)
        {
            const char32_t pair[1] = {kept};
            result += QString::fromUcs4(pair, 1);
        }
        else
        {
            result += QChar(static_cast<char16_t>(kept));
        }
    }
    return result;
}

// One element of the document being written.
struct Node
{
    QString tag;
    QString name;
    bool typed = false;
    QString type;
    bool hasValue = false;
    QString value;
    std::vector<Node> children;
};

void WriteElement(Node& parent, const QString& keyPath, const QVariant& value)
{
    const QStringList parts = keyPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    Node* current = &parent;
    for (qsizetype i = 0; i < parts.size(); ++i)
    {
        Node* found = nullptr;
        for (Node& child : current->children)
        {
            if (child.name.compare(parts[i], Qt::CaseInsensitive) == 0)
            {
                found = &child;
                break;
            }
        }
        if (!found)
        {
            Node node;
            node.tag = i + 1 < parts.size() ? kGroupTag : kSettingTag;
            node.name = parts[i];
            current->children.push_back(std::move(node));
            found = &current->children.back();
        }
        current = found;
    }

    current->typed = true;
    current->type = CTqSettingsXmlFormat::TypeName(value);
    if (IsList(value))
    {
        const QVariantList items = value.toList();
        for (qsizetype i = 0; i < items.size(); ++i)
            WriteElement(*current, kListItemPrefix + QString::number(i), items[i]);
        return;
    }
    current->hasValue = true;
    current->value = ValueText(value);
}

void Serialise(QXmlStreamWriter& writer, const Node& node)
{
    if (node.children.empty())
        writer.writeEmptyElement(node.tag);
    else
        writer.writeStartElement(node.tag);
    if (!node.name.isNull())
        writer.writeAttribute(kNameAttr, XmlSafe(node.name));
    if (node.typed)
        writer.writeAttribute(kTypeAttr, node.type);
    if (node.hasValue)
        writer.writeAttribute(kValueAttr, XmlSafe(node.value));
    if (node.children.empty())
        return;
    for (const Node& child : node.children)
        Serialise(writer, child);
    writer.writeEndElement();
}

// XML comment text may not contain "--" nor end with "-": such a line is left out.
bool IsValidComment(const QString& text)
{
    return !text.contains(QLatin1String("--")) && !text.endsWith(QLatin1Char('-'));
}

bool IsTextTypeName(const QString& name)
{
    for (const char* textName : kTextTypeNames)
    {
        if (name == QLatin1String(textName))
            return true;
    }
    return false;
}

QMetaType MetaTypeOf(const QString& name)
{
    for (const TypeNameRow& row : kTypeNames)
    {
        if (name == QLatin1String(row.name))
            return QMetaType(row.typeId);
    }
    return QMetaType::fromName(name.toLatin1());
}

// A value of the named type from the text written for it (lists aside).
QVariant ValueFromText(const QString& typeName, const QString& text)
{
    if (IsTextTypeName(typeName))
        return text;
    const QMetaType type = MetaTypeOf(typeName);
    if (type.id() == QMetaType::QByteArray)
        return QByteArray::fromBase64(text.toLatin1());
    if (!type.isValid())
        return text;
    QVariant converted(text);
    return converted.convert(type) ? converted : QVariant(text);
}

// Reading goes straight from the stream: the files are read at every start, and a
// document tree of them first cost more than the rest of the read. Depth is counted as
// the stream is read, the limit the DOM readers keep.
class SettingsReader
{
public:
    explicit SettingsReader(const QString& text) : m_reader(text) {}

    bool Read(QSettings::SettingsMap& map)
    {
        while (!m_reader.atEnd())
        {
            if (m_reader.readNext() == QXmlStreamReader::StartElement)
            {
                if (!ReadElement(QString(), map, 1))
                    return false;
                // Anything after the root is only checked to be well formed.
                while (!m_reader.atEnd())
                    m_reader.readNext();
                return !m_reader.hasError();
            }
        }
        return false;
    }

private:
    // Reads past the end of the current element, which stands at the given depth.
    bool Skip(int depth)
    {
        int level = depth;
        while (!m_reader.atEnd())
        {
            switch (m_reader.readNext())
            {
            case QXmlStreamReader::StartElement:
                if (++level > CTqXmlDocumentReader::kMaxDepth)
                    return false;
                break;
            case QXmlStreamReader::EndElement:
                if (level-- == depth)
                    return true;
                break;
            default:
                break;
            }
        }
        return false;
    }

    // Reads the children of the current element, which stands at the given depth, each
    // by read(depth of the child), up to the element's end.
    template <typename ReadChild> bool ReadChildren(int depth, ReadChild read)
    {
        while (!m_reader.atEnd())
        {
            switch (m_reader.readNext())
            {
            case QXmlStreamReader::StartElement:
                if (depth + 1 > CTqXmlDocumentReader::kMaxDepth || !read(depth + 1))
                    return false;
                break;
            case QXmlStreamReader::EndElement:
                return true;
            default:
                break;
            }
        }
        return false;
    }

    // The value of the current element, a typed one, read to its end.
    bool ReadValue(int depth, QVariant& value)
    {
        const QXmlStreamAttributes attributes = m_reader.attributes();
        const QString typeName = attributes.value(kTypeAttr).toString();
        const QMetaType type = MetaTypeOf(typeName);
        if (type.id() != QMetaType::QVariantList && type.id() != QMetaType::QStringList)
        {
            value = ValueFromText(typeName, attributes.value(kValueAttr).toString());
            return Skip(depth);
        }
        // Items without a type were never written by a store; they add nothing.
        QVariantList items;
        const bool read = ReadChildren(depth,
                                       [this, &items](int childDepth)
                                       {
                                           if (!m_reader.attributes().hasAttribute(kTypeAttr))
                                               return Skip(childDepth);
                                           QVariant item;
                                           if (!ReadValue(childDepth, item))
                                               return false;
                                           items.append(item);
                                           return true;
                                       });
        if (read)
            value = items;
        return read;
    }

    // A group or a value below keyPath, read to its end.
    bool ReadElement(const QString& keyPath, QSettings::SettingsMap& map, int depth)
    {
        if (m_reader.attributes().hasAttribute(kTypeAttr))
        {
            QVariant value;
            if (!ReadValue(depth, value))
                return false;
            // The root holds no value of its own.
            if (!keyPath.isEmpty())
                map.insert(keyPath, value);
            return true;
        }
        return ReadChildren(
            depth,
            [this, &keyPath, &map](int childDepth)
            {
                const QString name = m_reader.attributes().value(kNameAttr).toString();
                return ReadElement(keyPath.isEmpty() ? name : keyPath + QLatin1Char('/') + name,
                                   map, childDepth);
            });
    }

    QXmlStreamReader m_reader;
};
} // namespace

QString CTqSettingsXmlFormat::TypeName(const QVariant& value)
{
    if (!value.isValid())
        return QString();
    for (const TypeNameRow& row : kTypeNames)
    {
        if (row.typeId == value.typeId())
            return QLatin1String(row.name);
    }
    return QString::fromLatin1(value.metaType().name());
}

QVariant CTqSettingsXmlFormat::ReadBack(const QVariant& value)
{
    if (IsList(value))
    {
        QVariantList items;
        for (const QVariant& item : value.toList())
            items.append(ReadBack(item));
        return items;
    }
    return ValueFromText(TypeName(value), XmlSafe(ValueText(value)));
}

QStringList CTqSettingsXmlFormat::WarningLines()
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("XML-Warning", "Warning!"),
        QT_TRANSLATE_NOOP("XML-Warning",
                          "Manually altering this file can generate unpredictable behavior in "
                          "the application. You can lose customization and migration "
                          "functionality."),
        QT_TRANSLATE_NOOP("XML-Warning",
                          "If you need to change information in the file, use the appropriate "
                          "commands and dialog boxes in the software."),
    };
    QStringList lines;
    for (const char* text : texts)
        lines << QLatin1Char(' ') + QCoreApplication::translate("XML-Warning", text) +
                     QLatin1Char(' ');
    return lines;
}

bool CTqSettingsXmlFormat::Read(QIODevice& device, QSettings::SettingsMap& map)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqSettingsImpl::ReadXmlFile"), true, true, false);
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(device.readAll());

    // A file that breaks off part-way adds none of its values.
    QSettings::SettingsMap values;
    if (!SettingsReader(text).Read(values))
        return false;
    map.insert(values);
    return true;
}

bool CTqSettingsXmlFormat::Write(QIODevice& device, const QSettings::SettingsMap& map)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqSettingsImpl::WriteXmlFile"), true, true, false);
    Node root;
    root.tag = QStringLiteral("settings");
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        WriteElement(root, it.key(), it.value());

    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    for (const QString& line : WarningLines())
    {
        if (IsValidComment(line))
            writer.writeComment(line);
    }
    Serialise(writer, root);
    writer.writeEndDocument();

    QTextStream stream(&device);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(false);
    stream.setGenerateByteOrderMark(false);
    stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << text.trimmed() << '\n';
    stream.flush();
    return stream.status() == QTextStream::Ok;
}
