// LISP command calls end to end, as published programs make them: a command that one
// (command ...) call leaves waiting takes the answers of the program's next calls, and
// ends with the program's evaluation when nothing ends it before; vl-cmdf sends only
// what it can send whole. Numbers that a program hands to a variable's prompt, and the
// current-property variables read and set as text, go the same road.

#include "E2eSession.h"

#include <QTextStream>

using namespace e2etest;

namespace
{

class LispCommandCalls : public ProgramRun
{
protected:
    // Runs the script lines in a new drawing and saves it; the drawing's shapes. The run
    // is to end with exitCode (1 where a line raises a LISP error).
    std::vector<Shape> drawWith(const QStringList& lines, int exitCode = 0)
    {
        const QString saved = path(QStringLiteral("calls-%1.dxf").arg(++m_runs));
        writeScript(QStringLiteral("calls.scr"), QStringList{QStringLiteral("FILEDIA"),
                                                             QStringLiteral("0")} +
                                                     lines +
                                                     QStringList{QStringLiteral("_SAVEAS"), saved,
                                                                 QStringLiteral("QUIT")});
        EXPECT_EQ(run({QStringLiteral("-b"), path(QStringLiteral("calls.scr"))}), exitCode == 0)
            << output();
        EXPECT_EQ(m_process.exitCode(), exitCode) << output();
        if (!QFileInfo::exists(saved))
        {
            ADD_FAILURE() << "not saved: " << output();
            return {};
        }
        Reader reader;
        return reader.shapes(saved);
    }

    // The line that writes the value of the LISP expression to the answers file.
    QString report(const QString& expression) const
    {
        return QStringLiteral("(progn (setq f (open \"%1\" \"a\")) (prin1 %2 f) (write-line \"\" f) "
                              "(close f) (princ))")
            .arg(path(QStringLiteral("answers.txt")), expression);
    }

    int m_runs = 0;

