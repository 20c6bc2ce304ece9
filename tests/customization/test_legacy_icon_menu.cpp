// Reading legacy icon-menu files into a group's image menus: the form marker, menus and
// captions, pictures only inside BEGIN/END, picture libraries, commands that open other image
// menus, group names, and lines that lack their quotes or commas.

#include "CustomizationTestSupport.h"

#include "customization/TqMNIFileParser.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"

#include <QTextStream>

namespace
{

// Parses short icon-menu texts with CTqMNIFileParser and checks the image menus, pictures and
// command definitions left in a CTqUIGroupImpl. Half of the tests call readIcons, which fills the
// fixture's m_group, and then look at it through menus(). The others parse into groups of their
// own, call the static command conversion directly, or write a file and load it by path.
// Googletest builds a new fixture for each test, so m_group starts empty every time.
class LegacyIconMenu : public CustomizationFixture
{
protected:
    bool readIcons(const QString& text)
    {
        // QTextStream keeps a pointer to a mutable string, so the const argument is copied into a
        // member that outlives the stream.
        m_text = text;
        QTextStream stream(&m_text);
        // The group is built without a name, so the name passed here is the one it gets.
        return CTqMNIFileParser(&m_group).ReadStream(stream, QStringLiteral("icons"));
    }
    CTqUIImageItemCollectionImpl* menus() const { return m_group.GetImageItemsImpl(); }

