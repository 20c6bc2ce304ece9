// The main road end to end: the program runs a script given with -b in its first
// document, headless, and the drawing it saves is read back by the CAD library with
// the entities the script drew.

#include "E2eSession.h"

#include <Tq/CTqUtils.h>

using namespace e2etest;

namespace
{

class FirstSession : public ProgramRun
{
};

TEST_F(FirstSession, ScriptDrawsSavesAsDxfAndQuits)
{
    const QString saved = path(QStringLiteral("first session.dxf"));
    // FILEDIA typed alone shows and sets the variable, so SAVEAS asks at the
    // command line; the blank line ends LINE.
    writeScript(QStringLiteral("draw.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QStringLiteral("10,5"), QString(),
                 QStringLiteral("CIRCLE"), QStringLiteral("5,5"), QStringLiteral("3"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("draw.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"line", {0, 0, 10, 0}}, {"line", {10, 0, 10, 5}}, {"circle", {5, 5, 3}}});
}

TEST_F(FirstSession, RedoBringsBackWhatUndidTheLastCommand)
{
    // Every prompt on the way (U's own among them) leaves the redo list alone.
    const QString saved = path(QStringLiteral("redone.dxf"));
    writeScript(QStringLiteral("redo.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QString(), QStringLiteral("CIRCLE"),
                 QStringLiteral("5,5"), QStringLiteral("3"), QStringLiteral("U"),
                 QStringLiteral("U"), QStringLiteral("REDO"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("redo.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
}

TEST(ShippedFonts, TheAlternateShapeFontLiesInTheFontFolderBesideTheProgram)
{
    // FONTALT's default names it: a drawing's missing shape font (the standard
    // style's "txt" of every new drawing) falls back to it without a question.
    const QString font = QFileInfo(QStringLiteral(VIREOQT_EXECUTABLE)).absolutePath() +
                         QStringLiteral("/../Fonts/simplex.shx");
    EXPECT_EQ(CTqUtils::ValidateFontType(1, CTqString(font)), CTqUtils::ErrorType::kOk)
        << font.toStdString();
}

TEST_F(FirstSession, ScriptRunsInTheDrawingGivenAndKeepsItsEntities)
{
    // A drawing made by a first run is opened by a second one, which adds to it.
    const QString first = path(QStringLiteral("start.dxf"));
    const QString second = path(QStringLiteral("more.dxf"));
    writeScript(QStringLiteral("make.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("PLINE"),
                 QStringLiteral("0,0"), QStringLiteral("4,0"), QStringLiteral("4,4"), QString(),
                 QStringLiteral("_SAVEAS"), first, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("make.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(first)) << output();

    writeScript(QStringLiteral("add.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"),
                 QStringLiteral("1,1"), QStringLiteral("D"), QStringLiteral("4"),
                 QStringLiteral("_SAVEAS"), second, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("add.scr")), first})) << output();
    ASSERT_TRUE(QFileInfo::exists(second)) << output();

    Reader reader;
    expectShapes(reader.shapes(second), {{"polyline", {3}}, {"circle", {1, 1, 2}}});
    // The drawing the second run opened is left as it was.
    expectShapes(reader.shapes(first), {{"polyline", {3}}});
}

} // namespace
