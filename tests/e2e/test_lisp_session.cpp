// LISP end to end: expressions typed in a script are evaluated by the document's
// engine, a function defined as C:NAME becomes a command, and (command ...) draws
// through the same road as typed input.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class LispSession : public ProgramRun
{
};

TEST_F(LispSession, ExpressionsDefinedCommandsAndCommandCallsDraw)
{
    const QString saved = path(QStringLiteral("lisp.dxf"));
    writeScript(QStringLiteral("lisp.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq a (+ 1 2))"),
                 QStringLiteral("(defun c:box () (command \"LINE\" \"0,0\" \"4,0\" \"4,4\" \"\") "
                                "(princ))"),
                 QStringLiteral("BOX"), QStringLiteral("(command \"CIRCLE\" \"5,5\" a)"),
                 QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" (itoa (* a 2)))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("lisp.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 4, 0}},
                                        {"line", {4, 0, 4, 4}},
                                        {"circle", {5, 5, 3}},
                                        {"text:6", {0, 0, 1}}});
}

TEST_F(LispSession, ABrokenExpressionLeavesTheScriptRunning)
{
    // The error is reported and the next lines still run.
    const QString saved = path(QStringLiteral("after-error.dxf"));
    writeScript(QStringLiteral("broken.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("(car 1)"),
                 QStringLiteral("(nosuchfunction)"), QStringLiteral("CIRCLE"),
                 QStringLiteral("1,1"), QStringLiteral("2"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("broken.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {1, 1, 2}}});
}

} // namespace
