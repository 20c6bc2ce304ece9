/*
 * Turns a legacy menu text file into menus, tool bars, accelerators, image menus and button
 * actions of one customisation group. LoadFile opens and decodes the file; ReadStream clears the
 * state of the previous reading, has CheckFileType choose between two text forms, rewinds and
 * parses. The form with "***" headers runs through ParseAcadMNU, which hands each known section to
 * its loader; the resource-script form runs through the recursive ProcessLine and SetMenuItem.
 * Both draw lines from GetLine and put command definitions into the group, where later entries
 * find and share them. A menu nested too deep makes the whole reading fail.
 */
#include "customization/TqMNUFileParser.h"

#include "commands/TqDIESELParser.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>

#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QStringConverter>
#include <QWidget>

#include <algorithm>

namespace
{

// With tabsToo false the trimming stops at the first tab, so a line that begins with a tab keeps
// it. LoadImageMenus reads its lines that way.
QString mnuTrimLeft(const QString& text, bool tabsToo = true)
{
    qsizetype i = 0;
    while (i < text.size() &&
           (text[i] == QLatin1Char(' ') || (tabsToo && text[i] == QLatin1Char('\t'))))
        ++i;
    return text.mid(i);
}

// Takes off trailing white space of every kind, not just the blanks and tabs that mnuTrimLeft
// knows.
QString mnuTrimRight(const QString& text)
{
    qsizetype i = text.size();
    while (i > 0 && text[i - 1].isSpace())
        --i;
    return text.left(i);
}

// An empty line counts as a comment, and a single "/" is enough to start one. Just the first
// character is looked at, so callers trim the line beforehand.
bool mnuIsComment(const QString& line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char('/'));
}

// A prefix test that ignores case, with no check for a word end: "ENDMENU" also answers to "END".
bool mnuStartsWithKeyword(const QString& line, const char* keyword)
{
    return line.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// id[label]macro; a missing bracket leaves the later parts empty.
void mnuSplitItem(const QString& line, QString& id, QString& label, QString& macro)
{
    // For example "ID_Line [&Line]^C^C_line" gives the id "ID_Line", the label "&Line" and the
    // macro "^C^C_line". The id is trimmed; label and macro keep their blanks, which callers trim
    // where it matters.
    const qsizetype open = line.indexOf(QLatin1Char('['));
    if (open < 0)
    {
        id = line.trimmed();
        label.clear();
        macro.clear();
        return;
    }
    id = line.left(open).trimmed();
    const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
    label = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
    macro = close < 0 ? QString() : line.mid(close + 1);
}

// The text between the first `open` at or after `from` and the next `close`; empty when
// either is missing. `end` gets the position after `close` (or `from` when not found).
QString mnuBetween(const QString& line, QChar open, QChar close, qsizetype from, qsizetype* end)
{
    *end = from;
    const qsizetype start = line.indexOf(open, from);
    if (start < 0)
        return QString();
    // The search for the closing character starts one past the opening one, so both may be the
    // same character, as with the quotes around a label.
    const qsizetype stop = line.indexOf(close, start + 1);
    if (stop < 0)
        return QString();
    *end = stop + 1;
    return line.mid(start + 1, stop - start - 1);
}

// "^^" is short for two cancels: "^^_line" becomes "^C^C_line".
QString mnuDoubleCaret(QString macro)
{
    return macro.replace(QLatin1String("^^"), QLatin1String("^C^C"));
}

// The group's definition of that id, else a new one added to the group.
CTqUIItemDefinitionImpl* mnuDefinitionFor(CTqUIGroupImpl* group, const QString& id, bool* made)
{
    *made = false;
    CTqUIItemDefinitionCollectionImpl* definitions = group->GetUIItemDefinitionsImpl();
    if (CTqUIItemDefinitionImpl* found = definitions->FindItem(CTqString(id)))
        return found;
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIItemDefinitionImpl* definition = ui->CreateItemDefinition(CTqString(id));
    // The group may turn the new definition down. Nothing else holds it then, so it is destroyed
    // here and callers get null, which they have to test for.
    if (!definitions->Add(definition))
    {
        ui->DestroyItemDefinition(definition);
        return nullptr;
    }
    *made = true;
    return definition;
}

// Passes the item to the collection or, when that declines it, destroys it. The caller must not
// touch the item afterwards, since it may be gone.
void mnuAddImageItem(CTqUIImageItemCollectionImpl* collection, CTqUIImageItemImpl* item)
{
    if (!collection->Add(item))
        GetTqUIImpl()->DestroyImageItem(item);
}

// Counts the levels a submenu reading has open; one for the whole process, as the
// original reader kept it.
int iMenuStartCount = 0;

// A group file holds a menu's entries below "ui", "group", "menus" and the menu's own
// element, one element deeper per level; the customisation reader refuses a file nested
// deeper than its limit, so a menu file that would need more is refused when it is read.
constexpr int kMnuDeepestEntryLevel = CTqXmlDocumentReader::kMaxDepth - 4;

// A name from the file as part of an id: letters, digits and "_"; anything else is "_".
QString mnuIdPart(const QString& text)
{
    // Outer blanks are dropped and the rest is replaced one for one, so "Draw & Edit" becomes
    // "Draw___Edit" with three underscores.
    QString part = text.trimmed();
    for (QChar& c : part)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return part;
}

// Menu states that mark nothing in the resource-script form.
const char* const kMnuPlainStates[] = {"", "F", "E", "V", "T", "W"};

} // namespace

CTqMNUFileParser::CTqMNUFileParser(CTqUIGroupImpl* group) : m_group(group) {}

// A "+" at the end of a line joins the next one to it, and this repeats: "a+", "b+", "c" come back
// as "abc" and add 3 to the count. On the last line of the stream there is nothing to join, so its
// "+" stays in the text. The count is optional and may be null.
QString CTqMNUFileParser::ReadJoinedLine(QTextStream& stream, int* lines)
{
    QString line = stream.readLine();
    int taken = 1;
    while (line.endsWith(QLatin1Char('+')) && !stream.atEnd())
    {
        line.chop(1);
        line += stream.readLine();
        ++taken;
    }
    if (lines)
        *lines += taken;
    return line;
}

