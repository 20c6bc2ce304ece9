// The commands of the command module beyond drawing, run by a script in the program
// itself: erase and undelete, undo, statistics, zoom to fit, the drawing check and an
// attached picture; the saved drawing holds what they left.

#include "E2eSession.h"

#include <cmath>

using namespace e2etest;

namespace
{

class MoreCommands : public ProgramRun
{
protected:
    // The DXF lines of a saved drawing, trimmed.
    QStringList savedLines(const QString& name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    }
    // The value of a header variable ("$USERR1") as a number; NaN when missing.
    double headerNumber(const QString& name, const char* variable) const
    {
        const QStringList lines = savedLines(name);
        for (int i = 0; i + 2 < lines.size(); ++i)
            if (lines[i] == QLatin1String(variable))
                return lines[i + 2].toDouble();
        return std::nan("");
    }
    // The view height (group 40) of the active viewport record; NaN when missing.
    double activeViewHeight(const QString& name) const
    {
        const QStringList lines = savedLines(name);
        int i = 0;
        while (i + 1 < lines.size() && !(lines[i] == QLatin1String("2") &&
                                         lines[i + 1].compare(QLatin1String("*Active"),
                                                              Qt::CaseInsensitive) == 0))
            i += 1;
        for (i += 2; i + 1 < lines.size() && lines[i] != QLatin1String("0"); i += 2)
            if (lines[i] == QLatin1String("40"))
                return lines[i + 1].toDouble();
        return std::nan("");
    }
};

// VIEWSIZE is the height of the view on the screen: ZOOM E shows a 100-unit line across
// the window, 2X halves the height, and the saved drawing opens in the last view.
TEST_F(MoreCommands, TheViewSizeFollowsTheShownView)
{
    writeScript(QStringLiteral("view.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("100,0"), QString(), QStringLiteral("ZOOM"),
                 QStringLiteral("E"), QStringLiteral("(setvar \"USERR1\" (getvar \"VIEWSIZE\"))"),
                 QStringLiteral("ZOOM"), QStringLiteral("2X"),
                 QStringLiteral("(setvar \"USERR2\" (getvar \"VIEWSIZE\"))"),
                 QStringLiteral("_SAVEAS"), path(QStringLiteral("view.dxf")), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("view.scr"))})) << output();
    const double extents = headerNumber(QStringLiteral("view.dxf"), "$USERR1");
    const double zoomed = headerNumber(QStringLiteral("view.dxf"), "$USERR2");
    // The whole line is across the window: the height is more than a sliver of it and
    // nothing like the default 9.
    EXPECT_GT(extents, 20.0);
    EXPECT_LT(extents, 110.0);
    EXPECT_NEAR(zoomed, extents / 2.0, 1e-9);
    EXPECT_NEAR(activeViewHeight(QStringLiteral("view.dxf")), zoomed, 1e-6);
}

// A save under a name of a kind this build cannot write says which kind was asked for
// and where the DXF went.
TEST_F(MoreCommands, SavingUnderAnotherKindsNameNamesThatKind)
{
    writeScript(QStringLiteral("dwf.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QString(),
                 QStringLiteral("_SAVEAS"), path(QStringLiteral("sheet.dwf")),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("dwf.scr"))})) << output();
    const std::string said = output();
    EXPECT_NE(said.find("DWF files cannot be written by this build; the drawing is saved as "
                        "DXF in " +
                        path(QStringLiteral("sheet.dxf")).toStdString()),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("DWG files"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("sheet.dwf"))));
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("sheet.dxf"))), {{"line", {0, 0, 10, 0}}});
}

