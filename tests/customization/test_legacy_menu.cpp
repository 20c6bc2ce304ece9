// Reading legacy text menu files into a customisation group: form detection, line
// continuation, pull-down and context menus with nested submenus, shortcut keys, tool bars
// with buttons, image menus, mouse and tablet buttons, image-menu macros, group names, the
// resource-script form, and lines that lack their delimiters.

#include "CustomizationTestSupport.h"

#include "customization/TqMNUFileParser.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIReactor.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

#include <StandIn/CallLog.h>

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <functional>
#include <memory>

namespace
{

// Runs legacy menu texts through CTqMNUFileParser and compares what ends up in a CTqUIGroupImpl:
// menus, tool bars, shortcut keys, pictures, mouse buttons and the command definitions they share.
// Many tests parse into m_group through read(); others build a group per parse, or load files from
// disk to cover names, encodings and refusals. The helpers tree, idsOf and runsOf flatten the
// resulting objects into strings, so that one comparison checks order, nesting and content
// together. Both forms of the file are covered, the one with "***" sections and the resource
// script with MENU, POPUP and MENUITEM.
class LegacyMenu : public CustomizationFixture
{
protected:
    // The name "base" only shows where the text has no MENUGROUP header; resource-script items
    // then carry it in their ids, as in "ID_MNU_base_File__open".
    bool read(const QString& text)
    {
        // The stream reads through a pointer to this string, which therefore has to be mutable and
        // outlive the stream.
        m_text = text;
        QTextStream stream(&m_text);
        return CTqMNUFileParser(&m_group).ReadStream(stream, QStringLiteral("base"));
    }

    // Names of a collection's items; separators as "|", submenus with their entries.
    static QString tree(const CTqUIMenuItemCollectionImpl* items)
    {
        QStringList parts;
        for (CTqUIMenuItemImpl* item : *items)
        {
            // Whatever is neither a separator nor an action counts as a submenu and is followed
            // down, so a submenu "&Deeper" with two entries reads "&Deeper(A,B)" and an empty one
            // would read "X()".
            if (item->IsSeparator())
                parts << QStringLiteral("|");
            else if (!item->IsAction())
                parts << item->GetName().toQString() + QLatin1Char('(') +
                             tree(item->GetChildren()) + QLatin1Char(')');
            else
                parts << item->GetName().toQString();
        }
        return parts.join(QLatin1Char(','));
    }

    // Only the id is set. It shows up in tool bar object names such as "LEG_ID_TbDraw", while the
    // name is left for the file to fill.
    CTqUIGroupImpl m_group{CTqString(L"LEG"), CTqString()};
    QString m_text;
};

TEST_F(LegacyMenu, TheFormIsTheFirstHeaderOrMenuLineBeforeTheLast)
{
    // Form 1 is the sectioned file, 2 the resource script and 3 neither. ReadStream only tells
    // whether a form was found, so the check below does not tell 1 from 2.
    struct Case
    {
        const char* text;
        int form;
    };
    for (const Case& c :
         {Case{"// comment\n***MENUGROUP=X\n***POP1\n", 1}, Case{"MENU Main\nBEGIN\n", 2},
          // Keywords of the resource-script form are exact.
          Case{"menu Main\nBEGIN\n", 3},
          // The only header is the last line: neither form.
          Case{"// comment\n***POP1", 3}, Case{"MENU", 3}, Case{"", 3}})
    {
        QString text = QString::fromLatin1(c.text);
        QTextStream stream(&text);
        CTqMNUFileParser parser(&m_group);
        EXPECT_EQ(parser.ReadStream(stream, QString()), c.form != 3) << c.text;
    }
}

TEST_F(LegacyMenu, SectionKindsAndNumbers)
{
    struct Case
    {
        const char* name;
        int type;
        int number;
    };
    // The letters choose the kind whatever their case, and the digits behind them give the number.
    // "POPX" is still a pull-down section, with number 0 because no digits follow.
    for (const Case& c :
         {Case{"POP3", 2, 3}, Case{"pop0", 2, 0}, Case{"POP500", 2, 500}, Case{"AUX2", 0, 2},
          Case{"BUTTONS1", 1, 1}, Case{"TOOLBARS", 6, 0}, Case{"IMAGE", 3, 0}, Case{"ICON", 3, 0},
          Case{"HELPSTRINGS", 5, 0}, Case{"TABLET1", 4, 1}, Case{"ACCELERATORS", 8, 0},
          Case{"POPX", 2, 0}, Case{"SCREEN", 7, 0}})
    {
        // Starting at -1 shows that the number is written even when it is 0.
        int number = -1;
        EXPECT_EQ(CTqMNUFileParser::GetSectionType(QString::fromLatin1(c.name), number), c.type)
            << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST_F(LegacyMenu, MenusNestAndCloseAsTheArrowsSay)
{
    // In a section the first entry names the menu itself and the rest become its entries. The text
    // holds a backslash and a "t", not a tab character, between label and shortcut. "B" is still
    // placed in "&Deeper" before its two arrows close that submenu and "&Sub", so "After" lands in
    // "&File" again.
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=LEGACY\n"
                                    "***POP1\n"
                                    "**FILE\n"
                                    "ID_MnFile [&File]\n"
                                    "ID_New [&New\\tCtrl+N]^C^C_NEW\n"
                                    "ID_Sep [--]\n"
                                    "[->&Sub]\n"
                                    "  [->&Deeper]\n"
                                    "    ID_A [A]^C^CA\n"
                                    "    ID_B [<-<-B]^C^CB\n"
                                    "ID_After [Af+\n"
                                    "ter]^C^CAFTER\n"
                                    "***POP0\n"
                                    "ID_Ctx [Context]\n"
                                    "ID_C1 [/OOne]^C^CONE\n"
                                    "***POP500\n"
                                    "ID_Ctx2 [More]\n"
                                    "ID_C2 [\"Quoted\"]^C^CTWO\n")));
    // The MENUGROUP header wins over the "base" that read() passes.
    EXPECT_EQ(m_group.GetName(), CTqString(L"LEGACY"));
    ASSERT_EQ(m_group.GetMenusImpl()->GetCount(), 1u);
    CTqUIMenuItemImpl* file = m_group.GetMenusImpl()->GetItem(0);
    EXPECT_EQ(file->GetUID(), CTqString(L"ID_MnFile"));
    EXPECT_EQ(file->GetName(), CTqString(L"&File"));
    EXPECT_EQ(file->GetAliases(), (std::vector<CTqString>{CTqString(L"POP1"), CTqString(L"FILE")}));
    // <-<- closes both submenus; the menu's own entries go on; "+" joins lines.
    EXPECT_EQ(tree(file->GetChildren()), QStringLiteral("&New,|,&Sub(&Deeper(A,B)),After"));

