// Reading legacy palette files into a group's tool bars: palettes and their captions,
// bitmap and text buttons with their definitions, the line skipped after each block, groups
// made for a file, and lines that lack their delimiters.

#include "CustomizationTestSupport.h"

#include "customization/TqMNPFileParser.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include <QTextStream>

namespace
{

// Feeds short palette texts to the parser and checks the tool bars, buttons and definitions that
// come out. Most tests go through readPalette, which streams a text into the fixture's own group,
// and then walk from palettes() down to the buttons and their definitions. The last test reads
// real files instead, and looks for the resulting group in ui() or in a group that loads the file
// itself.
class LegacyPalette : public CustomizationFixture
{
protected:
    bool readPalette(const QString& text)
    {
        // QTextStream works on a QString through a non-const pointer, so the constant argument is
        // first copied into a member.
        m_text = text;
        QTextStream stream(&m_text);
        return CTqMNPFileParser().ReadStream(stream, &m_group);
    }
    CTqUIToolbarItemCollectionImpl* palettes() const { return m_group.GetToolbarsImpl(); }

    // The first text returns as the "PAL_" prefix of a palette's object name.
    CTqUIGroupImpl m_group{CTqString(L"PAL"), CTqString(L"palettes")};
    QString m_text;
};

TEST_F(LegacyPalette, PalettesWithBitmapAndTextButtons)
{
    // The first BUTTONS block comes before a SETTINGS block, so it has no palette to fill. The
    // blank line after the settings' END is needed: the parser drops one line there, and without
    // the blank it would drop BUTTONS.
    ASSERT_TRUE(readPalette(QStringLiteral(
        "PALETTE Draw\n"
        "BUTTONS\n"
        "BITMAPBUTTON = early.bmp, {Early}[x]^C^CEARLY\n"
        "END\n"
        "SETTINGS\n"
        "BEGIN\n"
        "  CAPTION \"Draw tools\"\n"
        "  COLUMNS 2\n"
        "END\n"
        "\n"
        "BUTTONS\n"
        "BEGIN\n"
        "  BITMAPBUTTON = line.bmp, {Line|Draws a line}[x]^^_LINE\n"
        "  BITMAPBUTTON = nohelp.bmp, [x]_NOHELP\n"
        "  TEXTBUTTON = \"Set\", {Set a value}[x]_SETVAR;A=1\n"
        "  TEXTBUTTON = \"Again\", [x]^^_LINE\n"
        "  BITMAPBUTTON = nomacro.bmp, {Nothing}\n"
        "END\n")));
    ASSERT_EQ(palettes()->GetCount(), 1u);
    CTqUIToolbarItemImpl* palette = palettes()->GetItem(0u);
    // The name comes from CAPTION, not from the PALETTE line.
    EXPECT_EQ(palette->GetName(), CTqString(L"Draw tools"));
    EXPECT_EQ(palette->GetObjectName().toQString(),
              QStringLiteral("PAL_") + palette->GetUID().toQString());
    CTqUIToolbarItemCollectionImpl* buttons = palette->GetChildren();
    ASSERT_EQ(buttons->GetCount(), 5u);
    struct Button
    {
        const char* name;
        // Null means that the button must have no definition, as for a line without a macro.
        const char* id;
    };
    // An id is "ID_MNP_", the caption, "_" and the macro without its [x] label and leading carets.
    // So [x]^^_LINE under "Draw tools" ends in "__LINE", one underscore being the macro's own.
    const Button expected[] = {
        {"Line", "ID_MNP_Draw tools__LINE"},
        // No help text: no name.
        {"", "ID_MNP_Draw tools__NOHELP"},
        // The macro keeps its own "=".
        {"Set", "ID_MNP_Draw tools__SETVAR;A=1"},
        // The same command shares the first button's definition.
        {"Again", "ID_MNP_Draw tools__LINE"},
        {"Nothing", nullptr},
    };
    for (unsigned i = 0; i < std::size(expected); ++i)
    {
        CTqUIToolbarItemImpl* button = buttons->GetItem(i);
        EXPECT_EQ(button->GetName().toQString(), QString::fromLatin1(expected[i].name)) << i;
        if (!expected[i].id)
            EXPECT_EQ(button->GetDefinition(), nullptr) << i;
        else
        {
            // ASSERT leaves the test here, before the next check would follow a null pointer.
            ASSERT_NE(button->GetDefinition(), nullptr) << i;
            EXPECT_EQ(button->GetDefinition()->GetId().toQString(),
                      QString::fromLatin1(expected[i].id))
                << i;
        }
    }
    // The fourth button shares this definition, yet its label "Again" does not replace the name
    // "Line". In the command, the two carets of ^^_LINE have become ^C^C.
    CTqUIItemDefinitionImpl* line = buttons->GetItem(0u)->GetDefinition();
    EXPECT_EQ(line->GetCommand(), CTqString(L"^C^C_LINE"));
    EXPECT_EQ(buttons->GetItem(2u)->GetDefinition()->GetCommand(), CTqString(L"_SETVAR;A=1"));
    EXPECT_EQ(line->GetName(), CTqString(L"Line"));
    // Name and description both hold the help text before the bar; "Draws a line" appears in
    // neither.
    EXPECT_EQ(line->GetDescription(), CTqString(L"Line"));
    CTqString resource;
    EXPECT_EQ(line->GetLargeIconInfo(resource), CTqString(L"line.bmp"));
    // A text button's definition is named after the quoted label, not after the help "Set a
    // value".
    EXPECT_EQ(buttons->GetItem(2u)->GetDefinition()->GetName(), CTqString(L"Set"));
    // The buttons before any palette made no definition.
    EXPECT_EQ(m_group.GetUIItemDefinitionsImpl()->GetCount(), 3u);
}

TEST_F(LegacyPalette, TheLineRightAfterASettingsBlockIsSkipped)
{
    // The first BUTTONS directly follows END and is dropped, so button "a" stands outside a block
    // and is not added. The second block has a blank line to lose, and keeps "b".
    ASSERT_TRUE(readPalette(QStringLiteral("SETTINGS\nBEGIN\nCAPTION \"One\"\nEND\n"
                                           "BUTTONS\nBEGIN\nTEXTBUTTON = \"a\", [x]_A\nEND\n"
                                           "SETTINGS\nBEGIN\nCAPTION \"Two\"\nEND\n\n"
                                           "BUTTONS\nBEGIN\nTEXTBUTTON = \"b\", [x]_B\nEND\n")));
    ASSERT_EQ(palettes()->GetCount(), 2u);
    EXPECT_EQ(palettes()->GetItem(0u)->GetChildren()->GetCount(), 0u);
    ASSERT_EQ(palettes()->GetItem(1u)->GetChildren()->GetCount(), 1u);
    EXPECT_EQ(palettes()->GetItem(1u)->GetChildren()->GetItem(0u)->GetName(), CTqString(L"b"));
}

TEST_F(LegacyPalette, LinesWithoutDelimitersReadNothingOutsideTheLine)
{
    // Neither block has a BEGIN, and the caption's quote is never closed, yet one palette with its
    // buttons must result.
    ASSERT_TRUE(readPalette(QStringLiteral("SETTINGS\nCAPTION \"open\nEND\n\nBUTTONS\n"
                                           "BITMAPBUTTON no equals\nBITMAPBUTTON =\n"
                                           "BITMAPBUTTON = a {x [y\nTEXTBUTTON = \"t\" }{ ]x[\n"
                                           "TEXTBUTTON = b, {h|}[\nEND\n")));
    ASSERT_EQ(palettes()->GetCount(), 1u);
    CTqUIToolbarItemCollectionImpl* buttons = palettes()->GetItem(0u)->GetChildren();
    // A button whose line lacks "=" is still added, empty.
    ASSERT_EQ(buttons->GetCount(), 5u);
    EXPECT_TRUE(buttons->GetItem(0u)->GetName().empty());
    // With no comma to end the label, everything after "=" becomes the name, minus the quotes.
    EXPECT_EQ(buttons->GetItem(3u)->GetName(), CTqString(L"t }{ ]x["));
}

TEST_F(LegacyPalette, AFileWithoutAGroupMakesOneNamedAfterIt)
{
    const QString file = path(QStringLiteral("tools.MNP"));
    write(file, "SETTINGS\nCAPTION \"Tools\"\nEND\n\nBUTTONS\nTEXTBUTTON = \"Go\", [x]_GO\nEND\n");
    // With a null group the parser makes its own and registers it in ui(), named after the file
    // without its extension. The capital extension is accepted too.
    ASSERT_TRUE(CTqMNPFileParser().LoadFile(CTqString(file), nullptr));
    CTqUIGroupImpl* made = ui().GetGroupImpl(CTqString(L"tools"));
    ASSERT_NE(made, nullptr);
    // The group's file name keeps the folder but changes the extension to xml.
    EXPECT_EQ(made->GetFileName().toQString(),
              QDir::toNativeSeparators(path(QStringLiteral("tools.xml"))));
    ASSERT_EQ(made->GetToolbarsImpl()->GetCount(), 1u);
    EXPECT_EQ(made->GetToolbarsImpl()->GetItem(0u)->GetChildren()->GetCount(), 1u);
    // The name is taken now.
    EXPECT_FALSE(CTqMNPFileParser().LoadFile(CTqString(file), nullptr));
    EXPECT_FALSE(CTqMNPFileParser().LoadFile(CTqString(path(QStringLiteral("no.mnp"))), nullptr));

    // Through the group loader the group takes the file's name.
    const QString other = path(QStringLiteral("more.mnp"));
    // The text stops right after END, so there is no line left to skip, and loading must still
    // succeed.
    write(other, "SETTINGS\nCAPTION \"More\"\nEND\n");
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.Load(CTqString(other)));
    EXPECT_EQ(group.GetName(), CTqString(L"more"));
    EXPECT_EQ(group.GetToolbarsImpl()->GetCount(), 1u);
}

} // namespace