// The commands the MODEL/SHEET button sends work from a script as well: on a sheet
// with one floating viewport MODELMODE works through it (CVPORT 2) and SHEETMODE goes
// back to the paper (CVPORT 1); in the model layout neither changes anything.
TEST_F(MoreCommands, ModelModeAndSheetModeRunFromAScript)
{
    const QString drawing = path(QStringLiteral("sheet.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_INTERCHANGE_READER).section(QLatin1Char('/'), 0, -2) +
                                QStringLiteral("/fixtures/layouts.dxf"),
                            drawing));
    const QString saved = path(QStringLiteral("sheet saved.dxf"));
    const auto keep = [](const char* variable)
    { return QStringLiteral("(setvar \"%1\" (getvar \"CVPORT\"))").arg(QLatin1String(variable)); };
    writeScript(QStringLiteral("modes.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("._MODELMODE"),
                 keep("USERI1"), QStringLiteral("(setvar \"CTAB\" \"Layout1\")"),
                 QStringLiteral("._MODELMODE"), keep("USERI2"), QStringLiteral("._SHEETMODE"),
                 keep("USERI3"), QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("modes.scr")), drawing})) << output();
    EXPECT_EQ(output().find("Unrecognized command"), std::string::npos) << output();
    EXPECT_EQ(headerNumber(QStringLiteral("sheet saved.dxf"), "$USERI1"), 2.0) << output();
    EXPECT_EQ(headerNumber(QStringLiteral("sheet saved.dxf"), "$USERI2"), 2.0) << output();
    EXPECT_EQ(headerNumber(QStringLiteral("sheet saved.dxf"), "$USERI3"), 1.0) << output();
}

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

// Commands that select take the pick-first set (PICKFIRST 1) without asking: the
// script's next lines answer what follows the selection.
TEST_F(MoreCommands, SelectingCommandsTakeThePickFirstSet)
{
    struct Case
    {
        const char* name;
        QStringList lines;
        std::vector<Shape> shapes;
    } cases[] = {
        {"erase", {QStringLiteral("ERASE")}, {}},
        {"move",
         {QStringLiteral("MOVE"), QStringLiteral("0,0"), QStringLiteral("0,5")},
         {{"line", {0, 5, 10, 5}}}},
        {"copy",
         {QStringLiteral("COPY"), QStringLiteral("0,0"), QStringLiteral("0,5")},
         {{"line", {0, 0, 10, 0}}, {"line", {0, 5, 10, 5}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString saved = path(QStringLiteral("%1.dxf").arg(QLatin1String(c.name)));
        writeScript(QStringLiteral("pickfirst.scr"),
                    QStringList{QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                QStringLiteral("LINE"), QStringLiteral("0,0"),
                                QStringLiteral("10,0"), QString(),
                                QStringLiteral("(sssetfirst nil (ssget \"_X\"))")} +
                        c.lines + QStringList{QStringLiteral("_SAVEAS"), saved});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("pickfirst.scr"))})) << output();
        Reader reader;
        expectShapes(reader.shapes(saved), c.shapes);
    }
}

