// Selections in a batch run as a script meets them: crossing windows, crossing
// polygons and fences judged against the curves themselves (arcs, not their chords;
// a curve around the window is not crossed), a filled solid by its area; objects on a
// locked layer left out of what ERASE selects and refused to entdel and entmod; ALL
// taking layers that are off; a window at the command prompt that catches nothing is no
// failure.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class SelectionCrossingsAndLockedLayers : public ProgramRun
{
protected:
    // The value printed after "\nTAG=" on a line of its own, or "missing".
    static QString printed(const QString& shown, const QString& tag)
    {
        const QString start = QStringLiteral("\n") + tag + QStringLiteral("=");
        const qsizetype at = shown.lastIndexOf(start);
        if (at < 0)
            return QStringLiteral("missing");
        const qsizetype from = at + start.size();
        const qsizetype end = shown.indexOf(QLatin1Char('\n'), from);
        return shown.mid(from, end < 0 ? -1 : end - from).trimmed().remove(QLatin1Char('"'));
    }
};

TEST_F(SelectionCrossingsAndLockedLayers, CrossingsAndFencesJudgeTheCurveItself)
{
    const QStringList drawing{
        QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 10.0)))"),
        QStringLiteral(
            "(entmake '((0 . \"ELLIPSE\") (100 . \"AcDbEntity\") (100 . \"AcDbEllipse\") "
            "(10 100.0 0.0 0.0) (11 20.0 0.0 0.0) (40 . 0.5) (41 . 0.0) "
            "(42 . 6.283185307179586)))"),
        QStringLiteral("(entmake '((0 . \"ARC\") (10 200.0 0.0 0.0) (40 . 10.0) (50 . 0.0) "
                       "(51 . 180.0)))"),
        // A half circle from (300,0) to (310,0) through (305,-5).
        QStringLiteral("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") "
                       "(100 . \"AcDbPolyline\") (90 . 2) (70 . 0) (10 300.0 0.0) (42 . 1.0) "
                       "(10 310.0 0.0)))"),
        // A closed border with a short line inside it.
        QStringLiteral("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") "
                       "(100 . \"AcDbPolyline\") (90 . 4) (70 . 1) (10 400.0 -10.0) "
                       "(10 440.0 -10.0) (10 440.0 10.0) (10 400.0 10.0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 418.0 0.0 0.0) (11 422.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"SOLID\") (10 500.0 0.0 0.0) (11 510.0 0.0 0.0) "
                       "(12 500.0 10.0 0.0) (13 510.0 10.0 0.0)))"),
        QStringLiteral("(defun kinds (s / i out) (setq i 0 out \"\") (if s (repeat (sslength s) "
                       "(setq out (strcat out (cdr (assoc 0 (entget (ssname s i)))) \" \") "
                       "i (1+ i)))) (if (= out \"\") \"none\" out))"),
    };
    const struct
    {
        const char* tag;
        const char* selection;
        const char* kinds;
    } cases[] = {
        {"CIRCLE-CROSSING-INSIDE", "\"_C\" '(1 1) '(2 2)", "none"},
        {"CIRCLE-CPOLYGON-INSIDE", "\"_CP\" '((-1 -1) (1 -1) (1 1) (-1 1))", "none"},
        {"CIRCLE-FENCE-INSIDE", "\"_F\" '((-1 0) (1 0))", "none"},
        {"CIRCLE-CROSSING-EDGE", "\"_C\" '(11 1) '(9 -1)", "CIRCLE"},
        {"CIRCLE-FENCE-EDGE", "\"_F\" '((5 0) (15 0))", "CIRCLE"},
        {"ELLIPSE-CROSSING-INSIDE", "\"_C\" '(99 -1) '(101 1)", "none"},
        {"ELLIPSE-FENCE-INSIDE", "\"_F\" '((95 0) (105 0))", "none"},
        {"ARC-CROSSING-HALF-DISC", "\"_C\" '(199 1) '(201 3)", "none"},
        {"ARC-FENCE-CHORD", "\"_F\" '((195 -1) (195 1))", "none"},
        {"ARC-FENCE-ARC", "\"_F\" '((195 5) (195 10))", "ARC"},
        {"BULGE-FENCE-CHORD", "\"_F\" '((302 -1) (302 1))", "none"},
        {"BULGE-FENCE-ARC", "\"_F\" '((305 -6) (305 -4))", "LWPOLYLINE"},
        {"BORDER-CROSSING-AROUND-LINE", "\"_C\" '(423 1) '(417 -1)", "LINE"},
        {"SOLID-CROSSING-INSIDE", "\"_C\" '(504 4) '(506 6)", "SOLID"},
        {"SOLID-FENCE-INSIDE", "\"_F\" '((504 5) (506 5))", "SOLID"},
    };
    QStringList script = drawing;
    for (const auto& c : cases)
        script << QStringLiteral("(princ (strcat \"\\n%1=\" (kinds (ssget %2)) \"\\n\"))")
                      .arg(QLatin1String(c.tag), QLatin1String(c.selection));
    script << QStringLiteral("QUIT") << QStringLiteral("N");
    writeScript(QStringLiteral("crossings.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("crossings.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    for (const auto& c : cases)
        EXPECT_EQ(printed(shown, QLatin1String(c.tag)), QLatin1String(c.kinds))
            << c.tag << "\n"
            << shown.toStdString();
}

// A line on a locked layer stays through ERASE by a pick and by ALL, through entdel
// and entmod; the line on an unlocked layer beside it goes.
TEST_F(SelectionCrossingsAndLockedLayers, ObjectsOnALockedLayerAreNotChanged)
{
    const QString saved = path(QStringLiteral("locked.dxf"));
    const QStringList script{
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        QStringLiteral("-LAYER"),
        QStringLiteral("M"),
        QStringLiteral("L1"),
        QString(),
        QStringLiteral("LINE"),
        QStringLiteral("0,0"),
        QStringLiteral("100,0"),
        QString(),
        QStringLiteral("(setq locked (entlast))"),
        QStringLiteral("-LAYER"),
        QStringLiteral("S"),
        QStringLiteral("0"),
        QStringLiteral("LO"),
        QStringLiteral("L1"),
        QString(),
        QStringLiteral("ERASE"),
        QStringLiteral("50,0"),
        QString(),
        QStringLiteral(
            "(princ (strcat \"\\nENTDEL=\" (if (entdel locked) \"done\" \"refused\") \"\\n\"))"),
        QStringLiteral(
            "(princ (strcat \"\\nENTMOD=\" (if (entmod (subst '(10 5.0 5.0 0.0) "
            "(assoc 10 (entget locked)) (entget locked))) \"done\" \"refused\") \"\\n\"))"),
        QStringLiteral("LINE"),
        QStringLiteral("0,20"),
        QStringLiteral("100,20"),
        QString(),
        QStringLiteral("ERASE"),
        QStringLiteral("ALL"),
        QString(),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("locked.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("locked.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    const QString shown = QString::fromStdString(output());
    EXPECT_EQ(printed(shown, QStringLiteral("ENTDEL")), QStringLiteral("refused"))
        << shown.toStdString();
    EXPECT_EQ(printed(shown, QStringLiteral("ENTMOD")), QStringLiteral("refused"))
        << shown.toStdString();
    // The pick and ALL each found the locked line and said why it was left out.
    EXPECT_EQ(shown.count(QStringLiteral("\n1 was on a locked layer.")), 2) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n2 found, 1 total"))) << shown.toStdString();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 100, 0}}});
}

// ALL takes what is on layers that are off, as (ssget "_A") does, and leaves frozen layers
// alone; a changing command, given either, still leaves the locked layer's object where it
// is and says so.
TEST_F(SelectionCrossingsAndLockedLayers, AllTakesLayersThatAreOffButNotFrozenOnes)
{
    const QString saved = path(QStringLiteral("all.dxf"));
    QStringList script{QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("-LAYER")};
    for (const char* layer : {"Hidden", "Cold", "Locked"})
        script << QStringLiteral("N") << QLatin1String(layer);
    script << QString();
    const struct
    {
        const char* layer;
        int y;
    } lines[] = {{"Hidden", 0}, {"Cold", 10}, {"Locked", 20}, {"0", 30}};
    for (const auto& line : lines)
        script << QStringLiteral("(entmake '((0 . \"LINE\") (8 . \"%1\") (10 0.0 %2.0 0.0) "
                                 "(11 10.0 %2.0 0.0)))")
                      .arg(QLatin1String(line.layer))
                      .arg(line.y);
    script << QStringLiteral("-LAYER") << QStringLiteral("OFF") << QStringLiteral("Hidden")
           << QStringLiteral("F") << QStringLiteral("Cold") << QStringLiteral("LO")
           << QStringLiteral("Locked") << QString()
           << QStringLiteral("(princ (strcat \"\\nALL=\" (itoa (sslength (ssget \"_A\"))) "
                             "\"\\nX=\" (itoa (sslength (ssget \"_X\"))) \"\\n\"))")
           << QStringLiteral("MOVE") << QStringLiteral("ALL") << QString() << QStringLiteral("0,0")
           << QStringLiteral("0,100")
           << QStringLiteral("(command \"_.MOVE\" (ssget \"_A\") \"\" \"0,0\" \"0,100\")")
           << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
    writeScript(QStringLiteral("all.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("all.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    const QString shown = QString::fromStdString(output());
    EXPECT_EQ(printed(shown, QStringLiteral("ALL")), QStringLiteral("3")) << shown.toStdString();
    EXPECT_EQ(printed(shown, QStringLiteral("X")), QStringLiteral("4")) << shown.toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("\n3 found, 2 total\n1 was on a locked layer.")), 2)
        << shown.toStdString();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 200, 10, 200}},
                                        {"line", {0, 10, 10, 10}},
                                        {"line", {0, 20, 10, 20}},
                                        {"line", {0, 230, 10, 230}}});
}

// The clicks at the command prompt reach the program as its prompt-click command: one
// in empty space and the opposite corner of a window that catches nothing.
TEST_F(SelectionCrossingsAndLockedLayers, AnEmptyWindowAtTheCommandPromptIsNoFailure)
{
    const QStringList script{
        QStringLiteral("LINE"),
        QStringLiteral("0,0"),
        QStringLiteral("10,0"),
        QString(),
        QStringLiteral("MAINSELECT"),
        QStringLiteral("50,50"),
        QStringLiteral("60,60"),
        QStringLiteral(
            "(princ (strcat \"\\nAFTER=\" (itoa (logand 1 (getvar \"CMDACTIVE\"))) \"\\n\"))"),
        QStringLiteral("QUIT"),
        QStringLiteral("N"),
    };
    writeScript(QStringLiteral("window.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("window.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    EXPECT_FALSE(shown.contains(QStringLiteral("The command failed."))) << shown.toStdString();
    EXPECT_EQ(printed(shown, QStringLiteral("AFTER")), QStringLiteral("0")) << shown.toStdString();
}

} // namespace