    // The shortcut is split off the label, so the definition is named "&New" and "Ctrl+N" becomes
    // an accelerator.
    CTqUIItemDefinitionImpl* added =
        m_group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_New"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetCommand(), CTqString(L"^C^C_NEW"));
    EXPECT_EQ(added->GetName(), CTqString(L"&New"));
    ASSERT_EQ(m_group.GetAccelerators()->GetCount(), 1u);
    EXPECT_EQ(m_group.GetAccelerators()->GetItem(0)->GetKeySequence(),
              QKeySequence(QStringLiteral("Ctrl+N")));
    // This compares pointers: the shortcut has to run the very definition the menu entry uses, not
    // an equal copy of it.
    EXPECT_EQ(m_group.GetAccelerators()->GetItem(0)->GetDefinition(), added);

    // POP0 and POP500 are context menus; "/OOne" names "&One", quotes are tripled.
    ASSERT_EQ(m_group.GetContextMenusImpl()->GetCount(), 2u);
    // Context menus keep the order of the file, so POP0 comes first and POP500 second. Their title
    // lines are not among the entries.
    EXPECT_EQ(tree(m_group.GetContextMenusImpl()->GetItem(0)->GetChildren()),
              QStringLiteral("&One"));
    EXPECT_EQ(tree(m_group.GetContextMenusImpl()->GetItem(1)->GetChildren()),
              QStringLiteral("\"\"\"Quoted\"\"\""));
}

TEST_F(LegacyMenu, ASingleArrowClosesOnlyTheFirstLevelSubmenu)
{
    // "[Edit]" names the menu and "Sub" opens one level. "Last" belongs to the submenu it closes,
    // so one arrow is enough for "Main" to follow "Sub" in the menu itself.
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=ONE\n***POP2\n[Edit]\n[->Sub]\nID_L [<-Last]L\n"
                                    "ID_M [Main]M\n")));
    EXPECT_EQ(tree(m_group.GetMenusImpl()->GetItem(0)->GetChildren()),
              QStringLiteral("Sub(Last),Main"));
}

// A pull-down whose entries reach that level: "->" entries each one level deeper, then a
// command entry at the deepest level, in either form of the file.
QString nestedMenu(bool sectioned, int levels)
{
    // The menu's own line is the third in the sectioned form and the second in the resource
    // script; the line numbers expected for refusals build on that.
    QString text = sectioned ? QStringLiteral("***MENUGROUP=DEEP\n***POP1\n[Top]\n")
                             : QStringLiteral("MENU Deep\nPOPUP (F) \"Top\"\n");
    // The count starts at 1 because the command entry takes the last level. With levels = 3 there
    // are two nested "S" entries and then the leaf, so the entry at level n stands n lines below
    // the menu's line.
    for (int level = 1; level < levels; ++level)
        text += sectioned ? QStringLiteral("[->S]\n") : QStringLiteral("POPUP (F) \"S\"\n");
    // Neither arrows nor END lines close the submenus, so the text ends with all of them open.
    text += sectioned ? QStringLiteral("ID_Leaf [Leaf]_leaf\n")
                      : QStringLiteral("MENUITEM (F) \"Leaf\" [x]_leaf\n");
    return text;
}

// Levels of submenus below the first menu of the collection, following first entries.
int submenuLevels(const CTqUIMenuItemCollectionImpl* menus)
{
    // The collection must hold at least one menu, since item 0 is read without a check. For a menu
    // made by nestedMenu with n levels the result is n - 1, as the leaf is an action and ends the
    // walk.
    int levels = 0;
    const CTqUIMenuItemCollectionImpl* items = menus->GetItem(0)->GetChildren();
    // The count is tested first so that item 0 is not asked of an empty submenu.
    while (items->GetCount() > 0 && !items->GetItem(0)->IsAction())
    {
        items = items->GetItem(0)->GetChildren();
        ++levels;
    }
    return levels;
}

TEST_F(LegacyMenu, MenusNestedDeeperThanAGroupFileHoldsAreRefusedAtTheirLine)
{
    // The limit is taken from the parser, so every depth and line number below moves with it.
    const int deepest = CTqMNUFileParser::DeepestMenuLevel();
    for (const bool sectioned : {true, false})
    {
        SCOPED_TRACE(sectioned ? "sectioned" : "resource script");
        // The line of the entries at level 0: the menu's own line.
        const int menuLine = sectioned ? 3 : 2;
        // As deep as a group file holds: read, written and read back whole.
        {
            // Each parse gets a new group, so that nothing found in it can stem from an earlier
            // depth or form.
            CTqUIGroupImpl group(CTqString(L"G"), CTqString());
            QString text = nestedMenu(sectioned, deepest);
            QTextStream stream(&text);
            CTqMNUFileParser parser(&group);
            ASSERT_TRUE(parser.ReadStream(stream, QStringLiteral("deep")));
            EXPECT_EQ(parser.RefusedLine(), 0);
            const QString file = path(QStringLiteral("deep.xml"));
            ASSERT_TRUE(group.SaveXML(CTqString(file)));
            CTqUIGroupImpl back;
            ASSERT_TRUE(back.LoadXML(CTqString(file)));
            // The leaf occupies the deepest level, which leaves one submenu fewer than there are
            // levels.
            EXPECT_EQ(submenuLevels(back.GetMenusImpl()), deepest - 1);
            // Finding the macro proves that the innermost entry also survived the way through the
            // XML file, not just the submenus around it.
            EXPECT_NE(back.GetUIItemDefinitionsImpl()->FindByCommandName(CTqString(L"_leaf")),
                      nullptr);
        }
        // One level more is refused at the line of the entry that lies too deep; a hostile
        // file of a hundred thousand levels stops there too.
        for (const int levels : {deepest + 1, 100000})
        {
            CTqUIGroupImpl group(CTqString(L"G"), CTqString());
            QString text = nestedMenu(sectioned, levels);
            QTextStream stream(&text);
            CTqMNUFileParser parser(&group);
            EXPECT_FALSE(parser.ReadStream(stream, QStringLiteral("deep"))) << levels;
            // An entry at level n stands on line menuLine + n, so the first one too deep is on
            // line menuLine + deepest + 1. With deepest + 1 levels that is the leaf and with
            // 100000 it is one more submenu, but the line is the same.
            EXPECT_EQ(parser.RefusedLine(), menuLine + deepest + 1) << levels;
            EXPECT_EQ(group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_Leaf")), nullptr);
        }
    }
}

TEST_F(LegacyMenu, ARefusedMenuFileIsNamedWithItsLineAndAddsNoGroup)
{
    // The sectioned text names its group "DEEP", which is the name looked up further down.
    const QString file = path(QStringLiteral("deep.mnu"));
    write(file, nestedMenu(true, CTqMNUFileParser::DeepestMenuLevel() + 1).toUtf8());
    // The log is emptied first so that only message boxes of this load are counted.
    standin::CallLog::clear();
    CTqUIGroup* loaded = nullptr;
    EXPECT_FALSE(ui().LoadResourceFile(CTqString(file), &loaded));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(ui().GetGroup(CTqString(L"DEEP")), nullptr);
    // A menu file that loads leaves an XML file beside it, so its absence shows that the refusal
    // came before anything was written.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("deep.xml"))));
    QStringList boxes;
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // the prefix "messagebox".
    for (const std::string& line : standin::CallLog::take("kernel"))
        if (line.rfind("messagebox", 0) == 0)
            boxes << QString::fromStdString(line);
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(file))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(
        QStringLiteral("line %1").arg(3 + CTqMNUFileParser::DeepestMenuLevel() + 1)))
        << boxes[0].toStdString();
}

