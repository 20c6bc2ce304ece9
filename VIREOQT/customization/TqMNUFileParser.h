#pragma once
// Reads a legacy text menu file (".mnu"/".mns", sectioned form with ***SECTION headers)
// into one customisation group: pull-down and context menus with their command
// definitions and shortcut keys, and tool bars with their buttons. The group's loader
// makes one reader per file, calls LoadFile and drops it.

#include <Tq/CTqString.h>

#include <QString>
#include <QTextStream>

class CTqUIGroupImpl;
class CTqUIMenuItemCollectionImpl;

class CTqMNUFileParser
{
public:
    explicit CTqMNUFileParser(CTqUIGroupImpl* group);

    // True when the file was read. A missing file, a file in no known form or a group
    // name the UI manager already has gives false; what was read before stays.
    bool LoadFile(const CTqString& path, bool unused = false);
    // Reads from a text stream that is not a file (the group is then never named after a
    // file). Used by LoadFile; public so that text can be read without a file.
    bool ParseSectioned(QTextStream& stream, const QString& baseName);

    // 1 sectioned form, 2 resource-script form, 3 neither. The last line of the stream is
    // never examined.
    int CheckFileType();
    // Section kinds: 0 mouse buttons, 1 tablet buttons, 2 menus, 3 image menus,
    // 4 tablet, 5 help strings, 6 tool bars, 7 anything else; number is the section's.
    static int GetSectionType(const QString& name, int& number);
    // "$I=group.menu $I=*" becomes "^C^CIMAGEMENU;group;menu;"; false when the macro shows
    // no image menu.
    bool isImageMenuCommand(const QString& macro, QString& out) const;

private:
    QString GetLine();
    void SkipReadLine(bool pushBack) { m_pushBack = pushBack; }
    bool AtEnd() const { return !m_pushBack && m_stream->atEnd(); }
    bool ParseAcadMNU();
    void LoadMenu(int number);
    int LoadMenuChilds(CTqUIMenuItemCollectionImpl* collection);
    void LoadToolbars();
    QString ConvertMacro(const QString& macro) const;

    CTqUIGroupImpl* m_group;
    QTextStream* m_stream = nullptr;
    QString m_baseName;
    bool m_fromFile = false;
    QString m_line;
    bool m_pushBack = false;
};
