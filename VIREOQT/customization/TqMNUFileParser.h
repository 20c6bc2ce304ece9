#pragma once
// Reads a legacy text menu file (".mnu"/".mns") into one customisation group, in either of
// its two forms: the sectioned form (***SECTION headers: menus, context menus, tool bars,
// image menus, mouse and tablet buttons) and the resource-script form (MENU, POPUP,
// MENUITEM). The group's loader makes one reader per file, calls LoadFile and drops it;
// every model item is made through the UI manager's factories.

#include <Tq/CTqString.h>

#include <QHash>
#include <QSet>
#include <QString>
#include <QTextStream>

class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class CTqUIMenuItemCollectionImpl;
class CTqUIMenuItemImpl;

class CTqMNUFileParser
{
public:
    explicit CTqMNUFileParser(CTqUIGroupImpl* group);

    // True when the file was read. A missing file, a file in no known form or a group
    // name the UI manager already has gives false; what was read before stays. A file
    // whose menus nest deeper than a group file may hold is refused: a message box names
    // the file and the line, and the result is false.
    bool LoadFile(const CTqString& path, bool unused = false);
    // Reads from a text stream of either form. baseName names the group when the file
    // names none (only when fromFile) and prefixes the resource-script form's ids.
    bool ReadStream(QTextStream& stream, const QString& baseName, bool fromFile = false);
    // The line (from 1) whose menu entry lies deeper than a group file may hold, 0 while
    // nothing was refused. Reading stops there and the read answers false.
    int RefusedLine() const { return m_refusedLine; }
    // Levels of menu entries below a pull-down or context menu that a group file can
    // hold and read back.
    static int DeepestMenuLevel();

    // 1 sectioned form, 2 resource-script form, 3 neither. The last line of the stream is
    // never examined.
    int CheckFileType();
    // Section kinds: 0 mouse buttons, 1 tablet buttons, 2 menus, 3 image menus,
    // 4 tablet, 5 help strings, 6 tool bars, 7 anything else, 8 shortcut keys; number is
    // the section's.
    static int GetSectionType(const QString& name, int& number);
    // "$I=group.menu $I=*" becomes "^C^CIMAGEMENU;group;menu;"; false when the macro shows
    // no image menu.
    bool isImageMenuCommand(const QString& macro, QString& out) const;
    // "ID_IMI_LABEL_COMMAND": the id of an image-menu picture's definition.
    static void CreateImageMenuItemId(const QString& text, const QString& macro, QString& out);
    // "ID_MNU_<prefix>_<text>_<macro>" with "&", "^P" and "^C" dropped.
    static void CreateItemId(const QString& text, const QString& macro, QString& out,
                             const QString& prefix);
    // A menu state such as "?|GRIDMODE|1" as the DIESEL prefix of an item's name.
    static bool ConvertToDIESEL(const QString& state, QString& out);
    // The next line of a legacy file with the lines its trailing "+" continues joined on;
    // lines, when given, counts the lines of the file taken.
    static QString ReadJoinedLine(QTextStream& stream, int* lines = nullptr);

private:
    QString GetLine();
    void SkipReadLine(bool pushBack) { m_pushBack = pushBack; }
    // Also true once the file was refused, so that every reader stops.
    bool AtEnd() const { return m_refusedLine != 0 || (!m_pushBack && m_stream->atEnd()); }
    // Refuses the file at the current line when an entry at that level would lie deeper
    // than a group file may hold.
    bool RefusedAtLevel(int level);
    // A line that opens the next section ("***") is pushed back for the section reader.
    bool EndsSection(const QString& line)
    {
        if (!line.startsWith(QLatin1String("***")))
            return false;
        SkipReadLine(true);
        return true;
    }
    bool ParseAcadMNU();
    void LoadMenu(int number);
    int LoadMenuChilds(CTqUIMenuItemCollectionImpl* collection);
    void LoadToolbars();
    void LoadImageMenus();
    // "id [MODIFIER+\"KEY\"]macro" lines: keys of the group's definition of that id, or
    // of a definition made for the macro.
    void LoadAccelerators();
    void LoadButtons(bool mouse, int kind);
    QString ConvertMacro(const QString& macro) const;
    // The group's definition of id; one made for it is named and described by label
    // and runs the converted macro.
    CTqUIItemDefinitionImpl* LabelledDefinition(const QString& id, const QString& label,
                                                const QString& macro);
    // The definition a menu entry runs: its tag's, unless that one runs another macro;
    // then, as for an entry without a tag, one of its own under a made-up id.
    CTqUIItemDefinitionImpl* EntryDefinition(const QString& tag, const QString& label,
                                             const QString& macro);
    // The definition a tool-bar button runs: its tag's when that one shows the button's
    // label and runs its macro (or has none yet), else one of its own.
    CTqUIItemDefinitionImpl* ButtonDefinition(const QString& tag, const QString& label,
                                              const QString& macro, bool* made);

    // Made-up ids come from the file's own names, so that every reading of the same file
    // gives the same ids: "ID_<group>_<section>", then "_<n>" where that is taken.
    QString MadeUpBase(const QString& section) const;
    // wanted, or wanted with the first free "_<n>", entered in used.
    QString UniqueIn(QSet<QString>& used, const QString& wanted);
    // base + "_<n>" with the first n that no definition of the group holds.
    QString FreeDefinitionId(const QString& base);

    // Resource-script form.
    bool ProcessLine(CTqUIMenuItemCollectionImpl* collection, QString line,
                     const QString& parentName, const QString& prefix, int depth = 0);
    bool SetMenuItem(CTqUIMenuItemImpl* item, QString& line, const QString& parentName,
                     const QString& prefix);

    CTqUIGroupImpl* m_group;
    QTextStream* m_stream = nullptr;
    QString m_baseName;
    bool m_fromFile = false;
    QString m_line;
    bool m_pushBack = false;
    int m_buttonMacro = 1;
    // Lines of the file taken so far, and the first line of the current one.
    int m_linesRead = 0;
    int m_lineNumber = 0;
    int m_refusedLine = 0;
    // The header name of the section being read ("POP1", "TOOLBARS", ...).
    QString m_section;
    // UIDs given to the group's pull-down and context menus and to its tool bars.
    QSet<QString> m_menuUids;
    QSet<QString> m_toolbarUids;
    // The last suffix tried for each wanted UID, and for each base of definition ids.
    QHash<QString, int> m_uidSuffixes;
    QHash<QString, int> m_idSuffixes;
    // Definitions made for entries and buttons whose tag's definition did not fit them,
    // by tag, label and macro: the same button twice shares one.
    QHash<QString, CTqUIItemDefinitionImpl*> m_ownDefinitions;
};
