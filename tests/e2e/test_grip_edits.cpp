// Grips as a script reaches them (the pick-first set, then "._SNAPGRIP"): an arc's end
// grip reshapes it through its other grips; a grip the shape cannot take there says so
// in words and leaves no undo step, so that UNDO takes back the last real change.

#include "E2eSession.h"

using namespace e2etest;

TEST_F(ProgramRun, ARefusedGripSaysSoAndLeavesNoUndoStep)
{
    writeScript(QStringLiteral("grips.scr"),
                {QStringLiteral("ARC"), QStringLiteral("1,0"), QStringLiteral("0,1"), QStringLiteral("-1,0"),
                 // The middle grip pulled onto the line of the ends: refused.
                 QStringLiteral("(sssetfirst nil (ssget \"_L\"))"), QStringLiteral("._SNAPGRIP"),
                 QStringLiteral("0,1"), QStringLiteral("0,0"),
                 // The start grip pulled out: the arc through (2,0), (0,1) and (-1,0).
                 QStringLiteral("(sssetfirst nil (ssget \"_L\"))"), QStringLiteral("._SNAPGRIP"),
                 QStringLiteral("1,0"), QStringLiteral("2,0"),
                 QStringLiteral("(princ (strcat \"\\nCENTER=\" (vl-princ-to-string (cdr (assoc 10 (entget (entlast)))))))"),
                 QStringLiteral("UNDO"), QStringLiteral("1"), QStringLiteral("UNDO"), QStringLiteral("1"),
                 QStringLiteral("QUIT"), QStringLiteral("_Y")});
    run({QStringLiteral("-b"), path(QStringLiteral("grips.scr"))});
    const QString shown = QString::fromStdString(output());
    EXPECT_TRUE(shown.contains(QStringLiteral("\nThe object cannot take its grip there.")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("OdDb"))) << "no class is named";
    EXPECT_TRUE(shown.contains(QStringLiteral("CENTER=(0.5 -0.5 0.0)"))) << shown.toStdString();
    const int grip = shown.indexOf(QStringLiteral("Undo SNAPGRIP"));
    const int arc = shown.indexOf(QStringLiteral("Undo ARC"));
    EXPECT_GE(grip, 0) << shown.toStdString();
    EXPECT_GT(arc, grip) << "the second UNDO takes back the arc: the refusal left no step";
    EXPECT_EQ(shown.count(QStringLiteral("Undo SNAPGRIP")), 1);
}