// Every id the file's items got: menus and their entries (UIDs), tool bars and their
// buttons (UIDs and object names) and the command definitions, each as kind:id.
QStringList idsOf(const CTqUIGroupImpl& group)
{
    QStringList ids;
    // The lambda calls itself for submenus, which needs a named std::function captured by
    // reference. A menu is listed before its entries, and the entries in their own order.
    std::function<void(const CTqUIMenuItemCollectionImpl*)> menus =
        [&](const CTqUIMenuItemCollectionImpl* items)
    {
        for (const CTqUIMenuItemImpl* item : *items)
        {
            ids << QStringLiteral("menu:") + item->GetUID().toQString();
            menus(item->GetChildren());
        }
    };
    menus(group.GetMenusImpl());
    menus(group.GetContextMenusImpl());
    for (const CTqUIToolbarItemImpl* bar : *group.GetToolbarCollection())
    {
        // For a tool bar the object name follows the UID after a blank, so both are compared in
        // one string.
        ids << QStringLiteral("bar:") + bar->GetUID().toQString() + QLatin1Char(' ') +
                   bar->GetObjectName().toQString();
        for (const CTqUIToolbarItemImpl* button : *bar->GetChildren())
            ids << QStringLiteral("button:") + button->GetUID().toQString();
    }
    QStringList definitions;
    // CreateIterator hands over a raw pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CTqUIIterator<CTqUIItemDefinitionImpl>> it(
        group.GetUIItemDefinitionsImpl()->CreateIterator());
    for (; !it->Done(); it->Next())
        definitions << QStringLiteral("definition:") + it->GetItem()->GetId().toQString();
    // Definitions are sorted so that the result does not depend on how their collection iterates;
    // menus and tool bars keep their order, which is part of what is checked.
    definitions.sort();
    return ids + definitions;
}

TEST_F(LegacyMenu, MadeUpIdsComeFromTheFilesNamesAndAreTheSameAtEveryReading)
{
    // The second POP1 section uses the tag "ID_Old_Tools_POP1_1", which is also the form of a
    // made-up id. The three commands of the POP1 sections must still get three definitions, hence
    // "_1", "_1_1" and "_2" in the expected list. "ID_Tb" is used for two tool bars, so the second
    // becomes "ID_Tb_2".
    const QString text = QStringLiteral("***MENUGROUP=Old Tools\n"
                                        "***POP1\n"
                                        "[&Tools2]\n"
                                        "[Untagged]^C^C_LINE\n"
                                        "[->Sub]\n"
                                        "[<-Inner]^C^C_ARC\n"
                                        "***POP1\n"
                                        "[Again]\n"
                                        "ID_Old_Tools_POP1_1 [Tagged as made up]^C^C_MOVE\n"
                                        "***POP0\n"
                                        "[Context]\n"
                                        "***TOOLBARS\n"
                                        "**TB_ONE\n"
                                        "[_Toolbar(\"One\", _Floating, _Show, 0, 0, 1)]\n"
                                        "[_Button(\"B1\", \"i\")]^C^C_LINE\n"
                                        "[_Button(\"B2\", \"i\")]^C^C_ARC\n"
                                        "**TB_TWO\n"
                                        "ID_Tb [_Toolbar(\"Two\")]\n"
                                        "**TB_THREE\n"
                                        "ID_Tb [_Toolbar(\"Three\")]\n"
                                        "***AUX1\n"
                                        ";\n"
                                        "^C^C\n");
    const auto idsOfReading = [&text]()
    {
        // Each reading starts with an empty group and a copy of the text, so equal ids cannot come
        // from leftovers of the reading before.
        CTqUIGroupImpl group(CTqString(L"G"), CTqString());
        QString copy = text;
        QTextStream stream(&copy);
        EXPECT_TRUE(CTqMNUFileParser(&group).ReadStream(stream, QStringLiteral("old")));
        return idsOf(group);
    };
    const QStringList first = idsOfReading();
    // Blanks in the group name turn into underscores, which makes "Old Tools" and POP1 give
    // "ID_Old_Tools_POP1". Tool bar object names put the group's id "G" in front of the UID. The
    // empty "menu:" items are entries and submenus, which carry no UID.
    EXPECT_EQ(idsOfReading(), first);
    // Group and section names make the ids; a second of a name gets "_2"; the entries of
    // a menu are known by their definitions; each id is there once.
    EXPECT_EQ(first, (QStringList{
                         "menu:ID_Old_Tools_POP1", "menu:", "menu:", "menu:",
                         "menu:ID_Old_Tools_POP1_2", "menu:", "menu:ID_Old_Tools_POP0",
                         "bar:ID_Old_Tools_TB_ONE G_ID_Old_Tools_TB_ONE", "button:TTB_1",
                         "button:TTB_2", "bar:ID_Tb G_ID_Tb", "bar:ID_Tb_2 G_ID_Tb_2",
                         "definition:ID_Old_Tools_AUX1_1", "definition:ID_Old_Tools_AUX1_2",
                         "definition:ID_Old_Tools_POP1_1", "definition:ID_Old_Tools_POP1_1_1",
                         "definition:ID_Old_Tools_POP1_2", "definition:ID_Old_Tools_TB_ONE_1",
                         "definition:ID_Old_Tools_TB_ONE_2"}))
        << first.join('\n').toStdString();
}

// What each button and each command entry of a group runs: "label=name,command".
QStringList runsOf(const CTqUIGroupImpl& group)
{
    QStringList runs;
    // The label comes from the item and the name and command from its definition, so a button that
    // shares another item's definition shows both texts. An item without a definition reads "none"
    // instead of being followed through a null pointer.
    const auto add = [&runs](const CTqString& label, const CTqUIItemDefinitionImpl* definition)
    {
        runs << label.toQString() + QLatin1Char('=') +
                    (definition ? definition->GetName().toQString() + QLatin1Char(',') +
                                      definition->GetCommand().toQString()
                                : QStringLiteral("none"));
    };
    // This goes one level down only: entries inside submenus show as their submenu, and context
    // menus are left out.
    for (const CTqUIMenuItemImpl* menu : *group.GetMenusImpl())
        for (const CTqUIMenuItemImpl* entry : *menu->GetChildren())
            add(entry->GetName(), entry->GetDefinition());
    for (const CTqUIToolbarItemImpl* bar : *group.GetToolbarCollection())
        for (const CTqUIToolbarItemImpl* button : *bar->GetChildren())
            add(button->GetName(), button->GetDefinition());
    return runs;
}

