// The commands of the command module beyond drawing, run by a script in the program
// itself: erase and undelete, undo, statistics, zoom to fit, the drawing check and an
// attached picture; the saved drawing holds what they left.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class MoreCommands : public ProgramRun
{
};

TEST_F(MoreCommands, ScriptOfTheModuleCommandsLeavesTheExpectedDrawing)
{
    const QString saved = path(QStringLiteral("more commands.dxf"));
    const QString picture = path(QStringLiteral("site.png"));
    writePicture(QStringLiteral("site.png"), Qt::darkBlue);
    // ERASE takes the circle (picked on its edge) and UNDELETE brings it back; U takes
    // back the second line; STATISTICS, ZOOM _FIT and _CHECK change nothing saved.
    writeScript(QStringLiteral("more.scr"), {QStringLiteral("FILEDIA"),
                                             QStringLiteral("0"),
                                             QStringLiteral("LINE"),
                                             QStringLiteral("0,0"),
                                             QStringLiteral("10,0"),
                                             QString(),
                                             QStringLiteral("CIRCLE"),
                                             QStringLiteral("5,5"),
                                             QStringLiteral("3"),
                                             QStringLiteral("ERASE"),
                                             QStringLiteral("8,5"),
                                             QString(),
                                             QStringLiteral("UNDELETE"),
                                             QStringLiteral("LINE"),
                                             QStringLiteral("20,0"),
                                             QStringLiteral("30,0"),
                                             QString(),
                                             QStringLiteral("U"),
                                             QStringLiteral("STATISTICS"),
                                             QStringLiteral("Counters"),
                                             QStringLiteral("Show"),
                                             QStringLiteral("ZOOM"),
                                             QStringLiteral("_FIT"),
                                             QStringLiteral("_CHECK"),
                                             QStringLiteral("Y"),
                                             QStringLiteral("_EDITIMAGE"),
                                             QStringLiteral("_Attach"),
                                             picture,
                                             QStringLiteral("40,0"),
                                             QStringLiteral("8"),
                                             QStringLiteral("0"),
                                             QStringLiteral("_SAVEAS"),
                                             saved,
                                             QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("more.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"line", {0, 0, 10, 0}}, {"circle", {5, 5, 3}}, {"image", {40, 0, 8, 0, 0, 4}}});
}

// The midpoint and centre snaps take the curve under the point: "mid" at any point of a
// line gives its middle, "cen" at a point of a circle's edge its centre.
TEST_F(MoreCommands, MidpointAndCentreSnapsTakeTheCurveUnderThePoint)
{
    const QString saved = path(QStringLiteral("snapped.dxf"));
    writeScript(QStringLiteral("snaps.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QString(), QStringLiteral("CIRCLE"),
                 QStringLiteral("20,0"), QStringLiteral("3"), QStringLiteral("LINE"),
                 QStringLiteral("mid"), QStringLiteral("2,0"), QStringLiteral("cen"),
                 QStringLiteral("20,3"), QString(), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    const bool ended = run({QStringLiteral("-b"), path(QStringLiteral("snaps.scr"))});
    const std::string said = output();
    ASSERT_TRUE(ended) << said;
    EXPECT_EQ(said.find("No Midpoint found"), std::string::npos) << said;
    EXPECT_EQ(said.find("No Center point found"), std::string::npos) << said;

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"line", {0, 0, 10, 0}}, {"circle", {20, 0, 3}}, {"line", {5, 0, 20, 0}}});
}

// EXPLODE turns an attached picture into the lines of its frame; a circle does not break
// up and stays.
TEST_F(MoreCommands, ExplodingAPictureLeavesItsFrameAndKeepsACircle)
{
    const QString saved = path(QStringLiteral("exploded.dxf"));
    const QString picture = path(QStringLiteral("site.png"));
    writePicture(QStringLiteral("site.png"), Qt::darkBlue);
    writeScript(QStringLiteral("explode.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"),
                 QStringLiteral("5,5"), QStringLiteral("3"), QStringLiteral("_EDITIMAGE"),
                 QStringLiteral("_Attach"), picture, QStringLiteral("40,0"), QStringLiteral("8"),
                 QStringLiteral("0"), QStringLiteral("EXPLODE"), QStringLiteral("ALL"), QString(),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("explode.scr"))})) << output();

    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {5, 5, 3}},
                                        {"line", {40, 0, 48, 0}},
                                        {"line", {48, 0, 48, 4}},
                                        {"line", {48, 4, 40, 4}},
                                        {"line", {40, 4, 40, 0}}});
}

// A save leaves nothing to ask about: QUIT right after _SAVEAS ends the program even when
// the drawing's objects were modified (an erase), not only added.
TEST_F(MoreCommands, QuitAfterSavingAnEraseAsksNothing)
{
    const QString saved = path(QStringLiteral("erased.dxf"));
    writeScript(QStringLiteral("erase.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QString(), QStringLiteral("ERASE"),
                 QStringLiteral("5,0"), QString(), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("erase.scr"))})) << output();
    Reader reader;
    EXPECT_TRUE(reader.shapes(saved).empty());
}

// Unsaved work is never dropped without asking: QUIT after drawing in a new drawing asks
// "Save changes", and Y saves under the name given next.
TEST_F(MoreCommands, QuitAfterDrawingAsksToSave)
{
    const QString saved = path(QStringLiteral("kept.dxf"));
    writeScript(QStringLiteral("keep.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QString(), QStringLiteral("QUIT"),
                 QStringLiteral("Y"), saved});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("keep.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
}

} // namespace
