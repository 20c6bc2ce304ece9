/*
 * Moves customization data between XML files and DOM trees. Reading reports malformed text in a
 * message box, while a file that cannot be opened only yields false. Writing turns the tree into
 * bytes with the attributes of each element sorted, so equal content gives equal bytes, and the
 * last step relies on that to leave an unchanged file untouched. Changed content goes to a
 * temporary file that replaces the old one only when complete. Nothing here keeps state between
 * calls.
 */
#include "customization/TqUIXmlFile.h"

#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>
#include <QXmlStreamWriter>

#include <algorithm>
#include <utility>
#include <vector>

// Searches all levels below the root in document order, not just its children. With no match,
// at(0) gives a null node and so a null element, which callers can pass on without a test.
QDomElement CTqUIXmlFile::FirstBelow(const QDomElement& root, const QString& tag)
{
    if (root.isNull())
        return QDomElement();
    return root.elementsByTagName(tag).at(0).toElement();
}

// The box is modal, so the caller continues only after the user closes it. Without system
// services, or when the main frame is not a QWidget, it has no parent and takes the application
// name as its title.
void CTqUIXmlFile::ShowXmlError(const QString& message, int line, int column, const QString& path)
{
    QWidget* parent = nullptr;
    if (CTqSystemServices* services = GetTqSystemServices())
        parent = dynamic_cast<QWidget*>(services->GetMainFrame());
    const QString title = parent ? parent->windowTitle() : QCoreApplication::applicationName();
    CTqMessageBox box(QMessageBox::Warning, title,
                      QStringLiteral("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                          .arg(message)
                          .arg(line)
                          .arg(column)
                          .arg(path),
                      QMessageBox::Ok, parent);
    box.exec();
}

bool CTqUIXmlFile::Read(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (CTqXmlDocumentReader::Parse(document, file, true, &message, &line, &column))
        return true;
    ShowXmlError(message, line, column, path);
    return false;
}

// Qt's DOM has no node type for the XML declaration, so it is stored as a processing instruction.
// QDomDocument::toByteArray prints it, while ToBytes skips it in favour of the writer's own.
QDomDocument CTqUIXmlFile::NewDocument()
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    return document;
}

namespace
{
void writeNode(QXmlStreamWriter& writer, const QDomNode& node)
{
    switch (node.nodeType())
    {
    case QDomNode::ElementNode:
    {
        const QDomElement element = node.toElement();
        writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        // QDom keeps attributes in a hash, whose order can differ between runs. Sorting by name
        // keeps the output stable; without it WriteBytes would see changes where there are none.
        std::vector<std::pair<QString, QString>> sorted;
        sorted.reserve(size_t(attributes.count()));
        for (int i = 0; i < attributes.count(); ++i)
        {
            const QDomAttr attribute = attributes.item(i).toAttr();
            sorted.emplace_back(attribute.name(), attribute.value());
        }
        std::sort(sorted.begin(), sorted.end());
        for (const auto& [name, value] : sorted)
            writer.writeAttribute(name, value);
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(writer, child);
        writer.writeEndElement();
        break;
    }
    // The node value is unescaped text; writeCharacters escapes it again. CDATA has its own case
    // so that it stays a CDATA section.
    case QDomNode::TextNode:
        writer.writeCharacters(node.nodeValue());
        break;
    case QDomNode::CDATASectionNode:
        writer.writeCDATA(node.nodeValue());
        break;
    case QDomNode::CommentNode:
        writer.writeComment(node.nodeValue());
        break;
    case QDomNode::ProcessingInstructionNode:
    {
        // The XML declaration is the writer's own.
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        if (instruction.target() != QLatin1String("xml"))
            writer.writeProcessingInstruction(instruction.target(), instruction.data());
        break;
    }
    case QDomNode::EntityReferenceNode:
        writer.writeEntityReference(node.nodeName());
        break;
    // Other node kinds, such as a document type, are left out of the output.
    default:
        break;
    }
}
} // namespace

QByteArray CTqUIXmlFile::ToBytes(const QDomDocument& document)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    // Walks the top-level nodes and not just the root element, so comments before or after the
    // root are kept.
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
        writeNode(writer, node);
    writer.writeEndDocument();
    return bytes;
}

// True means that the file now holds these bytes, whether or not it had to be written. The
// optional error text is set only on failure.
bool CTqUIXmlFile::WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // Files written at every quit have mostly not changed since.
    QFile current(path);
    // The sizes are compared first, so a file of another length is not read.
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
        current.readAll() == bytes)
        return true;
    // QSaveFile replaces the target only in commit, so a failed open or a short write leaves the
    // old file in place.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool CTqUIXmlFile::Write(const QDomDocument& document, const QString& path)
{
    if (path.isEmpty())
        return false;
    // QSaveFile does not create folders. A failure here is not tested because it shows up when
    // WriteBytes opens the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteBytes(path, ToBytes(document));
}

// Copies the file and leaves the original where it is. Returns the name of the copy, or an empty
// string when copying failed.
QString CTqUIXmlFile::SetAside(const QString& path)
{
    const QString base = path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    // The time stamp has a resolution of one second and QFile::copy refuses an existing target, so
    // a second copy within the same second gets the suffix -2, the next -3.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return QFile::copy(path, name) ? name : QString();
}

// Only the word itself counts, in any case: "TRUE" passes, but "1" and "true" with a space around
// it do not.
bool CTqUIXmlFile::IsTrue(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
