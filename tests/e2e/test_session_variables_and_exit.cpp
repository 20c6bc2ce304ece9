// The program run end to end on two things a user does at the command line: taking
// back the change of a CAD-library registry variable (U) and closing the
// drawing before quitting, which must end the program cleanly.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class SessionRun : public ProgramRun
{
};

// OSMODE and LWDEFAULT are set at the command line and U takes the changes back;
// LISP reads the values before and after and TEXT writes them into the saved drawing.
TEST_F(SessionRun, UndoOfRegistryVariablesAtTheCommandLine)
{
    const QString saved = path(QStringLiteral("registry.dxf"));
    const QString read = QStringLiteral(
        "(setq %1 (strcat (itoa (getvar \"OSMODE\")) \",\" (itoa (getvar \"LWDEFAULT\"))))");
    writeScript(QStringLiteral("registry.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("OSMODE"),
                 QStringLiteral("1"), QStringLiteral("LWDEFAULT"), QStringLiteral("25"),
                 QStringLiteral("OSMODE"), QStringLiteral("37"), QStringLiteral("LWDEFAULT"),
                 QStringLiteral("50"), QStringLiteral("U"), QStringLiteral("U"),
                 QStringLiteral("U"), read.arg(QStringLiteral("b")),
                 QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" b)"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("registry.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved), {{"text:1,25", {0, 0, 1}}});
}

// Two U take back OSMODE and PICKBOX; REDO right after gives back the last one taken
// back (PICKBOX) and leaves the other as U restored it.
TEST_F(SessionRun, RedoOfRegistryVariablesAfterUndo)
{
    const QString saved = path(QStringLiteral("registry-redo.dxf"));
    writeScript(
        QStringLiteral("registry-redo.scr"),
        {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("PICKBOX"),
         QStringLiteral("3"), QStringLiteral("OSMODE"), QStringLiteral("1"),
         QStringLiteral("PICKBOX"), QStringLiteral("7"), QStringLiteral("OSMODE"),
         QStringLiteral("37"), QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("REDO"),
         QStringLiteral(
             "(setq r (strcat (itoa (getvar \"PICKBOX\")) \",\" (itoa (getvar \"OSMODE\"))))"),
         QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" r)"), QStringLiteral("_SAVEAS"),
         saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("registry-redo.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved), {{"text:7,1", {0, 0, 1}}});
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