TEST_F(LegacyMenu, ButtonsAndEntriesSharingATagKeepTheirOwnLabelAndMacro)
{
    // Three tags are used twice with different outcomes. "ID_L" stands for another label and macro
    // on the buttons than in the menu, so the buttons need a definition of their own. "ID_C"
    // agrees in both apart from the "&", so it is shared. "ID_E" is taken by a button first and by
    // a menu entry with another macro later, and neither may change the other.
    ASSERT_TRUE(read(QStringLiteral(
        "***MENUGROUP=TAGS\n"
        "***POP1\n"
        "ID_MnTools [Tools]\n"
        "ID_L [Line here]^C^C_LINE\n"
        "ID_C [&Circle]^C^C_CIRCLE\n"
        "***TOOLBARS\n"
        "**ONE\n"
        "ID_T1 [_Toolbar(\"One\")]\n"
        "ID_L [_Button(\"Own button\", \"RCDATA_16_LINE\", \"RCDATA_32_LINE\")]^C^C_CIRCLE\n"
        "ID_C [_Button(\"Circle\", \"RCDATA_16_CIR\", \"RCDATA_32_CIR\")]^C^C_CIRCLE\n"
        "ID_E [_Button(\"Erase\", \"RCDATA_16_ERASE\")]^C^C_ERASE\n"
        "**TWO\n"
        "ID_T2 [_Toolbar(\"Two\")]\n"
        "ID_L [_Button(\"Own button\", \"RCDATA_16_LINE\", \"RCDATA_32_LINE\")]^C^C_CIRCLE\n"
        "***POP2\n"
        "ID_MnMore [More]\n"
        "ID_E [Erase entry]^C^C_MOVE\n")));
    // Menus are listed before tool bars whatever their order in the file, so the entry from POP2
    // comes third although its section is read last.
    EXPECT_EQ(runsOf(m_group),
              (QStringList{// The entries keep theirs, also after a button took the tag.
                           "Line here=Line here,^C^C_LINE", "&Circle=&Circle,^C^C_CIRCLE",
                           "Erase entry=Erase entry,^C^C_MOVE",
                           // The same label and macro share the entry's definition.
                           "Own button=Own button,^C^C_CIRCLE", "Circle=&Circle,^C^C_CIRCLE",
                           "Erase=Erase,^C^C_ERASE", "Own button=Own button,^C^C_CIRCLE"}));
    // The same button on two tool bars runs one definition of its own.
    const CTqUIToolbarItemImpl* one = m_group.GetToolbarCollection()->GetItem(0);
    const CTqUIToolbarItemImpl* two = m_group.GetToolbarCollection()->GetItem(1);
    // The pointers are compared, so two equal definitions would not pass.
    EXPECT_EQ(one->GetChildren()->GetItem(0)->GetDefinition(),
              two->GetChildren()->GetItem(0)->GetDefinition());
    CTqString resource;
    EXPECT_EQ(one->GetChildren()->GetItem(0)->GetDefinition()->GetLargeIconInfo(resource),
              CTqString(L"RCDATA_32_LINE"));
}

TEST_F(LegacyMenu, ToolBarsWithButtonsSeparatorsAndIcons)
{
    // "[--]" before any tool bar has no bar to go to and is dropped, while the one between the
    // buttons becomes a separator. "**LOOSE" has no _Toolbar line, so its name alone makes no tool
    // bar and only "DRAW" counts.
    ASSERT_TRUE(read(QStringLiteral(
        "***MENUGROUP=TB\n"
        "***TOOLBARS\n"
        "[--]\n"
        "**DRAW\n"
        "ID_TbDraw [_Toolbar(\"Draw\", _Top, _Show, 0, 0, 1)]\n"
        "ID_Line [_Button(\"Line\", \"ICON_16_LINE\", \"ICON_32_LINE\")]^C^C_LINE\n"
        "[--]\n"
        "ID_Arc [_Button(\"Arc\", \"ICON_16_ARC\", \"ICON_32_ARC\", \"extra\")]^C^C_ARC\n"
        "**LOOSE\n"
        "ID_Orphan [_Button(\"Orphan\", \"ICON_16_O\")]^C^C_ORPHAN\n")));
    ASSERT_EQ(m_group.GetToolbarCollection()->GetCount(), 1u);
    CTqUIToolbarItemImpl* draw = m_group.GetToolbarCollection()->GetItem(0);
    EXPECT_EQ(draw->GetUID(), CTqString(L"ID_TbDraw"));
    EXPECT_EQ(draw->GetName(), CTqString(L"Draw"));
    // The prefix is the id of the group, "LEG", and not the name "TB" given in the file.
    EXPECT_EQ(draw->GetObjectName(), CTqString(L"LEG_ID_TbDraw"));
    // The three children are "Line", the separator and "Arc".
    ASSERT_EQ(draw->GetChildren()->GetCount(), 3u);
    EXPECT_EQ(draw->GetChildren()->GetItem(0)->GetName(), CTqString(L"Line"));
    EXPECT_TRUE(draw->GetChildren()->GetItem(1)->IsSeparator());

    CTqString resource;
    CTqUIItemDefinitionCollectionImpl* definitions = m_group.GetUIItemDefinitionsImpl();
    // With three arguments the second picture is the large icon.
    EXPECT_EQ(definitions->FindItem(CTqString(L"ID_Line"))->GetLargeIconInfo(resource),
              CTqString(L"ICON_32_LINE"));
    // Four arguments: the large icon is the small one.
    EXPECT_EQ(definitions->FindItem(CTqString(L"ID_Arc"))->GetLargeIconInfo(resource),
              CTqString(L"ICON_16_ARC"));
    // A button outside any tool bar leaves only its definition.
    ASSERT_NE(definitions->FindItem(CTqString(L"ID_Orphan")), nullptr);
    EXPECT_EQ(definitions->FindItem(CTqString(L"ID_Orphan"))->GetCommand(),
              CTqString(L"^C^C_ORPHAN"));
}