// A program written for other CAD programs wraps its work in UNDO BEgin ... End, so
// that one U takes all of it back: commands and entity lists made between them alike.
// Back undoes to the last Mark.
TEST_F(MoreCommands, ProgramsUndoTheirWorkAsOneStep)
{
    const QString saved = path(QStringLiteral("grouped.dxf"));
    writeScript(
        QStringLiteral("grouped.scr"),
        {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
         QStringLiteral("0,0"), QStringLiteral("10,0"), QString(),
         QStringLiteral("(progn (command \"_.UNDO\" \"_BEGIN\") "
                        "(entmake '((0 . \"LINE\") (10 0.0 5.0 0.0) (11 10.0 5.0 0.0))) "
                        "(command \"_.CIRCLE\" \"5,5\" \"2\") "
                        "(entmake '((0 . \"CIRCLE\") (10 1.0 1.0 0.0) (40 . 1.0))) "
                        "(command \"_.UNDO\" \"_END\") (princ))"),
         QStringLiteral("_U"), QStringLiteral("(command \"_.UNDO\" \"_MARK\")"),
         QStringLiteral("CIRCLE"), QStringLiteral("20,0"), QStringLiteral("1"),
         QStringLiteral("(command \"_.LINE\" \"20,0\" \"30,0\" \"\")"),
         QStringLiteral("UNDO"), QStringLiteral("B"), QStringLiteral("_SAVEAS"), saved,
         QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("grouped.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
}

// Programs name the erase command ERASE with "_" (and "."), as in other CAD programs; it
// is the same command as DELETE, so UNDELETE still brings its objects back.
TEST_F(MoreCommands, TheEraseCommandAnswersToItsGlobalName)
{
    const QString saved = path(QStringLiteral("erase names.dxf"));
    writeScript(QStringLiteral("erase names.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("10,0"), QString(),
                 QStringLiteral("CIRCLE"), QStringLiteral("5,5"), QStringLiteral("3"),
                 QStringLiteral("(command \"_.ERASE\" (ssget \"_X\" '((0 . \"CIRCLE\"))) \"\")"),
                 QStringLiteral("(setvar \"USERI1\" (sslength (ssget \"_X\")))"),
                 QStringLiteral("UNDELETE"),
                 QStringLiteral("(setvar \"USERI2\" (sslength (ssget \"_X\")))"),
                 QStringLiteral("(command \"_ERASE\" (entlast) \"\")"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("erase names.scr"))})) << output();
    EXPECT_FALSE(QString::fromStdString(output()).contains(QLatin1String("Unrecognized command")))
        << output();
    EXPECT_EQ(headerNumber(QStringLiteral("erase names.dxf"), "$USERI1"), 1.0);
    EXPECT_EQ(headerNumber(QStringLiteral("erase names.dxf"), "$USERI2"), 2.0);
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
}

// LAYER from a program, and -LAYER from a script, make layers, colour them, make them
// current and freeze them; what is drawn next goes on the current layer.
TEST_F(MoreCommands, LayersAreMadeColouredAndSwitchedByCommand)
{
    const QString saved = path(QStringLiteral("layers.dxf"));
    writeScript(QStringLiteral("layers.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(command \"layer\" \"m\" \"walls\" \"\")"),
                 QStringLiteral("(command \"_.-LAYER\" \"_C\" \"red\" \"\" \"\")"),
                 QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("10,0"), QString(),
                 QStringLiteral("-LAYER"), QStringLiteral("N"), QStringLiteral("doors,windows"),
                 QStringLiteral("C"), QStringLiteral("5"), QStringLiteral("doors,windows"),
                 QStringLiteral("F"), QStringLiteral("win*"), QString(),
                 QStringLiteral("(setvar \"USERS1\" (getvar \"CLAYER\"))"),
                 QStringLiteral("(setvar \"USERI1\" (cdr (assoc 62 (tblsearch \"LAYER\" \"walls\"))))"),
                 QStringLiteral("(setvar \"USERI2\" (cdr (assoc 70 (tblsearch \"LAYER\" \"windows\"))))"),
                 QStringLiteral("(setvar \"USERI3\" (cdr (assoc 62 (tblsearch \"LAYER\" \"doors\"))))"),
                 QStringLiteral("(setvar \"USERI4\" (if (= (cdr (assoc 8 (entget (entlast)))) \"walls\") 1 0))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("layers.scr"))})) << output();
    const QStringList lines = savedLines(QStringLiteral("layers.dxf"));
    const qsizetype users1 = lines.indexOf(QStringLiteral("$USERS1"));
    ASSERT_GE(users1, 0);
    EXPECT_EQ(lines.value(users1 + 2), QStringLiteral("walls"));
    EXPECT_EQ(headerNumber(QStringLiteral("layers.dxf"), "$USERI1"), 1.0);
    EXPECT_EQ(int(headerNumber(QStringLiteral("layers.dxf"), "$USERI2")) & 1, 1);
    EXPECT_EQ(headerNumber(QStringLiteral("layers.dxf"), "$USERI3"), 5.0);
    EXPECT_EQ(headerNumber(QStringLiteral("layers.dxf"), "$USERI4"), 1.0);
}

} // namespace

// A character typed as its escape (\U+2713) is the character at once, wherever a text
// is made or changed: TEXT, TEXTEDIT, entmake and entmod through LISP; the saved drawing
// holds the same characters.
TEST_F(MoreCommands, CharacterEscapesTypedInATextAreItsCharacters)
{
    const QString saved = path(QStringLiteral("escapes.dxf"));
    const QString values = path(QStringLiteral("values.txt"));
    const QString lengthOfLast = QStringLiteral("(strlen (cdr (assoc 1 (entget (entlast)))))");
    writeScript(
        QStringLiteral("escapes.scr"),
        {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("TEXT"),
         QStringLiteral("0,0"), QStringLiteral("2"), QStringLiteral("0"),
         QStringLiteral("\\U+2713"),
         QStringLiteral("(setq typed (ascii (cdr (assoc 1 (entget (entlast))))))"),
         QStringLiteral("TEXT"), QStringLiteral("0,10"), QStringLiteral("2"), QStringLiteral("0"),
         QStringLiteral("Old"), QStringLiteral("TEXTEDIT"), QStringLiteral("0.5,10.5"),
         QStringLiteral("a\\U+00E9"), QStringLiteral("(setq edited %1)").arg(lengthOfLast),
         QStringLiteral("(entmake '((0 . \"TEXT\") (10 0.0 20.0 0.0) (40 . 2.0) "
                        "(1 . \"\\\\U+2713 ok\")))"),
         QStringLiteral("(setq made %1)").arg(lengthOfLast),
         QStringLiteral("(setq e (entget (entlast)))"),
         QStringLiteral("(entmod (subst '(1 . \"x\\\\U+00B0\") (assoc 1 e) e))"),
         QStringLiteral("(setq changed %1)").arg(lengthOfLast),
         QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(values),
         QStringLiteral("(prin1 (list typed edited made changed) out)"),
         QStringLiteral("(close out)"), QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("escapes.scr"))})) << output();
    QFile file(values);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output();
    EXPECT_EQ(file.readAll().trimmed().toStdString(), "(10003 2 4 2)");

    Reader reader;
    std::vector<std::string> texts;
    for (const Shape& shape : reader.shapes(saved))
        texts.push_back(shape.kind);
    // entmod changed the text entmake made.
    EXPECT_EQ(texts, (std::vector<std::string>{"text:\u2713", "text:a\u00e9", "text:x\u00b0"}));
}

// TEXTEDIT edits multiline texts and attributes too: a pick on an attribute's text
// edits that attribute of the block reference, and objects selected beforehand (as a
// double-click selects them) are edited without a pick.
TEST_F(MoreCommands, TextEditEditsMultilineTextsAndAttributes)
{
    const QString saved = path(QStringLiteral("edited.dxf"));
    writeScript(
        QStringLiteral("edits.scr"),
        {QStringLiteral("FILEDIA"), QStringLiteral("0"),
         QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"TAGGED\") (10 0.0 0.0 0.0) (70 . 2)))"),
         QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 -8.0 0.0) (11 10.0 -8.0 0.0)))"),
         QStringLiteral("(entmake '((0 . \"ENDBLK\")))"),
         QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"TAGGED\") (10 0.0 0.0 0.0) (66 . 1)))"),
         QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"first\") "
                        "(2 . \"A\")))"),
         QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 0.0 -3.0 0.0) (40 . 1.0) (1 . \"second\") "
                        "(2 . \"B\")))"),
         QStringLiteral("(entmake '((0 . \"SEQEND\")))"),
         QStringLiteral("(entmake '((0 . \"MTEXT\") (10 0.0 20.0 0.0) (40 . 1.0) (1 . \"old note\")))"),
         QStringLiteral("TEXTEDIT"), QStringLiteral("0.5,-2.5"), QStringLiteral("changed"),
         QStringLiteral("(sssetfirst nil (ssget \"_X\" '((0 . \"MTEXT\"))))"),
         QStringLiteral("TEXTEDIT"), QStringLiteral("new note"),
         QStringLiteral("(setq a1 (entnext (ssname (ssget \"_X\" '((0 . \"INSERT\"))) 0)))"),
         QStringLiteral("(princ (strcat \"\\nATTRIBS=\" (cdr (assoc 1 (entget a1))) \",\" "
                        "(cdr (assoc 1 (entget (entnext a1))))))"),
         QStringLiteral("(princ (strcat \"\\nNOTE=\" (cdr (assoc 1 (entget (ssname (ssget \"_X\" "
                        "'((0 . \"MTEXT\"))) 0))))))"),
         QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("edits.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    const QString shown = QString::fromStdString(output());
    for (const char* answer : {"\nATTRIBS=first,changed", "\nNOTE=new note"})
        EXPECT_TRUE(shown.contains(QLatin1String(answer))) << answer << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("The object is not a text."))) << shown.toStdString();
}
