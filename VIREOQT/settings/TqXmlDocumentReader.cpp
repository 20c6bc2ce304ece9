/*
 * Guards the DOM parser with a cheap first pass. The three Parse overloads meet in one template,
 * which streams through the text counting open elements and hands it to QDomDocument::setContent
 * only when the count stays within kMaxDepth. The text is therefore walked twice, and must be in
 * memory before the first walk.
 */
#include "settings/TqXmlDocumentReader.h"

#include <QIODevice>
#include <QXmlStreamReader>

namespace
{
// The position of the first element past the limit, read by the linear stream reader
// before the DOM parser sees the text. False when the text stays within the limit or
// breaks off first (the DOM parser then reports the break itself).
template <typename Text> bool tooDeep(const Text& text, int& line, int& column)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd())
    {
        switch (reader.readNext())
        {
        case QXmlStreamReader::StartElement:
            // The root raises depth from 0 to 1, so an element at depth 256 still passes and one
            // at 257 stops the scan.
            if (++depth > CTqXmlDocumentReader::kMaxDepth)
            {
                line = int(reader.lineNumber());
                column = int(reader.columnNumber());
                return true;
            }
            break;
        case QXmlStreamReader::EndElement:
            // Closing an element gives its level back, so siblings don't add up: 300 children
            // directly under the root each stand at depth 2.
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

template <typename Text>
bool xmlDocumentReaderParse(QDomDocument& document, const Text& text, bool namespaceProcessing, QString* message,
           int* line, int* column)
{
    int deepLine = 0;
    int deepColumn = 0;
    if (!tooDeep(text, deepLine, deepColumn))
        return document.setContent(text, namespaceProcessing, message, line, column);
    // setContent never runs on this path, so whatever the caller's document held before has to be
    // dropped here.
    document.clear();
    if (message)
        *message = QStringLiteral("Elements nested too deeply.");
    if (line)
        *line = deepLine;
    if (column)
        *column = deepColumn;
    return false;
}
} // namespace

bool CTqXmlDocumentReader::Parse(QDomDocument& document, const QByteArray& text,
                                 bool namespaceProcessing, QString* message, int* line,
                                 int* column)
{
    return xmlDocumentReaderParse(document, text, namespaceProcessing, message, line, column);
}

bool CTqXmlDocumentReader::Parse(QDomDocument& document, const QString& text,
                                 bool namespaceProcessing, QString* message, int* line,
                                 int* column)
{
    return xmlDocumentReaderParse(document, text, namespaceProcessing, message, line, column);
}

bool CTqXmlDocumentReader::Parse(QDomDocument& document, QIODevice& device,
                                 bool namespaceProcessing, QString* message, int* line,
                                 int* column)
{
    // readAll leaves a QByteArray that both passes can read; the device itself could not be relied
    // on to deliver its data twice.
    return xmlDocumentReaderParse(document, device.readAll(), namespaceProcessing, message, line, column);
}
