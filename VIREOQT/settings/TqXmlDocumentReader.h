#pragma once
// Parses XML text into a DOM document, refusing text whose elements nest deeper than any
// file of the program does: the DOM parser slows down with the square of the depth and
// the readers walk the tree recursively. Called by the readers of settings, profile,
// customisation and macro files in place of QDomDocument::setContent.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

class QIODevice;

class CTqXmlDocumentReader
{
public:
    // Deepest element accepted; the root element is at depth 1.
    static constexpr int kMaxDepth = 256;

    // As QDomDocument::setContent. Text nested too deeply fails with the message
    // "Elements nested too deeply." at the first element past the limit; the document
    // is then left empty.
    static bool Parse(QDomDocument& document, const QByteArray& text, bool namespaceProcessing,
                      QString* message = nullptr, int* line = nullptr, int* column = nullptr);
    static bool Parse(QDomDocument& document, const QString& text, bool namespaceProcessing,
                      QString* message = nullptr, int* line = nullptr, int* column = nullptr);
    // Reads the rest of the device first.
    static bool Parse(QDomDocument& document, QIODevice& device, bool namespaceProcessing,
                      QString* message = nullptr, int* line = nullptr, int* column = nullptr);
};