    QStringList answers() const
    {
        QFile file(path(QStringLiteral("answers.txt")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The idioms of published programs: one command answered over several calls.
TEST_F(LispCommandCalls, ACommandLeftWaitingTakesTheNextCallsAnswers)
{
    struct Case
    {
        const char* name;
        QStringList lines;
        std::vector<Shape> shapes;
        int exitCode = 0; // 1 where a line raises a LISP error
    };
    const std::vector<Case> cases = {
        {"a line point by point",
         {QStringLiteral("(progn (command \"_.LINE\" '(0 0)) (command '(10 0)) (command \"\"))")},
         {{"line", {0, 0, 10, 0}}}},
        {"a polyline through a computed list",
         {QStringLiteral("(progn (setq pts '((0 0) (5 0) (5 5) (0 5))) (command \"_pline\") "
                         "(foreach v pts (command v)) (command \"\"))")},
         {{"polyline", {4}}}},
        {"a command function spread over calls, then a command of its own",
         {QStringLiteral("(defun c:tri () (command \"_.LINE\" \"0,0\") (command \"4,0\") "
                         "(command \"4,3\" \"\") (command \"_.CIRCLE\" \"1,1\" 2) (princ))"),
          QStringLiteral("TRI")},
         {{"line", {0, 0, 4, 0}}, {"line", {4, 0, 4, 3}}, {"circle", {1, 1, 2}}}},
        {"a LISP expression answers the waiting command's prompt",
         {QStringLiteral("(progn (command \"_.LINE\" '(0 0)) (command \"(list 6 (* 2 3))\" \"\"))")},
         {{"line", {0, 0, 6, 6}}}},
        {"a command function that a command call runs makes calls of its own",
         {QStringLiteral("(defun c:seg () (command \"_.LINE\" \"2,0\") (command \"2,5\" \"\") (princ))"),
          QStringLiteral("(progn (command \"SEG\") (command \"_.CIRCLE\" \"0,0\") (command 1))")},
         {{"line", {2, 0, 2, 5}}, {"circle", {0, 0, 1}}}},
        {"the calls end while the command is active",
         {QStringLiteral("(progn (command \"_.LINE\" '(1 1)) (while (= 1 (logand 1 (getvar \"CMDACTIVE\"))) "
                         "(command '(2 2) \"\")))")},
         {{"line", {1, 1, 2, 2}}}},
        {"vl-cmdf goes on answering it too",
         {QStringLiteral("(progn (vl-cmdf \"_.LINE\" '(0 0)) (vl-cmdf '(0 7)) (vl-cmdf \"\"))")},
         {{"line", {0, 0, 0, 7}}}},
        {"the end of the expression cancels what is still waiting",
         {QStringLiteral("(progn (command \"_.CIRCLE\" '(5 5)) (princ))"),
          QStringLiteral("_CIRCLE"), QStringLiteral("9,9"), QStringLiteral("1")},
         {{"circle", {9, 9, 1}}}},
        {"a line point by point, one expression after another on one line",
         {QStringLiteral("(command \"_.LINE\" '(0 0)) (command '(10 0)) (command \"\")")},
         {{"line", {0, 0, 10, 0}}}},
        {"a polyline through a computed list, on one line",
         {QStringLiteral("(setq pts '((0 0) (5 0) (5 5) (0 5)))"),
          QStringLiteral("(command \"_pline\") (foreach v pts (command v)) (command \"\")")},
         {{"polyline", {4}}}},
        {"the line's end cancels what still waits; the words after it run on their own",
         {QStringLiteral("(command \"_.CIRCLE\" '(7 7)) (princ) _CIRCLE 9,9 1")},
         {{"circle", {9, 9, 1}}}},
        {"expressions answering a prompt stay one answer each",
         {QStringLiteral("_LINE (list 0 0) (list 3 0) (list 3 4)"), QString()},
         {{"line", {0, 0, 3, 0}}, {"line", {3, 0, 3, 4}}}},
        {"an error handler's commands start afresh",
         {QStringLiteral("(defun *error* (m) (command \"_.CIRCLE\" '(20 20) 3) (princ))"),
          QStringLiteral("(command \"_.LINE\" '(30 30)) (car 5)"),
          QStringLiteral("(setq *error* nil)")},
         {{"circle", {20, 20, 3}}},
         1},
        {"an empty call cancels it and the program goes on",
         {QStringLiteral("(progn (command \"_.CIRCLE\" '(5 5)) (command) "
                         "(command \"_.LINE\" '(0 0) '(1 0) \"\"))")},
         {{"line", {0, 0, 1, 0}}}},
        {"one Enter more after the command has ended does nothing; the program goes on",
         {QStringLiteral("(defun c:tt () (command \"_LINE\" '(0 0) '(2 0) \"\" \"\") "
                         "(command \"_.CIRCLE\" '(3 3) 1) (princ))"),
          QStringLiteral("TT")},
         {{"line", {0, 0, 2, 0}}, {"circle", {3, 3, 1}}}},
        {"Enters when no command waits do nothing",
         {QStringLiteral("(progn (command \"\" \"\") (command \"_.LINE\" '(0 0) '(0 4) \"\"))")},
         {{"line", {0, 0, 0, 4}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectShapes(drawWith(c.lines, c.exitCode), c.shapes);
    }
}

// Answers given over several calls to a command of options: LAYER makes a layer and
// colours it, and only the program's last call ends the command.
TEST_F(LispCommandCalls, LayerOptionsOverSeveralCalls)
{
    // Inside one expression, and as expressions written one after another on a line.
    drawWith({QStringLiteral("(progn (command \"_.LAYER\" \"_M\" \"X\") (command \"_C\" 1 \"X\") "
                             "(command \"\"))"),
              report(QStringLiteral("(cdr (assoc 62 (tblsearch \"LAYER\" \"X\")))")),
              report(QStringLiteral("(getvar \"CLAYER\")")),
              report(QStringLiteral("(logand 1 (getvar \"CMDACTIVE\"))")),
              QStringLiteral("(command \"_.LAYER\" \"_M\" \"Y\") (command \"_C\" 2 \"Y\") "
                             "(command \"\")"),
              report(QStringLiteral("(cdr (assoc 62 (tblsearch \"LAYER\" \"Y\")))")),
              report(QStringLiteral("(getvar \"CLAYER\")")),
              report(QStringLiteral("(logand 1 (getvar \"CMDACTIVE\"))"))});
    EXPECT_EQ(answers(), (QStringList{QStringLiteral("1"), QStringLiteral("\"X\""),
                                      QStringLiteral("0"), QStringLiteral("2"),
                                      QStringLiteral("\"Y\""), QStringLiteral("0")}))
        << output();
}

// vl-cmdf answers T for what it sent; an argument that no command can take makes it
// send nothing at all and answer nil, so no command is left half answered.
TEST_F(LispCommandCalls, VlCmdfSendsAllOrNothing)
{
    const std::vector<Shape> shapes =
        drawWith({report(QStringLiteral("(vl-cmdf \"_.LINE\" '(0 0) '(3 3) \"\")")),
                  report(QStringLiteral("(vl-cmdf \"_.CIRCLE\" '(0 0) (list 'a 'b))")),
                  report(QStringLiteral("(logand 1 (getvar \"CMDACTIVE\"))")),
                  QStringLiteral("_CIRCLE"), QStringLiteral("4,4"), QStringLiteral("1")});
    expectShapes(shapes, {{"line", {0, 0, 3, 3}}, {"circle", {4, 4, 1}}});
    EXPECT_EQ(answers(), (QStringList{QStringLiteral("T"), QStringLiteral("nil"),
                                      QStringLiteral("0")}))
        << output();
}

// A number of any kind that a program hands to a variable's prompt is taken when the
// variable's kind takes it; one it does not take leaves the variable as it was.
TEST_F(LispCommandCalls, NumbersGivenToAVariablesPrompt)
{
    drawWith({QStringLiteral("(command \"_PDSIZE\" 2.0)"), report(QStringLiteral("(getvar \"PDSIZE\")")),
              QStringLiteral("(command \"TEXTSIZE\" 4.0)"),
              report(QStringLiteral("(getvar \"TEXTSIZE\")")),
              QStringLiteral("(command \"TEXTSIZE\" 3)"), report(QStringLiteral("(getvar \"TEXTSIZE\")")),
              QStringLiteral("(command \"PDMODE\" 3.0)"), report(QStringLiteral("(getvar \"PDMODE\")")),
              QStringLiteral("(command \"PDMODE\" 2.5)"), report(QStringLiteral("(getvar \"PDMODE\")")),
              QStringLiteral("(command \"_.SETVAR\" \"PDSIZE\" 0.125)"),
              report(QStringLiteral("(getvar \"PDSIZE\")"))});
    EXPECT_EQ(answers(),
              (QStringList{QStringLiteral("2.0"), QStringLiteral("4.0"), QStringLiteral("3.0"),
                           QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0.125")}))
        << output();
}

// CECOLOR is text, as programs save and restore it: read as "BYLAYER", "BYBLOCK" or the
// colour number, set from such a text or a colour name, by setvar and typed alike; the
// objects drawn after take the colour.
TEST_F(LispCommandCalls, CurrentColourIsText)
{
    struct Case
    {
        const char* given;
        const char* read;
    };
    const Case cases[] = {
        {"\"1\"", "\"1\""},           {"\"BYBLOCK\"", "\"BYBLOCK\""}, {"\"red\"", "\"1\""},
        {"\"255\"", "\"255\""},       {"\"ByLayer\"", "\"BYLAYER\""}, {"5", "\"5\""},
        {"\"Blue\"", "\"5\""},        {"\"BYLAYER\"", "\"BYLAYER\""},
    };
    QStringList lines{report(QStringLiteral("(getvar \"CECOLOR\")"))};
    QStringList expected{QStringLiteral("\"BYLAYER\"")};
    for (const Case& c : cases)
    {
        lines << report(QStringLiteral("(progn (setvar \"CECOLOR\" %1) (getvar \"CECOLOR\"))")
                            .arg(QLatin1String(c.given)));
        expected << QLatin1String(c.read);
    }
    // Refused texts leave the colour as it was.
    for (const char* refused : {"\"256x\"", "\"300\"", "\"PURPLE\"", "\"\"", "-1"})
    {
        lines << report(QStringLiteral("(vl-catch-all-error-p (vl-catch-all-apply 'setvar "
                                       "(list \"CECOLOR\" %1)))")
                            .arg(QLatin1String(refused)));
        expected << QStringLiteral("T");
    }
    lines << report(QStringLiteral("(getvar \"CECOLOR\")"));
    expected << QStringLiteral("\"BYLAYER\"");
    // Typed, and saved and restored the way programs do around their work.
    lines << QStringLiteral("CECOLOR") << QStringLiteral("BYBLOCK")
          << report(QStringLiteral("(getvar \"CECOLOR\")"))
          << QStringLiteral("(progn (setq old (getvar \"CECOLOR\")) (setvar \"CECOLOR\" \"3\") "
                            "(command \"_.LINE\" '(0 0) '(1 1) \"\") (setvar \"CECOLOR\" old))")
          << report(QStringLiteral("(getvar \"CECOLOR\")"))
          << report(QStringLiteral("(cdr (assoc 62 (entget (entlast))))"));
    expected << QStringLiteral("\"BYBLOCK\"") << QStringLiteral("\"BYBLOCK\"")
             << QStringLiteral("3");
    drawWith(lines);
    EXPECT_EQ(answers(), expected) << output();
}

// The other current-property variables keep the forms programs use.
TEST_F(LispCommandCalls, OtherCurrentPropertiesReadAndSetAsProgramsDo)
{
    struct Case
    {
        const char* expression;
        const char* read;
    };
    const Case cases[] = {
        {"(getvar \"CELTYPE\")", "\"ByLayer\""},
        {"(progn (setvar \"CELTYPE\" \"BYBLOCK\") (getvar \"CELTYPE\"))", "\"ByBlock\""},
        {"(progn (setvar \"CELTYPE\" \"Continuous\") (getvar \"CELTYPE\"))", "\"Continuous\""},
        {"(getvar \"CELWEIGHT\")", "-1"},
        {"(progn (setvar \"CELWEIGHT\" 25) (getvar \"CELWEIGHT\"))", "25"},
        {"(progn (setvar \"CELWEIGHT\" -2) (getvar \"CELWEIGHT\"))", "-2"},
        {"(getvar \"CELTSCALE\")", "1.0"},
        {"(progn (setvar \"CELTSCALE\" 2) (getvar \"CELTSCALE\"))", "2.0"},
        {"(getvar \"CLAYER\")", "\"0\""},
    };
    QStringList lines;
    QStringList expected;
    for (const Case& c : cases)
    {
        lines << report(QLatin1String(c.expression));
        expected << QLatin1String(c.read);
    }
    lines << QStringLiteral("CELTYPE") << QStringLiteral("BYLAYER")
          << report(QStringLiteral("(getvar \"CELTYPE\")"));
    expected << QStringLiteral("\"ByLayer\"");
    drawWith(lines);
    EXPECT_EQ(answers(), expected) << output();
}

} // namespace