TEST_F(LegacyMenu, ToolBarsShowWhereAndAsTheirFileSays)
{
    // "ID_C" has lower-case words with a blank before a comma and no position; "ID_D" has nothing
    // but a name. "ID_E" has words and coordinates that cannot be read, and 0 rows.
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=TBS\n"
                                    "***TOOLBARS\n"
                                    "**A\n"
                                    "ID_A [_Toolbar(\"Floating\", _Floating, _Show, 120, 340, 2)]\n"
                                    "**B\n"
                                    "ID_B [_Toolbar(\"Hidden\", _Left, _Hide, 0, 0, 1)]\n"
                                    "**C\n"
                                    "ID_C [_Toolbar(\"Right\", _right , _show)]\n"
                                    "**D\n"
                                    "ID_D [_Toolbar(\"Named only\")]\n"
                                    "**E\n"
                                    "ID_E [_Toolbar(\"Odd\", _Sideways, _Maybe, x, y, 0)]\n")));
    // Comparing rows shows the defaults: orientation 16, shown, position 200, 200 and one row.
    // "_Left" is stored as 1, "_Right" as 2 and "_Floating" as 16, the same value as the default.
    // The 0 rows of "ID_E" become 1.
    const struct
    {
        const char* uid;
        int orientation;
        bool shown;
        int x;
        int y;
        int rows;
    } expected[] = {
        {"ID_A", 16, true, 120, 340, 2},
        {"ID_B", 1, false, 0, 0, 1},
        {"ID_C", 2, true, 200, 200, 1},
        {"ID_D", 16, true, 200, 200, 1},
        // What the file does not say in words the model knows keeps the defaults.
        {"ID_E", 16, true, 200, 200, 1},
    };
    CTqUIToolbarItemCollectionImpl* bars = m_group.GetToolbarCollection();
    // The size is asserted because the loop uses the same index for the expected rows; one more
    // tool bar would read past their end.
    ASSERT_EQ(bars->GetCount(), std::size(expected));
    for (unsigned i = 0; i < bars->GetCount(); ++i)
    {
        const CTqUIToolbarItemImpl* bar = bars->GetItem(i);
        const auto& e = expected[i];
        EXPECT_EQ(bar->GetUID(), CTqString(QLatin1String(e.uid))) << e.uid;
        EXPECT_EQ(bar->GetOrientation(), e.orientation) << e.uid;
        EXPECT_EQ(bar->GetOnByDefault(), e.shown) << e.uid;
        EXPECT_EQ(bar->GetDefXLocation(), e.x) << e.uid;
        EXPECT_EQ(bar->GetDefYLocation(), e.y) << e.uid;
        EXPECT_EQ(bar->GetRows(), e.rows) << e.uid;
    }
}

TEST_F(LegacyMenu, ShortcutKeysOfTheAcceleratorsSection)
{
    // A tag without a macro refers to a command that already exists, so "ID_PA" binds Ctrl+Q to
    // the menu entry above it, while "ID_Nobody" finds none and is dropped. Unknown modifiers,
    // unknown keys and a missing key also add nothing, even when a macro follows.
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=KEYS\n"
                                    "***POP1\n"
                                    "ID_MnKeys [&Keys]\n"
                                    "ID_PA [Pan]'_PAN\n"
                                    "***ACCELERATORS\n"
                                    "ID_PA [CONTROL+\"Q\"]\n"
                                    "[\"F3\"]CEN\n"
                                    "[SHIFT+\"F9\"]^C^C_CIRCLE\n"
                                    "ID_Own [CONTROL+SHIFT+\"DELETE\"]^C^C_ERASE\n"
                                    "[ALT+\"NUMPAD5\"]^C^C_ZOOM\n"
                                    "// Lines that name nothing usable add nothing.\n"
                                    "ID_Nobody [CONTROL+\"W\"]\n"
                                    "[HYPER+\"X\"]^C^C_X\n"
                                    "[\"NOSUCHKEY\"]^C^C_Y\n"
                                    "[CONTROL+]^C^C_Z\n"
                                    "***POP2\n"
                                    "ID_MnAfter [After]\n")));
    // A line without a tag gets an id made of "ID_MNU_ACC_" and its key sequence with "+" turned
    // into "_", so Shift+F9 gives "ID_MNU_ACC_Shift_F9".
    const struct
    {
        const char* keys;
        const char* definition;
        const char* command;
    } expected[] = {
        {"Ctrl+Q", "ID_PA", "'_PAN"},
        {"F3", "ID_MNU_ACC_F3", "CEN"},
        {"Shift+F9", "ID_MNU_ACC_Shift_F9", "^C^C_CIRCLE"},
        {"Ctrl+Shift+Del", "ID_Own", "^C^C_ERASE"},
        {"Alt+Num+5", "ID_MNU_ACC_Alt_Num_5", "^C^C_ZOOM"},
    };
    CTqUIAcceleratorsCollectionImpl* keys = m_group.GetAccelerators();
    // The count proves that the four unusable lines added nothing, and it keeps the index into the
    // expected rows in range.
    ASSERT_EQ(keys->GetCount(), std::size(expected));
    for (unsigned i = 0; i < keys->GetCount(); ++i)
    {
        const CTqUIAcceleratorImpl* key = keys->GetItem(i);
        const auto& e = expected[i];
        EXPECT_EQ(key->GetKeySequence(), QKeySequence(QLatin1String(e.keys))) << e.keys;
        ASSERT_NE(key->GetDefinition(), nullptr) << e.keys;
        EXPECT_EQ(key->GetDefinition()->GetId(), CTqString(QLatin1String(e.definition))) << e.keys;
        EXPECT_EQ(key->GetDefinition()->GetCommand(), CTqString(QLatin1String(e.command)))
            << e.keys;
    }
    // The section ends at the next header, whose menu is read.
    EXPECT_EQ(m_group.GetMenusImpl()->GetCount(), 2u);
}

TEST_F(LegacyMenu, ImageMenuMacros)
{
    // The group name stands in for the one a macro leaves out: "$I=menu2" becomes a command for
    // group "MINE", while "$I=grp.menu1" names its group itself.
    m_group.SetName(CTqString(L"MINE"));
    CTqMNUFileParser parser(&m_group);
    struct Case
    {
        const char* macro;
        bool image;
        const char* out;
    };
    // "$I=menu1" without the closing "$I=*" is still recognised as an image-menu macro but gives
    // an empty command, so callers have to look at both the result and the text.
    for (const Case& c : {Case{"$I=grp.menu1 $I=*", true, "^C^CIMAGEMENU;grp;menu1;"},
                          Case{"$I=menu2 $I=*", true, "^C^CIMAGEMENU;MINE;menu2;"},
                          Case{"$I=menu1", true, ""}, Case{"^C^C_LINE", false, ""}})
    {
        QString out;
        EXPECT_EQ(parser.isImageMenuCommand(QString::fromLatin1(c.macro), out), c.image) << c.macro;
        EXPECT_EQ(out, QString::fromLatin1(c.out)) << c.macro;
    }
}