    CTqUIGroupImpl m_group{CTqString(L"ICN"), CTqString()};
    QString m_text;
};

TEST_F(LegacyIconMenu, MenusCaptionsAndPictures)
{
    // Both the caption before the first menu name and the pictures outside BEGIN and END must
    // leave no trace. The "+" that ends the "Plain" line joins the next line to it, so its command
    // is "_PLAIN".
    ASSERT_TRUE(readIcons(QStringLiteral(
        "// pictures\n"
        "ICONMENU\n"
        "CAPTION \"No menu yet\"\n"
        "MENUNAME \"first\"\n"
        "CAPTION \"First pictures\"\n"
        "MENUITEM \"Outside\", pic0, ^C^COUT\n"
        "BEGIN\n"
        "  MENUITEM \"Thin Line\", lib(pic1), ^^_PLINE[ZVMD]\n"
        "  MENUITEM \"Wide\", shapes.slb ( pic2 ), ^C^CICONMENU;grp;menu2\n"
        "  MENUITEM \"Other\", other.ILB(pic3), ^C^CICONMENU;grp;m;_QUIT\n"
        "  MENUITEM \"Plain\", pic4, _+\n"
        "PLAIN\n"
        "END\n"
        "MENUITEM \"After end\", pic5, ^C^CAFTER\n"
        "MENUNAME \"second\"\n"
        "BEGIN\n"
        "MENUITEM \"Again\", pic6, ^C^CAGAIN\n"
        "END\n")));
    EXPECT_EQ(m_group.GetName(), CTqString(L"icons"));
    ASSERT_EQ(menus()->GetCount(), 2u);
    CTqUIImageItemImpl* first = menus()->GetItem(0u);
    EXPECT_EQ(first->GetName(), CTqString(L"first"));
    EXPECT_EQ(first->GetUITitleName(), CTqString(L"First pictures"));
    // Each row holds label, library, picture and command. A library without an extension gets
    // ".ilb", while "shapes.slb" keeps its own. In "^^_PLINE[ZVMD]" the "^^" becomes "^C^C" and
    // the bracketed part is cut off.
    ASSERT_NO_FATAL_FAILURE(expectPictures(
        first->GetChildrenImpl(),
        {
            {"Thin Line", "lib.ilb", "pic1", "^C^C_PLINE"},
            {"Wide", "shapes.slb", "pic2", "^C^CIMAGEMENU;grp;menu2;"},
            // A further ";" would splice commands into the image-menu command: left as
            // written.
            {"Other", "other.ILB", "pic3", "^C^CICONMENU;grp;m;_QUIT"},
            {"Plain", "", "pic4", "_PLAIN"},
        }));
    // "THIN_LINE" comes from the label and "_PLINE" from the command; the double underscore is the
    // joint plus the command's own underscore.
    EXPECT_NE(m_group.GetUIItemDefinitionsImpl()->FindItem(CTqString(L"ID_IMI_THIN_LINE__PLINE")),
              nullptr);
    // The second menu name starts a new menu; its pictures do not go to the first.
    ASSERT_EQ(menus()->GetItem(1u)->GetChildrenImpl()->GetCount(), 1u);
    EXPECT_EQ(menus()->GetItem(1u)->GetChildrenImpl()->GetItem(0u)->GetName(),
              CTqString(L"Again"));
}

TEST_F(LegacyIconMenu, PicturesBeforeAnyMenuGoToTheGroupsImageMenus)
{
    // With no MENUNAME there is no menu to hold the picture or take the caption, so the picture
    // itself becomes the one top-level item and its title stays empty.
    ASSERT_TRUE(readIcons(
        QStringLiteral("ICONMENU\nBEGIN\nCAPTION \"dropped\"\nMENUITEM \"Loose\", p, _L\nEND\n")));
    ASSERT_EQ(menus()->GetCount(), 1u);
    EXPECT_EQ(menus()->GetItem(0u)->GetName(), CTqString(L"Loose"));
    EXPECT_TRUE(menus()->GetItem(0u)->GetUITitleName().empty());
}

TEST_F(LegacyIconMenu, TheFormMarkerMustStandBeforeTheLastLine)
{
    struct Case
    {
        const char* text;
        bool read;
    };
    // Blanks before the marker, lower case and text after it are accepted. A marker inside a
    // comment or on the last line does not count, and the group then stays empty.
    for (const Case& c : {Case{"// x\n  iconmenu extra\nMENUNAME \"a\"\n", true},
                          Case{"// ICONMENU\nMENUNAME \"a\"\n", false},
                          Case{"MENUNAME \"a\"\nICONMENU", false}, Case{"", false}})
    {
        CTqUIGroupImpl group(CTqString(L"FORM"), CTqString());
        QString text = QString::fromLatin1(c.text);
        QTextStream stream(&text);
        EXPECT_EQ(CTqMNIFileParser(&group).ReadStream(stream, QStringLiteral("f")), c.read)
            << c.text;
        EXPECT_EQ(group.GetImageItemsImpl()->GetCount(), c.read ? 1u : 0u) << c.text;
    }
}

TEST_F(LegacyIconMenu, ImageMenuCommands)
{
    struct Case
    {
        const char* command;
        bool converted;
        const char* out;
    };
    for (const Case& c : {Case{"^C^CICONMENU;grp;menu2", true, "^C^CIMAGEMENU;grp;menu2;"},
                          Case{"iconmenu;g; m ", true, "^C^CIMAGEMENU;g;m;"},
                          Case{"ICONMENU;grp;", false, "-"}, Case{"ICONMENU;grp", false, "-"},
                          Case{"ICONMENU;g;a;b", false, "-"}, Case{"_LINE", false, "-"}})
    {
        // The "-" shows that a command which is not converted leaves the output untouched.
        QString out = QStringLiteral("-");
        EXPECT_EQ(CTqMNIFileParser::isImageMenuCommand(QString::fromLatin1(c.command), out),
                  c.converted)
            << c.command;
        EXPECT_EQ(out, QString::fromLatin1(c.out)) << c.command;
    }
}

TEST_F(LegacyIconMenu, LinesWithoutQuotesOrCommasReadNothingOutsideTheLine)
{
    // Each of the five broken MENUITEM lines still adds a picture. "lib(" gives the library
    // "lib.ilb" with an empty picture name, and "(x)" gives the picture "x" without a library.
    ASSERT_TRUE(readIcons(QStringLiteral("ICONMENU\nMENUNAME\nCAPTION \"open\nBEGIN\n"
                                         "MENUITEM\nMENUITEM \"a\nMENUITEM \"b\", lib(\n"
                                         "MENUITEM \"c\", (x), \nMENUITEM \"d\" p q\nEND\n")));
    ASSERT_EQ(menus()->GetCount(), 1u);
    CTqUIImageItemCollectionImpl* pictures = menus()->GetItem(0u)->GetChildrenImpl();
    ASSERT_EQ(pictures->GetCount(), 5u);
    EXPECT_EQ(pictures->GetItem(2u)->GetImageLibFile(), CTqString(L"lib.ilb"));
    EXPECT_TRUE(pictures->GetItem(2u)->GetImageName().empty());
    EXPECT_EQ(pictures->GetItem(3u)->GetImageName(), CTqString(L"x"));
    EXPECT_TRUE(pictures->GetItem(3u)->GetImageLibFile().empty());
}

TEST_F(LegacyIconMenu, FilesAndGroupNames)
{
    // The group name ends at the first dot, so "pics.v2.Mni" gives "pics"; the mixed-case
    // extension is still recognised.
    const QString file = path(QStringLiteral("pics.v2.Mni"));
    write(file, "ICONMENU\nMENUNAME \"m\"\nBEGIN\nMENUITEM \"p\", x, _X\nEND\n");
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.Load(CTqString(file)));
    EXPECT_EQ(group.GetName(), CTqString(L"pics"));
    EXPECT_EQ(group.GetImageItemsImpl()->GetCount(), 1u);

    // A group of the file's name is already registered: nothing is read.
    ui().AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"pics")));
    // The twin has no name of its own, so the clash can only come from the name taken from the
    // file.
    CTqUIGroupImpl twin(CTqString(L"T"), CTqString());
    EXPECT_FALSE(CTqMNIFileParser(&twin).LoadFile(CTqString(file)));
    EXPECT_EQ(twin.GetImageItemsImpl()->GetCount(), 0u);
    EXPECT_FALSE(CTqMNIFileParser(&twin).LoadFile(CTqString(path(QStringLiteral("none.mni")))));
}

} // namespace