// With m_pushBack set, the previous line is given out again and the stream is left alone. That is
// how a loader that has run into the next section's header leaves it for the caller.
QString CTqMNUFileParser::GetLine()
{
    if (!m_pushBack)
    {
        // The number of the first physical line of a joined one. After 10 lines read, a line
        // joined from two is number 11 and m_linesRead goes to 12.
        m_lineNumber = m_linesRead + 1;
        m_line = CTqMNUFileParser::ReadJoinedLine(*m_stream, &m_linesRead);
    }
    m_pushBack = false;
    return m_line;
}

int CTqMNUFileParser::DeepestMenuLevel()
{
    return kMnuDeepestEntryLevel;
}

// Besides giving the answer it notes the current line in m_refusedLine. That mark outlives the
// unwinding of the recursive readers, and ReadStream turns it into a failed reading whatever the
// parsers returned. Lines count from 1, so 0 means that nothing was refused.
bool CTqMNUFileParser::RefusedAtLevel(int level)
{
    if (level <= kMnuDeepestEntryLevel)
        return false;
    m_refusedLine = m_lineNumber;
    return true;
}

// The second parameter has no effect. Without a group, or with a file that is missing or can't be
// opened, the result is false and nothing is shown to the user.
bool CTqMNUFileParser::LoadFile(const CTqString& path, bool)
{
    QFile file(path.toQString());
    if (!m_group || !file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    // The encoding has to be set before the first line is read. A name that QStringConverter
    // doesn't know falls back to the system's own encoding.
    const QString encoding = CTqUtils::DetermineCharFormat(path.toQString());
    if (const auto known = QStringConverter::encodingForName(encoding.toUtf8().constData()))
        stream.setEncoding(*known);
    else
        stream.setEncoding(QStringConverter::System);
    if (ReadStream(stream, QFileInfo(path.toQString()).baseName(), true))
        return true;
    // Nesting that is too deep is the one failure reported in a message box. Others, such as a
    // group name already registered, just return false. Without a main frame the box has no parent
    // window.
    if (m_refusedLine != 0)
    {
        CTqSystemServices* services = GetTqSystemServices();
        CTqMessageBox::warning(
            services ? dynamic_cast<QWidget*>(services->GetMainFrame()) : nullptr,
            QCoreApplication::translate("CTqUIImpl", "Loading customization file"),
            QCoreApplication::translate("CTqMNUFileParser",
                                        "The menu file %1 is not loaded: its menus nest deeper "
                                        "than %2 levels at line %3.")
                .arg(QDir::toNativeSeparators(path.toQString()))
                .arg(kMnuDeepestEntryLevel)
                .arg(m_refusedLine));
    }
    return false;
}

// Needs a stream that can seek, since the text is gone through twice. The stream is borrowed for
// the length of the call: m_stream is cleared before returning.
bool CTqMNUFileParser::ReadStream(QTextStream& stream, const QString& baseName, bool fromFile)
{
    if (!m_group)
        return false;
    m_stream = &stream;
    m_baseName = baseName;
    m_fromFile = fromFile;
    m_pushBack = false;
    m_refusedLine = 0;
    // The sets and counters belong to one reading. If the counters were kept, reading the same
    // file again would number its made-up ids differently.
    m_menuUids.clear();
    m_toolbarUids.clear();
    m_uidSuffixes.clear();
    m_idSuffixes.clear();
    m_ownDefinitions.clear();
    // Ids made up for this file stay clear of the ones the group already holds.
    for (const CTqUIMenuItemCollectionImpl* menus :
         {m_group->GetMenusImpl(), m_group->GetContextMenusImpl()})
        for (const CTqUIMenuItemImpl* menu : *menus)
            m_menuUids.insert(menu->GetUID().toQString());
    for (const CTqUIToolbarItemImpl* bar : *m_group->GetToolbarCollection())
        m_toolbarUids.insert(bar->GetUID().toQString());
    const int form = CheckFileType();
    // CheckFileType reads the stream directly, past GetLine and its counting. The parsers
    // therefore have to start over from the top, with the line numbers at zero, or the first
    // header would be lost and a reported line would be wrong.
    stream.seek(0);
    m_pushBack = false;
    m_linesRead = 0;
    m_lineNumber = 0;
    bool read = false;
    if (form == 1)
        read = ParseAcadMNU();
    else if (form == 2)
        read = ProcessLine(m_group->GetMenusImpl(), GetLine(), QString(), baseName);
    m_stream = nullptr;
    // The recursive menu readers may finish normally after a level was refused, so their result
    // alone isn't enough.
    return read && m_refusedLine == 0;
}

// Gives 1 for the form with "***" headers, 2 for a resource script and 3 when neither is found, in
// which case ReadStream reads nothing and fails. The test for the end comes before the line is
// looked at, so a marker on the very last line doesn't count.
int CTqMNUFileParser::CheckFileType()
{
    QString line = m_stream->readLine();
    while (true)
    {
        if (m_stream->atEnd())
            return 3;
        line = mnuTrimLeft(line);
        if (!line.startsWith(QLatin1Char('/')))
        {
            // The first word decides. "MENU" must be the whole word and in capitals: "MENU demo"
            // gives 2, while "menu demo" and "MENUITEM" are passed over.
            const QString first = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (first.left(3).compare(QLatin1String("***"), Qt::CaseInsensitive) == 0)
                return 1;
            if (first == QLatin1String("MENU"))
                return 2;
        }
        line = m_stream->readLine();
    }
}

// Finds the section's kind by keyword, in any case, and the number that follows it: "pop12" gives
// type 2 and number 12. A name without a readable number gives 0. Type 7 stands for a name that
// fits no keyword, and ParseAcadMNU skips such a section.
int CTqMNUFileParser::GetSectionType(const QString& name, int& number)
{
    struct Section
    {
        const char* keyword;
        int skip;
        int type;
    };
    static const Section kSections[] = {
        {"BUTTONS", 7, 1}, {"AUX", 3, 0},          {"POP", 3, 2},
        {"TABLET", 6, 4},  {"HELPSTRINGS", 11, 5}, {"TOOLBARS", 8, 6},
        {"IMAGE", 5, 3},   {"ICON", 5, 3},         {"ACCELERATORS", 12, 8}};
    const QString upper = name.toUpper();
    for (const Section& section : kSections)
        if (upper.contains(QLatin1String(section.keyword)))
        {
            bool ok = false;
            // The digits are taken at a fixed distance from the start of the name, not from where
            // the keyword was found, so they are right when the name begins with the keyword.
            number = upper.mid(section.skip).toInt(&ok);
            if (!ok)
                number = 0;
            return section.type;
        }
    number = 0;
    return 7;
}

// Goes from one "***" header to the next and skips what lies between, which also covers lines that
// a loader left unread. Returns false when the group's name is already registered; sections of
// unknown kind are no error.
bool CTqMNUFileParser::ParseAcadMNU()
{
    m_buttonMacro = 1;
    bool named = false;
    CTqUIImpl* ui = GetTqUIImpl();
    while (!AtEnd())
    {
        QString line = mnuTrimLeft(GetLine());
        if (mnuIsComment(line) || line.left(3) != QLatin1String("***"))
            continue;
        const QStringList parts = line.mid(3).split(QLatin1Char('='));
        if (parts.size() == 2)
        {
            if (parts[0] != QLatin1String("MENUGROUP"))
                continue;
            // The name has to be set before the first section is loaded, because MadeUpBase and
            // isImageMenuCommand build ids and commands from it.
            m_group->SetName(CTqString(parts[1]));
            named = true;
            if (ui->GetGroup(CTqString(parts[1])))
                return false;
            continue;
        }
        if (parts.size() > 2)
            continue;
        if (!named)
        {
            // A section has come before any "MENUGROUP=" line, so the group takes the file's base
            // name. From a plain stream it keeps the name it has.
            if (m_fromFile)
            {
                m_group->SetName(CTqString(m_baseName));
                if (ui->GetGroup(CTqString(m_baseName)))
                    return false;
            }
            named = true;
            // This header is also the start of a section. It is kept for another turn of the loop,
            // where named is now true and its loader gets called; otherwise the first section of a
            // file without a group name would be lost.
            SkipReadLine(true);
            continue;
        }
        int number = 0;
        m_section = parts[0].trimmed();
        switch (GetSectionType(parts[0], number))
        {
        case 0:
            // Headers count from 1 and LoadButtons from 0: "AUX2" becomes kind 1. A header without
            // a number becomes -1, which LoadButtons turns away.
            LoadButtons(true, number - 1);
            break;
        case 1:
            LoadButtons(false, number - 1);
            break;
        case 2:
            LoadMenu(number);
            break;
        case 3:
            LoadImageMenus();
            break;
        case 6:
            LoadToolbars();
            break;
        case 8:
            LoadAccelerators();
            break;
        default:
            // Tablet and help-string sections have no place in this model.
            break;
        }
    }
    return true;
}

// Reads one section as one menu. The first proper line is its title and the rest goes to
// LoadMenuChilds. Numbers 1 to 499 go to the menus, others, such as 0 or 500, to the context
// menus.
void CTqMNUFileParser::LoadMenu(int number)
{
    CTqUIMenuItemCollectionImpl* target =
        number >= 1 && number <= 499 ? m_group->GetMenusImpl() : m_group->GetContextMenusImpl();
    QString alias;
    while (!AtEnd())
    {
        const QString line = mnuTrimLeft(GetLine());
        // This test has to come before the one for "**", since a "***" header begins with the same
        // two characters and would be taken for an alias.
        if (EndsSection(line))
            return;
        if (line.startsWith(QLatin1String("**")))
        {
            alias = mnuTrimRight(line.mid(2));
            continue;
        }
        if (mnuIsComment(line))
            continue;
        QString id;
        QString label;
        QString macro;
        mnuSplitItem(line, id, label, macro);
        CTqUIMenuItemImpl* menu =
            GetTqUIImpl()->CreateMenuItem(0, CTqString(), CTqString(), CTqString());
        // The title's own id is preferred. Without one the id is made from group and section, and
        // UniqueIn adds a number if another menu already has it.
        menu->SetUID(CTqString(UniqueIn(m_menuUids, id.isEmpty() ? MadeUpBase(m_section) : id)));
        menu->SetName(CTqString(label));
        menu->AddAlias(CTqString(QStringLiteral("POP%1").arg(number)));
        menu->AddAlias(CTqString(alias));
        if (!target->Add(menu))
        {
            // The entries of a declined menu are left unread; ParseAcadMNU passes over them on its
            // way to the next header.
            GetTqUIImpl()->DestroyMenuItem(menu);
            return;
        }
        LoadMenuChilds(menu->GetChildren());
        return;
    }
}

// Fills in a definition only when it was made by this call. One that the group already had under
// that id comes back untouched, whatever label and macro are passed, so the first entry with an id
// settles its content. The result is null when the group declines a new one.
CTqUIItemDefinitionImpl* CTqMNUFileParser::LabelledDefinition(const QString& id,
                                                              const QString& label,
                                                              const QString& macro)
{
    bool made = false;
    CTqUIItemDefinitionImpl* definition = mnuDefinitionFor(m_group, id, &made);
    if (definition && made)
    {
        definition->SetCommand(CTqString(ConvertMacro(macro)));
        definition->SetName(CTqString(label));
        definition->SetDescription(CTqString(label));
    }
    return definition;
}

// Finds the command definition for a menu entry. Entries with one tag share a definition as long
// as their commands agree; an entry with a different command gets one of its own, so that it
// doesn't run the first one's command. An entry without a tag gets a new made-up id.
CTqUIItemDefinitionImpl* CTqMNUFileParser::EntryDefinition(const QString& tag,
                                                           const QString& label,
                                                           const QString& macro)
{
    if (tag.isEmpty())
        return LabelledDefinition(FreeDefinitionId(MadeUpBase(m_section)), label, macro);
    const CTqUIItemDefinitionImpl* tagged =
        m_group->GetUIItemDefinitionsImpl()->FindItem(CTqString(tag));
    const QString command = ConvertMacro(macro);
    // Compared after conversion, because LabelledDefinition stores the converted form of the
    // macro.
    if (!tagged || tagged->GetCommand().empty() || tagged->GetCommand().toQString() == command)
        return LabelledDefinition(tag, label, macro);
    // If "ID_Zoom" runs "_zoom" and a later entry of that tag runs "_zoom _e", the later one
    // becomes "ID_Zoom_1". A third entry like the second finds it under this key and needs no
    // "ID_Zoom_2". Tag and command each come from a single line, so the line break between them
    // can't be part of either.
    const QString key = tag + QLatin1Char('\n') + command;
    if (CTqUIItemDefinitionImpl* own = m_ownDefinitions.value(key))
        return own;
    CTqUIItemDefinitionImpl* own = LabelledDefinition(FreeDefinitionId(tag), label, macro);
    m_ownDefinitions.insert(key, own);
    return own;
}

// Does for tool bar buttons what EntryDefinition does for menu entries, but the label has to agree
// too, and an empty name or command agrees with anything. The macro must already be converted. A
// new definition comes back without label and command: the caller fills them in.
CTqUIItemDefinitionImpl* CTqMNUFileParser::ButtonDefinition(const QString& tag,
                                                            const QString& label,
                                                            const QString& macro, bool* made)
{
    CTqUIItemDefinitionImpl* tagged = mnuDefinitionFor(m_group, tag, made);
    if (!tagged || *made)
        return tagged;
    // A tool tip shows the name without its "&": "&Line" and "Line" are the same label.
    const QString command = tagged->GetCommand().toQString();
    const QString name = tagged->GetName().toQString();
    if ((command.isEmpty() || command == macro) &&
        (name.isEmpty() || CTqUIItemDefinitionImpl::ToolTipOf(CTqString(name)) ==
                               CTqUIItemDefinitionImpl::ToolTipOf(CTqString(label))))
        return tagged;
    const QString key = tag + QLatin1Char('\n') +
                        CTqUIItemDefinitionImpl::ToolTipOf(CTqString(label)) +
                        QLatin1Char('\n') + macro;
    if (CTqUIItemDefinitionImpl* own = m_ownDefinitions.value(key))
        return own;
    CTqUIItemDefinitionImpl* own = mnuDefinitionFor(m_group, FreeDefinitionId(tag), made);
    m_ownDefinitions.insert(key, own);
    return own;
}

// For a group "DEMO" and a section "POP1" this is "ID_DEMO_POP1". It is a base only: UniqueIn or
// FreeDefinitionId makes it distinct.
QString CTqMNUFileParser::MadeUpBase(const QString& section) const
{
    return QStringLiteral("ID_") + mnuIdPart(m_group->GetName().toQString()) + QLatin1Char('_') +
           mnuIdPart(section);
}

// Gives the wanted id itself when it is free, otherwise the next numbered one, and records the
// result as taken. "BAR" asked for three times gives "BAR", "BAR_2" and "BAR_3".
QString CTqMNUFileParser::UniqueIn(QSet<QString>& used, const QString& wanted)
{
    QString candidate = wanted;
    if (used.contains(candidate))
    {
        // A second item of that name is "_2".
        int& suffix = m_uidSuffixes[wanted];
        // A new counter starts at 0 and is raised to 1, so that the increment below yields 2. It
        // is kept for each wanted name, so later calls go on from there instead of trying the old
        // numbers again.
        suffix = std::max(suffix, 1);
        do
            candidate = wanted + QStringLiteral("_%1").arg(++suffix);
        while (used.contains(candidate));
    }
    used.insert(candidate);
    return candidate;
}

// Unlike UniqueIn it adds a number from the start, beginning with "_1", and skips ids that the
// group's definitions already use. Nothing is reserved, but the counter moves on, so a second call
// with the same base in one reading gives another id.
QString CTqMNUFileParser::FreeDefinitionId(const QString& base)
{
    const CTqUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
    int& suffix = m_idSuffixes[base];
    QString candidate;
    do
        candidate = base + QStringLiteral("_%1").arg(++suffix);
    while (definitions->FindItem(CTqString(candidate)));
    return candidate;
}

// Rewrites a macro that opens an image menu and returns others as they are. A macro of that kind
// which isImageMenuCommand can't rewrite becomes empty.
QString CTqMNUFileParser::ConvertMacro(const QString& macro) const
{
    QString converted;
    return isImageMenuCommand(macro, converted) ? converted : macro;
}

// Reads entries until the section ends or a "<-" closes the level, calling itself for each "->"
// submenu. The result is the number of levels above this one that the last entry closes as well.
// Take submenu B inside submenu A: "<-<-Last" in B returns 1, so A ends too and returns 0, and the
// level above A reads on.
int CTqMNUFileParser::LoadMenuChilds(CTqUIMenuItemCollectionImpl* collection)
{
    CTqUIImpl* ui = GetTqUIImpl();
    int result = 0;
    while (!AtEnd())
    {
        const QString line = GetLine().trimmed();
        if (mnuIsComment(line))
            continue;
        if (EndsSection(line))
            return result;
        // The entries read here lie one level below the submenus open.
        if (RefusedAtLevel(iMenuStartCount + 1))
            return 0;
        QString id;
        QString label;
        QString macro;
        mnuSplitItem(line, id, label, macro);
        CTqUIMenuItemImpl* item = ui->CreateMenuItem(0, CTqString(), CTqString(), CTqString());
        // The item joins its parent before it is filled, so from here on the collection holds it
        // and the later exits need no cleaning up.
        if (!collection->Add(item))
        {
            ui->DestroyMenuItem(item);
            continue;
        }
        if (label == QLatin1String("--") || label == QLatin1String("~--"))
        {
            item->SetToSeparator();
            continue;
        }
        if (label.startsWith(QLatin1String("->")))
        {
            ++iMenuStartCount;
            QString name = label.mid(2);
            name.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
            item->SetName(CTqString(name));
            // The counter has to be raised before this call and lowered right after it, because
            // the level check and the test for the outermost level both depend on it.
            const int closed = LoadMenuChilds(item->GetChildren());
            --iMenuStartCount;
            if (closed <= 0)
            {
                result = closed;
                continue;
            }
            // One of the closed levels is this one. If it is itself a submenu it ends here and
            // passes the remainder up; at the outermost level surplus "<-" marks have nothing to
            // close and reading goes on.
            result = closed - 1;
            if (iMenuStartCount > 0)
                return result;
            iMenuStartCount = 0;
            continue;
        }
        bool stop = false;
        if (label.contains(QLatin1String("<-")))
        {
            // "<-<-&Close" holds two marks: one closes this level, and the other makes the result
            // 1 for the caller. The label is what follows the last mark.
            result += label.count(QLatin1String("<-")) - 1;
            label = label.mid(label.lastIndexOf(QLatin1String("<-")) + 2);
            stop = true;
        }
        QString keyText;
        // Looks for a backslash and a "t" as two written characters, not for a tab. "Copy\tCtrl+C"
        // splits into the label "Copy" and the keys "Ctrl+C". This has to happen before the
        // definition is made, or the keys would end up in its name.
        if (const qsizetype tab = label.indexOf(QLatin1String("\\t")); tab >= 0)
        {
            keyText = label.mid(tab + 2);
            label = label.left(tab);
        }
        CTqUIItemDefinitionImpl* definition = EntryDefinition(id, label, macro);
        if (definition && !keyText.isEmpty())
        {
            OdSmartPtr<OdResBuf> token;
            // The label may be a DIESEL expression. The accelerator is named with the text it
            // yields now, for the active document, while the menu item keeps the expression
            // itself.
            const CTqString shown =
                CTqDIESELParser(ACTIVE_DOCUMENT(), true).ParseString(CTqString(label), token);
            CTqUIAcceleratorImpl* key = ui->CreateAccelerator(definition, CTqString());
            key->SetKeySequence(QKeySequence(keyText));
            key->SetName(shown);
            if (!m_group->GetAccelerators()->Add(key))
                ui->DestroyAccelerator(key);
        }
        item->SetDefinition(definition);
        if (label.startsWith(QLatin1Char('/')))
        {
            label.replace(QLatin1Char('/'), QLatin1Char('&'));
            // In "/LLine" the slash becomes "&" and the character after it goes, which leaves
            // "&Line". The definition was given the label before this change.
            label.remove(1, 1);
        }
        label.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
        item->SetName(CTqString(label));
        if (stop)
            return result;
    }
    return result;
}

// Builds each tool bar apart from the group and adds it when it is complete, at the next "**" line
// or at the end of the section. Buttons and separators go to the bar in current; ones that come
// before a "_Toolbar" line have no bar and are dropped.
void CTqMNUFileParser::LoadToolbars()
{
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIToolbarItemImpl* current = nullptr;
    const QString groupId = TqUIGroupId(m_group).toQString();
    // The "**" name of the tool bar being read: made-up ids of its items come from it.
    QString barName = m_section;
    auto finish = [&]()
    {
        if (current && !m_group->GetToolbarCollection()->Add(current))
            ui->DestroyToolbarItem(current);
        current = nullptr;
    };
    while (!AtEnd())
    {
        const QString line = GetLine().trimmed();
        if (mnuIsComment(line))
            continue;
        if (EndsSection(line))
            break;
        if (line.startsWith(QLatin1String("**")))
        {
            finish();
            barName = mnuTrimRight(line.mid(2));
            continue;
        }
        if (line == QLatin1String("[--]"))
        {
            if (current)
            {
                CTqUIToolbarItemImpl* separator = ui->CreateToolbarItem(0, CTqString());
                separator->SetToSeparator();
                if (!current->GetChildren()->Add(separator))
                    ui->DestroyToolbarItem(separator);
            }
            continue;
        }
        QString id;
        QString bracket;
        QString macro;
        mnuSplitItem(line, id, bracket, macro);
        macro = ConvertMacro(macro);
        // From [_Button("Line", small, large)] come the function "_Button" and the arguments
        // "Line", small and large. The chop takes off the closing parenthesis, which is expected
        // to be the last character in the brackets.
        const qsizetype paren = bracket.indexOf(QLatin1Char('('));
        const QString function = paren < 0 ? bracket.trimmed() : bracket.left(paren).trimmed();
        QString argumentText = paren < 0 ? QString() : bracket.mid(paren + 1);
        if (argumentText.contains(QLatin1Char(')')))
            argumentText.chop(1);
        QStringList arguments = argumentText.split(QLatin1Char(','));
        // Without arguments there is no name to use, so the line adds nothing.
        if (argumentText.isEmpty())
            continue;
        arguments[0].remove(QLatin1Char('"'));
        if (function == QLatin1String("_Toolbar"))
        {
            // A tool bar begun and never closed by a "**" line is dropped.
            if (current)
                ui->DestroyToolbarItem(current);
            id = UniqueIn(m_toolbarUids, id.isEmpty() ? MadeUpBase(barName) : id);
            current = ui->CreateToolbarItem(0, CTqString(id));
            current->SetName(CTqString(arguments[0]));
            current->SetObjectName(CTqString(groupId + QLatin1Char('_') + id));
            // _Toolbar("name", orientation, _Show or _Hide, x, y, rows)
            current->SetPlacement(arguments.value(1), arguments.value(2), arguments.value(3),
                                  arguments.value(4), arguments.value(5));
        }
        else if (function == QLatin1String("_Button"))
        {
            if (id.isEmpty())
                id = FreeDefinitionId(MadeUpBase(barName));
            bool made = false;
            CTqUIItemDefinitionImpl* definition = ButtonDefinition(id, arguments[0], macro, &made);
            if (!definition)
                continue;
            // Fills gaps only. A shared definition keeps the command, name and icons it got from
            // an earlier entry.
            if (definition->GetCommand().empty())
                definition->SetCommand(CTqString(macro));
            if (definition->GetName().empty())
                definition->SetName(CTqString(arguments[0]));
            auto icon = [&](int index)
            {
                QString text = arguments.value(index);
                return text.remove(QLatin1Char('"')).trimmed();
            };
            const QString small = icon(1);
            // Exactly three arguments mean a name and two icons. With any other count the small
            // icon serves for both sizes; a missing argument reads as empty text.
            const QString large = arguments.size() == 3 ? icon(2) : small;
            CTqString resource;
            if (definition->GetSmallIconInfo(resource).empty())
                definition->SetSmallIconInfo(CTqString(small), CTqString());
            if (definition->GetLargeIconInfo(resource).empty())
                definition->SetLargeIconInfo(CTqString(large), CTqString());
            // Numbered as the group numbers buttons read from its file, but before the tool
            // bar joins the group: the same at every reading.
            CTqUIToolbarItemImpl* button = ui->CreateToolbarItem(
                0, CTqString(UniqueIn(m_toolbarUids, QStringLiteral("TTB_%1").arg(
                                                         m_group->GetNextToolbarItemIndex()++))));
            button->SetName(CTqString(arguments[0]));
            if (!current || !current->GetChildren()->Add(button))
            {
                ui->DestroyToolbarItem(button);
                continue;
            }
            button->SetDefinition(definition);
        }
    }
    // The last tool bar has no "**" line after it, so it is added here.
    finish();
}

// Gives keys to definitions. A line without a macro finds its definition by id, and only among
// those the group has at that moment, so the section which defines the id must come earlier in the
// file. Lines with no usable keys or no definition add nothing.
void CTqMNUFileParser::LoadAccelerators()
{
    CTqUIImpl* ui = GetTqUIImpl();
    while (!AtEnd())
    {
        const QString line = GetLine().trimmed();
        if (mnuIsComment(line))
            continue;
        if (EndsSection(line))
            return;
        // id [MODIFIER+"KEY"]macro: the keys of the menu item of that id, or of the macro.
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype firstQuote = line.indexOf(QLatin1Char('"'), open + 1);
        const qsizetype lastQuote = line.lastIndexOf(QLatin1Char('"'));
        // The bracket is searched for behind the last quote, so that a key which is itself a
        // bracket, as in [CONTROL+"]"], doesn't end the part too early.
        const qsizetype close = line.indexOf(QLatin1Char(']'), lastQuote + 1);
        if (open < 0 || firstQuote < 0 || lastQuote <= firstQuote || close < 0)
            continue;
        const QKeySequence keys = CTqUIAcceleratorImpl::MenuFileKeys(
            line.mid(open + 1, firstQuote - open - 1),
            line.mid(firstQuote + 1, lastQuote - firstQuote - 1));
        if (keys.isEmpty())
            continue;
        QString id = line.left(open).trimmed();
        const QString macro = ConvertMacro(line.mid(close + 1).trimmed());
        CTqUIItemDefinitionImpl* definition = nullptr;
        if (!macro.isEmpty())
        {
            // Named after its keys, so that a file read again makes the same definition.
            if (id.isEmpty())
                id = QStringLiteral("ID_MNU_ACC_") +
                     keys.toString(QKeySequence::PortableText)
                         .replace(QLatin1Char('+'), QLatin1Char('_'));
            // With a macro and a known id, the existing definition is used and keeps its own
            // command. "Ctrl+Shift+A" without an id gives "ID_MNU_ACC_Ctrl_Shift_A".
            definition = LabelledDefinition(id, macro, macro);
        }
        else if (!id.isEmpty())
            definition = m_group->GetUIItemDefinitionsImpl()->FindItem(CTqString(id));
        if (!definition)
            continue;
        CTqUIAcceleratorImpl* key = ui->CreateAccelerator(definition, CTqString());
        key->SetKeySequence(keys);
        key->SetName(definition->GetName());
        if (!m_group->GetAccelerators()->Add(key))
            ui->DestroyAccelerator(key);
    }
}

// A "**" line opens an image menu, which joins the group at once, so nothing is left to finish at
// the end. In the lines below it, a bracket at the very end means a title or a separator, and text
// behind the bracket is the macro of an image entry.
void CTqMNUFileParser::LoadImageMenus()
{
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIImageItemImpl* current = nullptr;
    // Uses current without a test: it may be called only after the check below has passed over
    // lines that have no image menu.
    const auto addSeparator = [&]
    {
        CTqUIImageItemImpl* separator = ui->CreateImageItem(CTqString(), CTqString());
        separator->SetToSeparator();
        mnuAddImageItem(current->GetChildrenImpl(), separator);
    };
    while (!AtEnd())
    {
        const QString line = mnuTrimLeft(GetLine(), false);
        if (mnuIsComment(line))
            continue;
        if (EndsSection(line))
            return;
        if (line.startsWith(QLatin1String("**")))
        {
            current = ui->CreateImageItem(CTqString(mnuTrimRight(line.mid(2))), CTqString());
            if (!m_group->GetImageItemsImpl()->Add(current))
            {
                ui->DestroyImageItem(current);
                // With current null, the lines of a declined image menu are skipped until the next
                // "**" line.
                current = nullptr;
            }
            continue;
        }
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype last = line.lastIndexOf(QLatin1Char(']'));
        // Lines before the first image menu, and lines without a bracket pair, add nothing.
        if (!current || open < 0 || last < open)
            continue;
        // Nothing follows the bracket, so there is no macro. "[Select Font]" sets the title, while
        // "[]", "[--]" and "[blank]" add a separator.
        if (last == line.size() - 1)
        {
            const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
            const QString title = line.mid(open + 1, close - open - 1).trimmed();
            if (!title.isEmpty() && !title.contains(QLatin1String("--")) &&
                title.compare(QLatin1String("blank"), Qt::CaseInsensitive) != 0)
                current->SetUITitleName(CTqString(title));
            else
                addSeparator();
            continue;
        }
        const QString macro = mnuDoubleCaret(line.mid(last + 1));
        const QString content = line.mid(open + 1, last - open - 1);
        if (content.contains(QLatin1String("--")))
        {
            addSeparator();
            continue;
        }
        QString library;
        QString inner = content;
        const qsizetype paren = content.indexOf(QLatin1Char('('));
        // "[fonts(roman,Roman Simplex)]" gives the library "fonts", the image "roman" and the
        // label "Roman Simplex". Without parentheses there is no library and the whole content is
        // split at the comma.
        if (paren >= 0 || content.contains(QLatin1Char(')')))
        {
            library = paren < 0 ? QString() : content.left(paren);
            const qsizetype from = paren < 0 ? 0 : paren + 1;
            const qsizetype close = content.indexOf(QLatin1Char(')'), from);
            inner = close < 0 ? content.mid(from) : content.mid(from, close - from);
        }
        QString image;
        QString label;
        if (const qsizetype comma = inner.indexOf(QLatin1Char(',')); comma >= 0)
        {
            image = inner.left(comma);
            label = inner.mid(comma + 1);
        }
        else
        {
            // Without a comma one text is both image name and label. A leading blank marks an
            // entry with text only, which is why the trimming has to wait until after this test.
            image = inner.startsWith(QLatin1Char(' ')) ? QString() : inner;
            label = inner;
        }
        library = library.trimmed();
        image = image.trimmed();
        label = label.trimmed();
        if (label.isEmpty())
            continue;
        CTqUIImageItemImpl* item = ui->CreateImageItem(CTqString(label), CTqString());
        if (!library.isEmpty())
        {
            if (!library.endsWith(QLatin1String(".slb"), Qt::CaseInsensitive))
                library += QStringLiteral(".slb");
            item->SetImageLibFile(CTqString(library));
        }
        item->SetImageName(CTqString(image));
        QString id;
        // The id depends on label and command alone, so entries that agree in both share one
        // definition.
        CreateImageMenuItemId(label, macro, id);
        CTqUIItemDefinitionImpl* definition = LabelledDefinition(id, label, macro);
        item->SetDefinition(definition);
        mnuAddImageItem(current->GetChildrenImpl(), item);
    }
}

// Makes one button of each macro line. The kind runs from 0 to 3: plain, Shift, Ctrl, and Ctrl
// with Shift; other values load nothing. A completely empty line ends the section here, whereas
// one with only blanks is skipped.
void CTqMNUFileParser::LoadButtons(bool mouse, int kind)
{
    if (kind < 0 || kind > 3)
        return;
    CTqUIButtonsCollectionImpl* const targets[2][4] = {
        {m_group->GetTabletClicks(), m_group->GetTabletShiftClicks(),
         m_group->GetTabletCtrlClicks(), m_group->GetTabletCtrlShiftClicks()},
        {m_group->GetMouseClicks(), m_group->GetMouseShiftClicks(), m_group->GetMouseCtrlClicks(),
         m_group->GetMouseCtrlShiftClicks()}};
    CTqUIButtonsCollectionImpl* target = targets[mouse ? 1 : 0][kind];
    CTqUIImpl* ui = GetTqUIImpl();
    int number = 1;
    while (!AtEnd())
    {
        const QString raw = GetLine();
        if (raw.isEmpty())
            return;
        const QString line = mnuTrimLeft(raw);
        if (mnuIsComment(line))
            continue;
        if (line.startsWith(QLatin1Char('*')))
        {
            // The line with the star belongs to whatever comes next, so it is kept for the caller
            // to read again.
            SkipReadLine(true);
            return;
        }
        // This number runs on through all button sections of the file, while the button's own
        // number starts again at 1 in each.
        const QString name = QStringLiteral("Button Macro %1").arg(m_buttonMacro++);
        CTqUIItemDefinitionImpl* definition =
            ui->CreateItemDefinition(CTqString(FreeDefinitionId(MadeUpBase(m_section))));
        definition->SetName(CTqString(name));
        definition->SetCommand(CTqString(mnuTrimRight(line)));
        if (!m_group->GetUIItemDefinitionsImpl()->Add(definition))
        {
            ui->DestroyItemDefinition(definition);
            // The button number isn't used up, so the buttons of a section stay numbered without
            // gaps.
            continue;
        }
        CTqUIButtonImpl* button = ui->CreateMouseButton(definition, number++, CTqString());
        button->SetName(CTqString(name));
        if (!target->Add(button))
            ui->DestroyMouseButton(button);
    }
}

// True when the macro opens an image menu, even if it can't be rewritten; out is then empty.
// "$I=DEMO.fonts $I=*" becomes "^C^CIMAGEMENU;DEMO;fonts;". Without a dot the parser's own group
// is named. Text before the first "$I=" and behind "$I=*" is dropped.
bool CTqMNUFileParser::isImageMenuCommand(const QString& macro, QString& out) const
{
    const qsizetype start = macro.indexOf(QLatin1String("$I="));
    if (start < 0)
        return false;
    QString rest = macro.mid(start + 3);
    QString group;
    if (const qsizetype dot = rest.indexOf(QLatin1Char('.')); dot >= 0)
    {
        group = rest.left(dot);
        rest = rest.mid(dot + 1);
    }
    else
        group = m_group ? m_group->GetName().toQString() : QString();
    const qsizetype star = rest.indexOf(QLatin1String("$I=*"));
    const QString menu = star < 0 ? QString() : mnuTrimRight(rest.left(star));
    // The names become fields of a command line: a ";" in one would add commands of its own.
    if (star < 0 || group.contains(QLatin1Char(';')) || menu.contains(QLatin1Char(';')))
        out.clear();
    else
        out = QStringLiteral("^C^CIMAGEMENU;") + group + QLatin1Char(';') + menu + QLatin1Char(';');
    return true;
}

// Label "&Box" with macro "^C^Cai_box;" gives "ID_IMI_BOX_AI_BOX": the cancels go, the command is
// cut at its first semicolon, blanks in the label become "_", and "&" and "." are removed from the
// whole id.
void CTqMNUFileParser::CreateImageMenuItemId(const QString& text, const QString& macro,
                                             QString& out)
{
    QString command = macro;
    command.remove(QLatin1String("^P")).remove(QLatin1String("^C"));
    if (const qsizetype semicolon = command.indexOf(QLatin1Char(';')); semicolon >= 0)
        command.truncate(semicolon);
    QString name = text;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    out = QStringLiteral("ID_IMI_") + name + QLatin1Char('_') + command;
    out.remove(QLatin1Char('&')).remove(QLatin1Char('.'));
    out = out.toUpper();
}

// ---- resource-script form ----

void CTqMNUFileParser::CreateItemId(const QString& text, const QString& macro, QString& out,
                                    const QString& prefix)
{
    QString command = macro;
    command.remove(QLatin1String("^P")).remove(QLatin1String("^C"));
    out = QStringLiteral("ID_MNU_") + prefix + QLatin1Char('_') + text;
    // Taken out before the command is appended, so an "&" in the command stays. Text "&Draw",
    // prefix "demo" and macro "^C^C_line" give "ID_MNU_demo_Draw__line".
    out.remove(QLatin1Char('&'));
    out += QLatin1Char('_') + command;
}

// Turns a state of the form marker|variable|comparison into a DIESEL expression that yields the
// marker while the comparison holds. "?|ORTHOMODE|1" becomes "$(if,
// $(eq,$(getvar,ORTHOMODE),1),!.,)", where "!." shows a check mark; a "#" marker becomes "~",
// which greys the entry. Without exactly three parts the marker stands alone and applies at all
// times.
bool CTqMNUFileParser::ConvertToDIESEL(const QString& state, QString& out)
{
    const QStringList parts = state.split(QLatin1Char('|'));
    QString marker = parts.value(0);
    if (marker.startsWith(QLatin1Char('?')))
        marker = QStringLiteral("!.");
    else if (marker.startsWith(QLatin1Char('#')))
        marker = QStringLiteral("~");
    if (parts.size() != 3)
    {
        out = marker;
        return true;
    }
    QString op;
    QString value;
    // Sorts the comparison's characters into operator and value: "!0" gives "!" and "0", and "<=5"
    // gives "<=" and "5". No operator, or a single "=", means "eq".
    for (const QChar c : parts[2])
        (QStringLiteral("!<=>").contains(c) ? op : value) += c;
    if (op == QLatin1String("!"))
        op = QStringLiteral("!=");
    else if (op.isEmpty() || op == QLatin1String("="))
        op = QStringLiteral("eq");
    out = QStringLiteral("$(if, $(") + op + QStringLiteral(",$(getvar,") + parts[1] +
          QStringLiteral("),") + value + QStringLiteral("),") + marker + QStringLiteral(",)");
    return true;
}

// Reads one level, starting with the line passed in, up to its END or the end of the text; a
// missing END is no error. Lines other than END, POPUP and MENUITEM are skipped. A POPUP reads its
// entries by a nested call, whose result is dropped because a refused level is already noted in
// m_refusedLine.
bool CTqMNUFileParser::ProcessLine(CTqUIMenuItemCollectionImpl* collection, QString line,
                                   const QString& parentName, const QString& prefix, int depth)
{
    CTqUIImpl* ui = GetTqUIImpl();
    while (true)
    {
        QString trimmed = line.trimmed();
        if (mnuStartsWithKeyword(trimmed, "END"))
            return true;
        const bool popup = mnuStartsWithKeyword(trimmed, "POPUP");
        if (popup || mnuStartsWithKeyword(trimmed, "MENUITEM"))
        {
            // The entries read here lie one level below their POPUP.
            if (RefusedAtLevel(depth))
                return false;
            QString rest = trimmed.mid(popup ? 5 : 8);
            CTqUIMenuItemImpl* item = ui->CreateMenuItem(0, CTqString(), CTqString(), CTqString());
            SetMenuItem(item, rest, popup ? QString() : parentName, prefix);
            if (!collection->Add(item))
                ui->DestroyMenuItem(item);
            else if (popup && !AtEnd())
                ProcessLine(item->GetChildren(), GetLine(),
                            parentName.isEmpty() ? item->GetName().toQString() : parentName,
                            prefix, depth + 1);
        }
        if (AtEnd())
            return true;
        line = GetLine();
    }
}

// Fills an item from the rest of a line, in the order (state) "label" {help} [...]macro. A missing
// part reads as empty, and an entry without a macro, as a POPUP usually is, gets a name but no
// definition.
bool CTqMNUFileParser::SetMenuItem(CTqUIMenuItemImpl* item, QString& line,
                                   const QString& parentName, const QString& prefix)
{
    // Keyword gone: blanks, one character (the opening parenthesis) and blanks again.
    QString rest = mnuTrimLeft(line);
    rest = mnuTrimLeft(rest.mid(1));
    QString state;
    qsizetype after = 0;
    if (const qsizetype close = rest.indexOf(QLatin1Char(')')); close >= 0)
    {
        // The opening parenthesis is normally gone by now, so the state is all the text up to the
        // closing one. If another one is found before it, the state starts there.
        const qsizetype open = rest.lastIndexOf(QLatin1Char('('), close);
        state = open >= 0 ? rest.mid(open + 1, close - open - 1) : rest.left(close);
        after = close + 1;
    }
    // With the blanks gone, "( S )" is recognised as a separator too.
    state.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (state.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
    {
        item->SetToSeparator();
        return true;
    }
    QString statePrefix;
    bool plain = false;
    for (const char* known : kMnuPlainStates)
        plain = plain || state.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    if (!plain)
        ConvertToDIESEL(state, statePrefix);

    qsizetype end = after;
    // Each search starts where the one before ended, so quotes inside the state can't be taken for
    // the label. If the label is missing, end stays in place and the help is looked for from
    // there.
    QString label = mnuBetween(rest, QLatin1Char('"'), QLatin1Char('"'), after, &end);
    qsizetype helpEnd = end;
    const QString help = mnuBetween(rest, QLatin1Char('{'), QLatin1Char('}'), end, &helpEnd);
    const QStringList helpParts = help.split(QLatin1Char('|'));
    QString macro;
    if (rest.contains(QLatin1Char('[')))
        if (const qsizetype bracket = rest.indexOf(QLatin1Char(']')); bracket >= 0)
            macro = rest.mid(bracket + 1);
    if (!macro.isEmpty())
    {
        macro = mnuDoubleCaret(macro);
        CTqUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
        // The group is asked by macro first, so that entries with one command share a definition.
        // An id is made only when this finds nothing.
        CTqUIItemDefinitionImpl* definition = definitions->FindByCommandName(CTqString(macro));
        if (!definition)
        {
            QString id;
            CreateItemId(parentName, macro, id, prefix);
            bool made = false;
            definition = mnuDefinitionFor(m_group, id, &made);
            if (definition && made)
            {
                definition->SetName(CTqString(label));
                definition->SetCommand(CTqString(macro + QLatin1Char(' ')));
                if (!help.isEmpty())
                    definition->SetDescription(CTqString(helpParts.value(0)));
            }
        }
        if (definition)
        {
            // Keys are split off only where there is a definition to attach them to. The name is
            // set again because a new definition was given the label with the keys still in it.
            if (const qsizetype tab = label.indexOf(QLatin1String("\\t")); tab >= 0)
            {
                const QString keyText = label.mid(tab + 2);
                label.truncate(tab);
                definition->SetName(CTqString(label));
                CTqUIImpl* ui = GetTqUIImpl();
                CTqUIAcceleratorImpl* key = ui->CreateAccelerator(definition, CTqString());
                key->SetKeySequence(QKeySequence(keyText));
                key->SetName(CTqString(label));
                if (!m_group->GetAccelerators()->Add(key))
                    ui->DestroyAccelerator(key);
            }
            item->SetDefinition(definition);
        }
    }
    // The state expression goes in front of the label, so the marker it yields is evaluated
    // together with the name, as in "$(if, $(eq,$(getvar,ORTHOMODE),1),!.,)&Ortho".
    item->SetName(CTqString(statePrefix + label));
    return true;
}