TEST_F(LegacyMenu, AGroupNameTakenByALoadedGroupFailsTheFile)
{
    const QString first = path(QStringLiteral("first.mnu"));
    const QString second = path(QStringLiteral("second.mnu"));
    write(first, "***MENUGROUP=X\n***POP1\n[One]\nID_1 [Entry]E\n");
    write(second, "***MENUGROUP=X\n***POP1\n[Two]\n");
    auto loaded = std::make_unique<CTqUIGroupImpl>(CTqString(L"G1"), CTqString());
    // The name "X" is free at this point because the group is only registered afterwards, by
    // AddGroup. Only then does the second file clash.
    ASSERT_TRUE(CTqMNUFileParser(loaded.get()).LoadFile(CTqString(first)));
    EXPECT_EQ(loaded->GetName(), CTqString(L"X"));
    ASSERT_NE(ui().AddGroup(std::move(loaded)), nullptr);

    CTqUIGroupImpl twin(CTqString(L"G2"), CTqString());
    // The twin is not registered and has no name, so the refusal comes from the MENUGROUP name in
    // the file; the empty menu list shows that nothing was taken over.
    EXPECT_FALSE(CTqMNUFileParser(&twin).LoadFile(CTqString(second)));
    EXPECT_EQ(twin.GetMenusImpl()->GetCount(), 0u);

    // A file without a group header is named after the file.
    const QString bare = path(QStringLiteral("plain.mnu"));
    // The comment line is skipped and no MENUGROUP follows, which leaves the file name without its
    // extension.
    write(bare, "// no group\n***POP1\n[Plain]\nID_P [P]P\n");
    CTqUIGroupImpl named(CTqString(L"G3"), CTqString());
    EXPECT_TRUE(CTqMNUFileParser(&named).LoadFile(CTqString(bare)));
    EXPECT_EQ(named.GetName(), CTqString(L"plain"));
    EXPECT_FALSE(CTqMNUFileParser(&named).LoadFile(CTqString(path(QStringLiteral("none.mnu")))));
}


TEST_F(LegacyMenu, ImageMenusWithLibrariesTitlesAndSeparators)
{
    // The first plain entry after a "**" name is the menu's title. The entry before any "**" line
    // and "[pic4,]", whose label is empty, are both dropped, which leaves seven children for the
    // first menu.
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=IMG\n"
                                    "***IMAGE\n"
                                    "[ignored before any menu]^C^CNONE\n"
                                    "**image_poly\n"
                                    "[Set Polyline Style]\n"
                                    "[acad(pl1,Thin Line)]^^_PLINE\n"
                                    "[shapes.SLB(pl2 , Wide)]_WIDE;x\n"
                                    "[--]\n"
                                    "[ blank]\n"
                                    "[pic3,Third]$I=IMG.other $I=*\n"
                                    "[ Leading]^C^CLEAD\n"
                                    "[plain]^C^CPLAIN\n"
                                    "[pic4,]^C^CNOLABEL\n"
                                    "**other\n"
                                    "[ -- ]\n")));
    CTqUIImageItemCollectionImpl* menus = m_group.GetImageItemsImpl();
    ASSERT_EQ(menus->GetCount(), 2u);
    CTqUIImageItemImpl* poly = menus->GetItem(0u);
    EXPECT_EQ(poly->GetName(), CTqString(L"image_poly"));
    EXPECT_EQ(poly->GetUITitleName(), CTqString(L"Set Polyline Style"));
    // A library without an extension gets ".slb" here, so "acad" becomes "acad.slb". "[ blank]"
    // has no macro and gives an empty row like "[--]" does. Where no comma separates picture and
    // label, as in "[plain]", the one word serves as both.
    ASSERT_NO_FATAL_FAILURE(expectPictures(poly->GetChildrenImpl(),
                                           {
                                               {"Thin Line", "acad.slb", "pl1", "^C^C_PLINE"},
                                               {"Wide", "shapes.SLB", "pl2", "_WIDE;x"},
                                               {"", "", "", nullptr},
                                               {"", "", "", nullptr},
                                               {"Third", "", "pic3", "^C^CIMAGEMENU;IMG;other;"},
                                               // Content that begins with a blank names no
                                               // picture.
                                               {"Leading", "", "", "^C^CLEAD"},
                                               {"plain", "", "plain", "^C^CPLAIN"},
                                           }));
    EXPECT_NE(m_group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_IMI_THIN_LINE__PLINE")),
              nullptr);
    EXPECT_EQ(m_group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_IMI_NONE_")), nullptr);
    // "[ -- ]" is the first line of its menu and could be mistaken for the title. It has to be
    // seen as a separator despite the blanks around the dashes.
    ASSERT_EQ(menus->GetItem(1u)->GetChildrenImpl()->GetCount(), 1u);
    EXPECT_TRUE(menus->GetItem(1u)->GetChildrenImpl()->GetItem(0u)->IsSeparator());
}

TEST_F(LegacyMenu, ImageMenuItemIds)
{
    struct Case
    {
        const char* text;
        const char* macro;
        const char* id;
    };
    // The label is put in upper case, with blanks as underscores and "&" and "." removed. The
    // macro loses its leading control codes and everything from the first ";", so "^C^C_PLINE;w;0"
    // adds only "_PLINE". An empty macro leaves just the joining underscore, as in "ID_IMI_A_".
    for (const Case& c : {Case{"Thin Line", "^C^C_PLINE;w;0", "ID_IMI_THIN_LINE__PLINE"},
                          Case{"&Open file.", "^P^C_open", "ID_IMI_OPEN_FILE__OPEN"},
                          Case{"a", "", "ID_IMI_A_"}})
    {
        QString id;
        CTqMNUFileParser::CreateImageMenuItemId(QString::fromLatin1(c.text),
                                                QString::fromLatin1(c.macro), id);
        EXPECT_EQ(id, QString::fromLatin1(c.id)) << c.text;
    }
}

TEST_F(LegacyMenu, ButtonMacrosAreNumberedAcrossSections)
{
    // The number in the name runs on through all sections, while the button number starts at 1 in
    // each. Comments, lines of the unknown section AUX0 and the "^O" after the empty line use up
    // no number, which is why "^G" gets 5.
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=BTN\n"
                                    "***AUX1\n"
                                    ";\n"
                                    "  $p0=*  \n"
                                    "// comment\n"
                                    "***AUX2\n"
                                    "^C^C\n"
                                    "***BUTTONS1\n"
                                    "^B\n"
                                    "\n"
                                    "^O\n"
                                    "***AUX0\n"
                                    "ignored\n"
                                    "***BUTTONS4\n"
                                    "^G\n"
                                    "***POP1\n"
                                    "[After]\n"
                                    "ID_A [A]A\n")));
    const auto macros = [](const CTqUIButtonsCollectionImpl* buttons)
    {
        QStringList out;
        for (unsigned i = 0; i < buttons->GetCount(); ++i)
        {
            const CTqUIButtonImpl* button = buttons->GetItem(i);
            // The last arg call fills both places in one pass, so a percent sign and digit inside
            // a name or macro would not be replaced in turn.
            out << QStringLiteral("%1:%2=%3")
                       .arg(button->GetButtonNumber())
                       .arg(button->GetName().toQString(),
                            button->GetDefinition()->GetCommand().toQString());
        }
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(macros(m_group.GetMouseClicks()),
              QStringLiteral("1:Button Macro 1=; 2:Button Macro 2=$p0=*"));
    // The button number is 1 again although two macros were read before, and the name goes on with
    // 3.
    EXPECT_EQ(macros(m_group.GetMouseShiftClicks()), QStringLiteral("1:Button Macro 3=^C^C"));
    // The empty line ends the tablet section; "^O" is no button.
    EXPECT_EQ(macros(m_group.GetTabletClicks()), QStringLiteral("1:Button Macro 4=^B"));
    EXPECT_EQ(macros(m_group.GetTabletCtrlShiftClicks()), QStringLiteral("1:Button Macro 5=^G"));
    // None of the sections in the text belongs to this list, so it has to stay empty.
    EXPECT_EQ(m_group.GetMouseCtrlClicks()->GetCount(), 0u);
    // The section after the buttons is still read.
    ASSERT_EQ(m_group.GetMenusImpl()->GetCount(), 1u);
    EXPECT_EQ(m_group.GetMenusImpl()->GetItem(0)->GetName(), CTqString(L"After"));
}

