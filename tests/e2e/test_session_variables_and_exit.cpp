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

// One REDO reverses the whole UNDO or U before it, however many commands that took
// back; five circles are drawn, taken back and put back, and the saved drawing tells.
TEST_F(SessionRun, RedoReversesTheWholePrecedingUndo)
{
    struct Case
    {
        const char* name;
        QStringList undoAndRedo;
        size_t circles;
    };
    const QString undo = QStringLiteral("UNDO");
    const QString redo = QStringLiteral("REDO");
    const Case cases[] = {
        {"U", {QStringLiteral("U"), redo}, 5},
        {"UNDO 3", {undo, QStringLiteral("3"), redo}, 5},
        {"UNDO more than there is", {undo, QStringLiteral("10000"), redo}, 5},
        {"UNDO 3 then U, one REDO", {undo, QStringLiteral("3"), QStringLiteral("U"), redo}, 2},
        {"UNDO 3 then U, two REDO", {undo, QStringLiteral("3"), QStringLiteral("U"), redo, redo}, 5},
        {"UNDO 3, REDO, U", {undo, QStringLiteral("3"), redo, QStringLiteral("U")}, 4},
        {"UNDO 2 after a mark, Back, REDO",
         {undo, QStringLiteral("M"), QStringLiteral("CIRCLE"), QStringLiteral("60,0"),
          QStringLiteral("1"), undo, QStringLiteral("B"), redo},
         6},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString saved = path(QStringLiteral("redo%1.dxf").arg(++index));
        QStringList lines{QStringLiteral("FILEDIA"), QStringLiteral("0")};
        for (int x = 0; x < 5; ++x)
            lines << QStringLiteral("CIRCLE") << QStringLiteral("%1,0").arg(x * 10)
                  << QStringLiteral("1");
        lines << c.undoAndRedo << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
        writeScript(QStringLiteral("redo.scr"), lines);
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("redo.scr"))})) << output();
        Reader reader;
        EXPECT_EQ(reader.shapes(saved).size(), c.circles) << output();
    }
}

// CLOSE in a script closes the drawing at once: the drawing that becomes active (the
// last one left open) takes the lines that follow, however many drawings the script
// opened and closed before. The last drawing of all waits, so that OPEN can follow.
TEST_F(SessionRun, CloseInAScriptGoesOnInTheDrawingThatBecomesActive)
{
    const QString a = path(QStringLiteral("a.dxf"));
    const QString b = path(QStringLiteral("b.dxf"));
    const QString named = QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" (getvar \"DWGNAME\"))");
    struct Case
    {
        const char* name;
        QStringList lines;
        // What each drawing holds at the end.
        std::vector<std::pair<const char*, size_t>> shapes;
    };
    QStringList cycles;
    for (int i = 0; i < 40; ++i)
        cycles << QStringLiteral("OPEN") << a << QStringLiteral("CLOSE");
    const Case cases[] = {
        {"a circle saved, then the start drawing names itself",
         {QStringLiteral("OPEN"), a, QStringLiteral("CIRCLE"), QStringLiteral("0,0"),
          QStringLiteral("5"), QStringLiteral("QSAVE"), QStringLiteral("CLOSE"), named,
          QStringLiteral("QSAVE")},
         {{"start.dxf", 1}, {"a.dxf", 1}, {"b.dxf", 0}}},
        {"two drawings opened and closed, then a line",
         {QStringLiteral("OPEN"), a, QStringLiteral("CLOSE"), QStringLiteral("OPEN"), b,
          QStringLiteral("CLOSE"), QStringLiteral("LINE"), QStringLiteral("7,7"),
          QStringLiteral("9,9"), QString(), QStringLiteral("QSAVE")},
         {{"start.dxf", 1}, {"a.dxf", 0}, {"b.dxf", 0}}},
        {"one drawing opened in another, both closed",
         {QStringLiteral("OPEN"), a, QStringLiteral("OPEN"), b, QStringLiteral("CLOSE"),
          QStringLiteral("CLOSE"), named, QStringLiteral("QSAVE")},
         {{"start.dxf", 1}, {"a.dxf", 0}, {"b.dxf", 0}}},
        {"many drawings opened and closed in turn", cycles + QStringList{named, QStringLiteral("QSAVE")},
         {{"start.dxf", 1}, {"a.dxf", 0}, {"b.dxf", 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* name : {"start.dxf", "a.dxf", "b.dxf"})
            writeScript(QString::fromLatin1(name), dxfEntitiesToEnd({}));
        writeScript(QStringLiteral("close.scr"),
                    QStringList{QStringLiteral("FILEDIA"), QStringLiteral("0")} + c.lines +
                        QStringList{QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("close.scr")),
                         path(QStringLiteral("start.dxf"))}))
            << output();
        Reader reader;
        for (const auto& [name, count] : c.shapes)
            EXPECT_EQ(reader.shapes(path(QString::fromLatin1(name))).size(), count) << name;
    }
    // The start drawing's text names it, not a drawing closed before.
    Reader reader;
    const std::vector<Shape> text = reader.shapes(path(QStringLiteral("start.dxf")));
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0].kind.find("start.dxf"), std::string::npos) << text[0].kind;
}

