// Legacy menu, icon-menu and palette files loaded at the command line with MENULOAD: each
// becomes a customisation group kept as a group file beside it; other files are refused.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class LegacyMenuLoadRun : public ProgramRun
{
protected:
    QByteArray readAll(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(LegacyMenuLoadRun, MenuIconMenuAndPaletteFilesBecomeGroups)
{
    writeScript(QStringLiteral("oldmenu.mnu"),
                {QStringLiteral("***MENUGROUP=OLDMENU"), QStringLiteral("***POP1"),
                 QStringLiteral("ID_MnOld [&Old]"), QStringLiteral("ID_OldLine [Line]^C^C_LINE"),
                 QStringLiteral("***AUX1"), QStringLiteral(";"), QStringLiteral("")});
    writeScript(QStringLiteral("pictures.mni"),
                {QStringLiteral("ICONMENU"), QStringLiteral("MENUNAME \"shapes\""),
                 QStringLiteral("BEGIN"), QStringLiteral("MENUITEM \"Box\", lib(box), ^C^C_BOX"),
                 QStringLiteral("END")});
    writeScript(QStringLiteral("tools.mnp"),
                {QStringLiteral("SETTINGS"), QStringLiteral("CAPTION \"Old tools\""),
                 QStringLiteral("END"), QStringLiteral(""), QStringLiteral("BUTTONS"),
                 QStringLiteral("TEXTBUTTON = \"Circle\", [x]^C^C_CIRCLE"), QStringLiteral("END")});
    writeScript(QStringLiteral("notes.txt"), {QStringLiteral("***POP1")});
    writeScript(QStringLiteral("load.scr"),
                {QStringLiteral("MENULOAD"), path(QStringLiteral("oldmenu.mnu")),
                 QStringLiteral("MENULOAD"), path(QStringLiteral("pictures.mni")),
                 QStringLiteral("MENULOAD"), path(QStringLiteral("tools.mnp")),
                 QStringLiteral("MENULOAD"), path(QStringLiteral("notes.txt")),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("load.scr"))})) << output();

    const QByteArray menu = readAll(QStringLiteral("oldmenu.xml"));
    EXPECT_TRUE(menu.contains("name=\"OLDMENU\"")) << menu.toStdString();
    EXPECT_TRUE(menu.contains("ID_OldLine"));
    EXPECT_TRUE(menu.contains("Button Macro 1"));
    const QByteArray pictures = readAll(QStringLiteral("pictures.xml"));
    EXPECT_TRUE(pictures.contains("lib.ilb")) << pictures.toStdString();
    const QByteArray tools = readAll(QStringLiteral("tools.xml"));
    EXPECT_TRUE(tools.contains("Old tools")) << tools.toStdString();
    EXPECT_TRUE(tools.contains("ID_MNP_Old tools_"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("notes.xml"))));
}

} // namespace