// Counts the creation notices that the UI manager sends. Tool bars and their buttons arrive
// through the same call, so one bar with one button counts as two. An instance must be removed
// from the manager before it goes out of scope, because it is registered by pointer.
class LegacyMenuReactor : public CTqUIReactor
{
public:
    int menus = 0;
    int toolbars = 0;
    int definitions = 0;
    void OnToolbarItemCreated(CTqUIToolbarItem*) override { ++toolbars; }
    void OnItemDefinitionCreated(CTqUIItemDefinition*) override { ++definitions; }
    void OnMenuItemCreated(CTqUIMenuItem*) override { ++menus; }
};

TEST_F(LegacyMenu, ItemsAreMadeThroughTheUIManager)
{
    LegacyMenuReactor reactor;
    ui().AddUIReactor(&reactor);
    // The result is stored and asserted only after the reactor has been removed. An ASSERT here
    // would return early and leave the manager with a pointer to a local object.
    const bool readOk = read(QStringLiteral("***MENUGROUP=R\n***POP1\n[Top]\nID_A [A]A\n"
                                            "***TOOLBARS\n**T\nID_T [_Toolbar(\"T\")]\n"
                                            "ID_B [_Button(\"B\", \"i\")]B\n"));
    ui().RemoveUIReactor(&reactor);
    ASSERT_TRUE(readOk);
    // The menus are "Top" and its entry, the tool bar items are the bar and its button, and the
    // definitions belong to the entry and the button; the bar itself has none.
    EXPECT_EQ(reactor.menus, 2);
    EXPECT_EQ(reactor.toolbars, 2);
    EXPECT_EQ(reactor.definitions, 2);
}

TEST_F(LegacyMenu, ImageMenuNamesWithSemicolonsMakeNoCommand)
{
    // In "^C^CIMAGEMENU;grp;menu;" the semicolon ends each part, so one inside a name would start
    // a further command. Only the first macro uses this group name; the others carry the semicolon
    // in their own group or menu name.
    m_group.SetName(CTqString(L"a;_ERASE;ALL"));
    CTqMNUFileParser parser(&m_group);
    for (const char* macro : {"$I=menu $I=*", "$I=g;_QUIT.menu $I=*", "$I=g.m;_QUIT;Y $I=*"})
    {
        // A text that is not empty shows that the output is cleared, not merely left alone, while
        // the macro still counts as an image-menu macro.
        QString out = QStringLiteral("untouched");
        EXPECT_TRUE(parser.isImageMenuCommand(QString::fromLatin1(macro), out)) << macro;
        EXPECT_TRUE(out.isEmpty()) << macro;
    }
}

