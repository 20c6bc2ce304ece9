#pragma once
// Reading and writing of the customisation model's XML files (group files and patch
// files): parsing with the "Xml error" report, the first element of a name at any depth,
// and writing through a side file that replaces the target only when complete. Used by
// the groups and their collections.

#include <QDomDocument>
#include <QString>

class CTqUIXmlFile
{
public:
    // The first element of that name anywhere below root; a null element when none.
    static QDomElement FirstBelow(const QDomElement& root, const QString& tag);
    // Parses the file. A file that cannot be opened answers false without a message; a
    // parse error is shown in a warning box and answers false (the document then holds
    // what the parser kept, if anything).
    static bool Read(const QString& path, QDomDocument& document);
    // A new document with the XML declaration naming UTF-8.
    static QDomDocument NewDocument();
    // Writes the document as UTF-8 with four-space indentation; the target is replaced
    // only by a completely written file. Creates the folder. A file that already holds
    // exactly these bytes is left alone. False when the file could not be written.
    static bool Write(const QDomDocument& document, const QString& path);
    // The document's bytes as Write puts them: each element's attributes in name order,
    // so that the same document always gives the same file (the DOM keeps attributes
    // in no fixed order).
    static QByteArray ToBytes(const QDomDocument& document);
    // Puts the bytes at path unless the file already holds exactly them: the target is
    // replaced only by a completely written file. False, with the reason in error when
    // given, when the file could not be written.
    static bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // Keeps a copy of a file that could not be read beside it
    // ("<file>.corrupt-<date>-<time>"), so that a later save loses nothing of it.
    static QString SetAside(const QString& path);
    // "true" in any letter case.
    static bool IsTrue(const QString& text);
    static void ShowXmlError(const QString& message, int line, int column, const QString& path);
};
