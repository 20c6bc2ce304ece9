#pragma once
// Reads a legacy icon-menu file (".mni") into the image menus of one customisation group:
// each MENUNAME a named dialog of pictures, each MENUITEM inside BEGIN/END one picture with
// its command definition. The group's loader makes one reader per file and calls LoadFile;
// every model item is made through the UI manager's factories.

#include <Tq/CTqString.h>

#include <QString>
#include <QTextStream>

class CTqUIGroupImpl;
class CTqUIImageItemCollectionImpl;
class CTqUIImageItemImpl;

class CTqMNIFileParser
{
public:
    explicit CTqMNIFileParser(CTqUIGroupImpl* group);

    // True when the file was read. A missing or unopenable file, a file without an
    // ICONMENU line or a group name (the file's base name) the UI manager already has
    // gives false, and nothing is added.
    bool LoadFile(const CTqString& path, bool unused = false);
    // Reads from a text stream; groupName names the group. Used by LoadFile.
    bool ReadStream(QTextStream& stream, const QString& groupName);

    // 1 when a line before the last starts with the word ICONMENU, else 2.
    int CheckFileType();
    // "^C^CICONMENU;group;menu" becomes "^C^CIMAGEMENU;group;menu;"; false (out untouched)
    // for any other command.
    static bool isImageMenuCommand(const QString& command, QString& out);

private:
    QString GetLine();
    void SkipReadLine(bool pushBack) { m_pushBack = pushBack; }
    bool AtEnd() const { return !m_pushBack && m_stream->atEnd(); }
    void ProcessLine(CTqUIImageItemImpl* menu, CTqUIImageItemCollectionImpl* items, QString line);
    void AddPicture(CTqUIImageItemCollectionImpl* items, const QString& line);

    CTqUIGroupImpl* m_group;
    QTextStream* m_stream = nullptr;
    QString m_line;
    bool m_pushBack = false;
    bool m_inside = false;
};