// The script's only drawing closes once the script has moved on: OPEN after it runs,
// and the lines after that go into the drawing it opened.
TEST_F(SessionRun, CloseOfTheLastDrawingLetsTheScriptOpenAnother)
{
    writeScript(QStringLiteral("b.dxf"), dxfEntitiesToEnd({}));
    const QString b = path(QStringLiteral("b.dxf"));
    writeScript(QStringLiteral("last.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CLOSE"),
                 QStringLiteral("OPEN"), b, QStringLiteral("LINE"), QStringLiteral("1,1"),
                 QStringLiteral("2,2"), QString(), QStringLiteral("QSAVE"), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("last.scr"))})) << output();
    Reader reader;
    EXPECT_EQ(reader.shapes(b).size(), 1u) << output();
}

// CLOSE run by LISP (a line of the script, or a command defined in LISP) and answered
// No: the evaluation ends with the drawing, whose file keeps what it held, and the
// script's next lines go on in the drawing that becomes active; after the last drawing,
// in the drawing the script opens next.
TEST_F(SessionRun, CloseFromLispLeavesTheClosedDrawingAlone)
{
    const QString a = path(QStringLiteral("a.dxf"));
    const QString b = path(QStringLiteral("b.dxf"));
    const QStringList circle = {QStringLiteral("CIRCLE"), QStringLiteral("0,0"),
                                QStringLiteral("1")};
    const QStringList lineSaved = {QStringLiteral("LINE"), QStringLiteral("7,7"),
                                   QStringLiteral("9,9"), QString(), QStringLiteral("QSAVE")};
    const QString close = QStringLiteral("(command \"_.CLOSE\" \"_N\")");
    struct Case
    {
        const char* name;
        QStringList lines;
        // What each drawing holds at the end.
        std::vector<std::pair<const char*, size_t>> shapes;
    };
    const Case cases[] = {
        {"a line of the script",
         QStringList{QStringLiteral("OPEN"), a} + circle + QStringList{close} + lineSaved,
         {{"start.dxf", 1}, {"a.dxf", 0}}},
        {"vl-cmdf in an expression that would go on drawing and saving",
         QStringList{QStringLiteral("OPEN"), a} + circle +
             QStringList{
                 QStringLiteral("(progn (vl-cmdf \"_.CLOSE\" \"_N\") "
                                "(command \"_.CIRCLE\" \"5,5\" \"2\") (command \"_.QSAVE\"))")} +
             lineSaved,
         {{"start.dxf", 1}, {"a.dxf", 0}}},
        {"a command defined in LISP",
         QStringList{
             QStringLiteral("OPEN"), a,
             QStringLiteral("(defun c:shut () %1 (command \"_.CIRCLE\" \"5,5\" \"2\") (princ))")
                 .arg(close)} +
             circle + QStringList{QStringLiteral("SHUT")} + lineSaved,
         {{"start.dxf", 1}, {"a.dxf", 0}}},
        {"the last drawing, then another opened",
         circle + QStringList{close, QStringLiteral("OPEN"), b} + lineSaved,
         {{"start.dxf", 0}, {"b.dxf", 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* name : {"start.dxf", "a.dxf", "b.dxf"})
            writeScript(QString::fromLatin1(name), dxfEntitiesToEnd({}));
        writeScript(QStringLiteral("close.scr"),
                    QStringList{QStringLiteral("FILEDIA"), QStringLiteral("0")} + c.lines +
                        QStringList{QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("close.scr")),
                         path(QStringLiteral("start.dxf"))}))
            << output();
        Reader reader;
        for (const auto& [name, count] : c.shapes)
            EXPECT_EQ(reader.shapes(path(QString::fromLatin1(name))).size(), count)
                << name << output();
    }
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
