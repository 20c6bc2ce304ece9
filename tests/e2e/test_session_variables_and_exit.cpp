// The program run end to end on two things a user does at the command line: taking
// back the change of a CAD-library registry variable (U, then REDO) and closing the
// drawing before quitting, which must end the program cleanly.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class SessionRun : public ProgramRun
{
};

// PICKBOX, OSMODE and LWDEFAULT are set at the command line, U takes each change
// back and REDO makes the last one taken back again; LISP reads the values at each point and TEXT
// writes them into the saved drawing.
TEST_F(SessionRun, UndoAndRedoOfRegistryVariablesAtTheCommandLine)
{
    const QString saved = path(QStringLiteral("registry.dxf"));
    const QString read = QStringLiteral(
        "(setq %1 (strcat (itoa (getvar \"PICKBOX\")) \",\" (itoa (getvar \"OSMODE\")) \",\" "
        "(itoa (getvar \"LWDEFAULT\"))))");
    writeScript(
        QStringLiteral("registry.scr"),
        {QStringLiteral("FILEDIA"),
         QStringLiteral("0"),
         QStringLiteral("PICKBOX"),
         QStringLiteral("3"),
         QStringLiteral("OSMODE"),
         QStringLiteral("1"),
         QStringLiteral("LWDEFAULT"),
         QStringLiteral("25"),
         QStringLiteral("PICKBOX"),
         QStringLiteral("12"),
         QStringLiteral("OSMODE"),
         QStringLiteral("37"),
         QStringLiteral("LWDEFAULT"),
         QStringLiteral("50"),
         read.arg(QStringLiteral("a")),
         QStringLiteral("U"),
         QStringLiteral("U"),
         QStringLiteral("U"),
         read.arg(QStringLiteral("b")),
         QStringLiteral("REDO"),
         read.arg(QStringLiteral("c")),
         QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" (strcat a \"/\" b \"/\" c))"),
         QStringLiteral("_SAVEAS"),
         saved,
         QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("registry.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved), {{"text:12,37,50/3,1,25/12,1,25", {0, 0, 1}}});
}

// A CLOSE leaves its deferred close in the event queue of the command module; QUIT
// right after must still end the program with code 0 and no crash.
TEST_F(SessionRun, CloseThenQuitEndsTheProgram)
{
    writeScript(QStringLiteral("close.scr"), {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                              QStringLiteral("CLOSE"), QStringLiteral("QUIT")});
    EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("close.scr"))})) << output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << output();
}

} // namespace
