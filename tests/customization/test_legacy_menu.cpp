// Reading legacy text menu files into a customisation group: form detection, line
// continuation, pull-down and context menus with nested submenus, shortcut keys, tool bars
// with buttons, image-menu macros and group names.

#include "CustomizationTestSupport.h"

#include "customization/TqMNUFileParser.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include <QTextStream>

namespace
{

class LegacyMenu : public CustomizationFixture
{
protected:
    bool read(const QString& text)
    {
        m_text = text;
        QTextStream stream(&m_text);
        return CTqMNUFileParser(&m_group).ParseSectioned(stream, QStringLiteral("base"));
    }

    // Names of a collection's items; separators as "|", submenus with their entries.
    static QString tree(const CTqUIMenuItemCollectionImpl* items)
    {
        QStringList parts;
        for (CTqUIMenuItemImpl* item : *items)
        {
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

    CTqUIGroupImpl m_group{CTqString(L"LEG"), CTqString()};
    QString m_text;
};

TEST_F(LegacyMenu, TheFormIsTheFirstHeaderOrMenuLineBeforeTheLast)
{
    struct Case
    {
        const char* text;
        int form;
    };
    for (const Case& c :
         {Case{"// comment\n***MENUGROUP=X\n***POP1\n", 1}, Case{"MENU Main\nBEGIN\n", 2},
          // The only header is the last line: neither form.
          Case{"// comment\n***POP1", 3}, Case{"MENU", 3}, Case{"", 3}})
    {
        QString text = QString::fromLatin1(c.text);
        QTextStream stream(&text);
        CTqMNUFileParser parser(&m_group);
        EXPECT_EQ(parser.ParseSectioned(stream, QString()), c.form == 1) << c.text;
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
    for (const Case& c : {Case{"POP3", 2, 3}, Case{"pop0", 2, 0}, Case{"POP500", 2, 500},
                          Case{"AUX2", 0, 2}, Case{"BUTTONS1", 1, 1}, Case{"TOOLBARS", 6, 0},
                          Case{"IMAGE", 3, 0}, Case{"ICON", 3, 0}, Case{"HELPSTRINGS", 5, 0},
                          Case{"TABLET1", 4, 1}, Case{"ACCELERATORS", 7, 0}, Case{"POPX", 2, 0}})
    {
        int number = -1;
        EXPECT_EQ(CTqMNUFileParser::GetSectionType(QString::fromLatin1(c.name), number), c.type)
            << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST_F(LegacyMenu, MenusNestAndCloseAsTheArrowsSay)
{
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
    EXPECT_EQ(m_group.GetName(), CTqString(L"LEGACY"));
    ASSERT_EQ(m_group.GetMenusImpl()->GetCount(), 1u);
    CTqUIMenuItemImpl* file = m_group.GetMenusImpl()->GetItem(0);
    EXPECT_EQ(file->GetUID(), CTqString(L"ID_MnFile"));
    EXPECT_EQ(file->GetName(), CTqString(L"&File"));
    EXPECT_EQ(file->GetAliases(), (std::vector<CTqString>{CTqString(L"POP1"), CTqString(L"FILE")}));
    // <-<- closes both submenus; the menu's own entries go on; "+" joins lines.
    EXPECT_EQ(tree(file->GetChildren()), QStringLiteral("&New,|,&Sub(&Deeper(A,B)),After"));

    CTqUIItemDefinitionImpl* added =
        m_group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_New"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetCommand(), CTqString(L"^C^C_NEW"));
    EXPECT_EQ(added->GetName(), CTqString(L"&New"));
    ASSERT_EQ(m_group.GetAccelerators()->GetCount(), 1u);
    EXPECT_EQ(m_group.GetAccelerators()->GetItem(0)->GetKeySequence(),
              QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(m_group.GetAccelerators()->GetItem(0)->GetDefinition(), added);

    // POP0 and POP500 are context menus; "/OOne" names "&One", quotes are tripled.
    ASSERT_EQ(m_group.GetContextMenusImpl()->GetCount(), 2u);
    EXPECT_EQ(tree(m_group.GetContextMenusImpl()->GetItem(0)->GetChildren()),
              QStringLiteral("&One"));
    EXPECT_EQ(tree(m_group.GetContextMenusImpl()->GetItem(1)->GetChildren()),
              QStringLiteral("\"\"\"Quoted\"\"\""));
}

TEST_F(LegacyMenu, ASingleArrowClosesOnlyTheFirstLevelSubmenu)
{
    ASSERT_TRUE(read(QStringLiteral("***MENUGROUP=ONE\n***POP2\n[Edit]\n[->Sub]\nID_L [<-Last]L\n"
                                    "ID_M [Main]M\n")));
    EXPECT_EQ(tree(m_group.GetMenusImpl()->GetItem(0)->GetChildren()),
              QStringLiteral("Sub(Last),Main"));
}

TEST_F(LegacyMenu, SubmenusNestSixtyFourDeepAtMost)
{
    // Far deeper than any stack would take one reading frame per level.
    QString text = QStringLiteral("***MENUGROUP=DEEP\n***POP1\n[Top]\n");
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("ID_S [->S]\n");
    ASSERT_TRUE(read(text));
    int depth = 0;
    const CTqUIMenuItemCollectionImpl* items = m_group.GetMenusImpl()->GetItem(0)->GetChildren();
    while (items->GetCount() > 0 && !items->GetItem(0)->IsAction())
    {
        items = items->GetItem(0)->GetChildren();
        ++depth;
    }
    EXPECT_EQ(depth, 64);
    // The deeper entries are kept, one after the other, in the deepest submenu.
    EXPECT_EQ(items->GetCount(), 40000u - 64u);
}

TEST_F(LegacyMenu, ToolBarsWithButtonsSeparatorsAndIcons)
{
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
    EXPECT_EQ(draw->GetObjectName(), CTqString(L"LEG_ID_TbDraw"));
    ASSERT_EQ(draw->GetChildren()->GetCount(), 3u);
    EXPECT_EQ(draw->GetChildren()->GetItem(0)->GetName(), CTqString(L"Line"));
    EXPECT_TRUE(draw->GetChildren()->GetItem(1)->IsSeparator());

    CTqString resource;
    CTqUIItemDefinitionCollectionImpl* definitions = m_group.GetUIItemDefinitionsImpl();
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

TEST_F(LegacyMenu, ImageMenuMacros)
{
    m_group.SetName(CTqString(L"MINE"));
    CTqMNUFileParser parser(&m_group);
    struct Case
    {
        const char* macro;
        bool image;
        const char* out;
    };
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
    ASSERT_TRUE(CTqMNUFileParser(loaded.get()).LoadFile(CTqString(first)));
    EXPECT_EQ(loaded->GetName(), CTqString(L"X"));
    ASSERT_NE(ui().AddGroup(std::move(loaded)), nullptr);

    CTqUIGroupImpl twin(CTqString(L"G2"), CTqString());
    EXPECT_FALSE(CTqMNUFileParser(&twin).LoadFile(CTqString(second)));
    EXPECT_EQ(twin.GetMenusImpl()->GetCount(), 0u);

    // A file without a group header is named after the file.
    const QString bare = path(QStringLiteral("plain.mnu"));
    write(bare, "// no group\n***POP1\n[Plain]\nID_P [P]P\n");
    CTqUIGroupImpl named(CTqString(L"G3"), CTqString());
    EXPECT_TRUE(CTqMNUFileParser(&named).LoadFile(CTqString(bare)));
    EXPECT_EQ(named.GetName(), CTqString(L"plain"));
    EXPECT_FALSE(CTqMNUFileParser(&named).LoadFile(CTqString(path(QStringLiteral("none.mnu")))));
}

} // namespace