TEST_F(LegacyMenu, ResourceScriptMenusItemsAndStates)
{
    // The letter in parentheses decides what an item becomes: (S) gives a separator and drops its
    // label and macro, and a state such as (?|GRIDMODE|1) puts a DIESEL prefix before the label.
    // Of the text in braces only the part before "|" is kept as the description.
    ASSERT_TRUE(read(QStringLiteral(
        "// a resource script\n"
        "MENU Main\n"
        "BEGIN\n"
        "  POPUP (F) \"&File\"\n"
        "  BEGIN\n"
        "    MENUITEM (F) \"&Open\\tCtrl+O\" {Open a drawing|more}[x]^C^C_open\n"
        "    MENUITEM (S) \"Not shown\" {}[x]^C^C_gone\n"
        "    MENUITEM (?|GRIDMODE|1) \"Grid\" {Grid}[x]^^_grid\n"
        "    POPUP (F) \"Recent\"\n"
        "    BEGIN\n"
        "      MENUITEM (#|SNAPMODE|!1) \"Again\" {}[x]^C^C_open\n"
        "    END\n"
        "    MENUITEM (W) \"Plain label\"\n"
        "  END\n"
        "  MENUITEM (E) \"Top\" [x]_top\n"
        "END\n"
        "MENUITEM (F) \"Last\" [x]_last")));
    CTqUIMenuItemCollectionImpl* menus = m_group.GetMenusImpl();
    // The outermost END ends the reading: "Last" is not read.
    EXPECT_EQ(tree(menus),
              QStringLiteral("&File(&Open,|,$(if, $(eq,$(getvar,GRIDMODE),1),!.,)Grid,"
                             "Recent($(if, $(!=,$(getvar,SNAPMODE),1),~,)Again),Plain label),"
                             "Top"));
    CTqUIItemDefinitionCollectionImpl* definitions = m_group.GetUIItemDefinitionsImpl();
    CTqUIItemDefinitionImpl* open = definitions->FindItem(CTqString(L"ID_MNU_base_File__open"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetCommand(), CTqString(L"^C^C_open"));
    EXPECT_EQ(open->GetName(), CTqString(L"&Open"));
    EXPECT_EQ(open->GetDescription(), CTqString(L"Open a drawing"));
    // The same macro deeper down shares the definition.
    CTqUIMenuItemImpl* recent = menus->GetItem(0)->GetChildren()->GetItem(3);
    // "Recent" is item 3, after "&Open", the separator and "Grid". Its entry has another label and
    // a state, yet the equal macro is enough to share the definition.
    EXPECT_EQ(recent->GetChildren()->GetItem(0)->GetDefinition(), open);
    EXPECT_EQ(menus->GetItem(0)->GetChildren()->GetItem(0)->GetDefinition(), open);
    ASSERT_EQ(m_group.GetAccelerators()->GetCount(), 1u);
    EXPECT_EQ(m_group.GetAccelerators()->GetItem(0)->GetKeySequence(),
              QKeySequence(QStringLiteral("Ctrl+O")));
    // The script says "^^_grid"; the definition has to be looked up with the expanded "^C^C_grid".
    EXPECT_EQ(definitions->FindByCommandName(CTqString(L"^C^C_grid"))->GetId(),
              CTqString(L"ID_MNU_base_File__grid"));
    EXPECT_EQ(definitions->FindByCommandName(CTqString(L"^C^C_gone")), nullptr);
    // Items outside any popup carry no popup name.
    EXPECT_NE(definitions->FindItem(CTqString(L"ID_MNU_base___top")), nullptr);
    EXPECT_EQ(definitions->FindByCommandName(CTqString(L"_last")), nullptr);
}

TEST_F(LegacyMenu, StatesBecomeDIESELPrefixes)
{
    struct Case
    {
        const char* state;
        const char* out;
    };
    // A state consists of a kind, a variable and a value. A value without an operator or with "="
    // is compared by eq, while "!1" and ">=2" keep their operator. Without a value only the bare
    // mark remains, "!." for "?" and "~" for "#", and any other kind comes back as its letter.
    for (const Case& c : {Case{"?|GRIDMODE|1", "$(if, $(eq,$(getvar,GRIDMODE),1),!.,)"},
                          Case{"#|SNAPMODE|!1", "$(if, $(!=,$(getvar,SNAPMODE),1),~,)"},
                          Case{"?|ORTHOMODE|=0", "$(if, $(eq,$(getvar,ORTHOMODE),0),!.,)"},
                          Case{"#|CVPORT|>=2", "$(if, $(>=,$(getvar,CVPORT),2),~,)"},
                          Case{"?", "!."}, Case{"#|X", "~"}, Case{"Q|A|1|2", "Q"}})
    {
        QString out;
        EXPECT_TRUE(CTqMNUFileParser::ConvertToDIESEL(QString::fromLatin1(c.state), out));
        EXPECT_EQ(out, QString::fromLatin1(c.out)) << c.state;
    }
    QString id;
    // The popup name loses its "&" and the macro its "^C^C", which gives "ID_MNU_", "custom",
    // "File" and "_open" joined by underscores.
    CTqMNUFileParser::CreateItemId(QStringLiteral("&File"), QStringLiteral("^C^C_open"), id,
                                   QStringLiteral("custom"));
    EXPECT_EQ(id, QStringLiteral("ID_MNU_custom_File__open"));
}

TEST_F(LegacyMenu, LinesWithoutTheirDelimitersReadNothingOutsideTheLine)
{
    // Every line lacks one of the brackets, parentheses, commas or quotes its form expects.
    const char* const texts[] = {
        "***MENUGROUP=M1\n***POP1\n[\nID [\n]\nID ]x[\n[->\n[<-\n[a\\t\n***POP2\nonly id\n",
        "***MENUGROUP=M2\n***TOOLBARS\n**T\n[_Toolbar(\n[_Toolbar]\n]x\n[_Button(]\n"
        "[_Button(\"a\"\n[_Button)x]\n",
        "***MENUGROUP=M3\n***IMAGE\n**m\n[\n]\n][\n[(]\n[)]\n[lib(]x\n[a)b]x\n[,]x\n[ ]x\n",
        "MENU M4\nMENUITEM\nMENUITEM (\nMENUITEM )\nPOPUP \"\nMENUITEM (F \"a\nMENUITEM (F) "
        "\"a\" {\nMENUITEM (F) \"a\" [\nMENUITEM (?|A|1) \"a\\t\" ]x[\nPOPUP\nEND\nEND\nEND\n",
    };
    // Only the return value is checked. It has to be true because the first line of each text
    // already settles the form, and broken lines after it are not a reason to refuse the file.
    for (const char* text : texts)
    {
        CTqUIGroupImpl group(CTqString(L"DELIM"), CTqString());
        QString copy = QString::fromLatin1(text);
        QTextStream stream(&copy);
        EXPECT_TRUE(CTqMNUFileParser(&group).ReadStream(stream, QStringLiteral("d"))) << text;
    }
}

TEST_F(LegacyMenu, TheGroupLoaderReadsMenuFilesOfAnyCase)
{
    // Load has to choose the menu parser by the extension, here in capitals.
    const QString file = path(QStringLiteral("legacy.MNS"));
    write(file, "MENU Main\nPOPUP (F) \"&Tools\"\nMENUITEM (F) \"Go\" [x]_go\nEND\n");
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.Load(CTqString(file)));
    ASSERT_EQ(group.GetMenusImpl()->GetCount(), 1u);
    // The popup takes its items in although no BEGIN follows it.
    EXPECT_EQ(tree(group.GetMenusImpl()), QStringLiteral("&Tools(Go)"));
    // The MENU line does not name the group. The file name does, and it goes into the ids of the
    // items as well.
    EXPECT_NE(group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_MNU_legacy_Tools__go")),
              nullptr);
    EXPECT_EQ(group.GetName(), CTqString(L"legacy"));
    // The group is kept as a group file beside the menu file.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("legacy.xml"))));
}


TEST_F(LegacyMenu, AFileWithAByteOrderMarkIsReadInItsEncoding)
{
    const QString file = path(QStringLiteral("wide.mnu"));
    const QString text = QStringLiteral("***MENUGROUP=\u00dcbung\n***POP1\n[Men\u00fc]\nID_A [\u00c4nderung]A\n");
    // These two bytes mark UTF-16 with the low byte first; the length is given because the bytes
    // are data and not text.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text)
    {
        // The low byte goes first to match the mark, so U+00DC is written as DC 00.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    write(file, bytes);
    CTqUIGroupImpl group(CTqString(L"W"), CTqString());
    ASSERT_TRUE(CTqMNUFileParser(&group).LoadFile(CTqString(file)));
    EXPECT_EQ(group.GetName().toQString(), QStringLiteral("\u00dcbung"));
    EXPECT_EQ(tree(group.GetMenusImpl()->GetItem(0)->GetChildren()),
              QStringLiteral("\u00c4nderung"));
}


TEST_F(LegacyMenu, AToolBarBegunAgainBeforeItsSectionNameIsDropped)
{
    LegacyMenuReactor reactor;
    ui().AddUIReactor(&reactor);
    // Both _Toolbar lines stand under the one name "**A". The second starts the bar anew, so the
    // first goes away together with its button "One", and "Two" goes to the second.
    const bool readOk = read(QStringLiteral("***MENUGROUP=TWICE\n***TOOLBARS\n**A\n"
                                            "ID_T1 [_Toolbar(\"First\")]\n"
                                            "ID_B1 [_Button(\"One\", \"i\")]ONE\n"
                                            "ID_T2 [_Toolbar(\"Second\")]\n"
                                            "ID_B2 [_Button(\"Two\", \"i\")]TWO\n"));
    ui().RemoveUIReactor(&reactor);
    ASSERT_TRUE(readOk);
    ASSERT_EQ(m_group.GetToolbarCollection()->GetCount(), 1u);
    CTqUIToolbarItemImpl* kept = m_group.GetToolbarCollection()->GetItem(0);
    EXPECT_EQ(kept->GetName(), CTqString(L"Second"));
    ASSERT_EQ(kept->GetChildren()->GetCount(), 1u);
    EXPECT_EQ(kept->GetChildren()->GetItem(0)->GetName(), CTqString(L"Two"));
    // The first button's definition stays with the group.
    EXPECT_NE(m_group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_B1")), nullptr);
    // Two bars and two buttons were announced, though only one of each is left, so notices also go
    // out for items that are dropped later.
    EXPECT_EQ(reactor.toolbars, 4);
}

} // namespace
