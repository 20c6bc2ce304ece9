// LISP prompts end to end: a script's LISP expressions ask for numbers, points and
// keywords, and the script's next lines answer them.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class LispPromptsRun : public ProgramRun
{
};

TEST_F(LispPromptsRun, ScriptLinesAnswerTheLispPrompts)
{
    const QString saved = path(QStringLiteral("prompts.dxf"));
    writeScript(QStringLiteral("prompts.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq r (getint \"Radius: \"))"), QStringLiteral("3"),
                 QStringLiteral("(setq p (getpoint \"Centre: \"))"), QStringLiteral("5,6"),
                 QStringLiteral("(initget \"Big Small\")"),
                 QStringLiteral("(setq k (getkword \"Size [Big/Small]: \"))"), QStringLiteral("s"),
                 QStringLiteral("(setq d (getdist '(0 0) \"Length: \"))"), QStringLiteral("3,4"),
                 QStringLiteral("(command \"CIRCLE\" p r)"),
                 QStringLiteral("(if (= k \"Small\") (command \"LINE\" \"0,0\" (list d 0) \"\"))"),
                 QStringLiteral("(if (wcmatch \"WALL-1\" \"WALL*\") (command \"CIRCLE\" \"20,20\" 1))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("prompts.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"circle", {5, 6, 3}}, {"line", {0, 0, 5, 0}}, {"circle", {20, 20, 1}}});
}

// A LISP expression at a command's prompt answers it with its value, as typed
// coordinates would; a pause in a script is answered by the script's next line.
TEST_F(LispPromptsRun, LispValuesAndPausesAnswerACommandsPrompts)
{
    const QString saved = path(QStringLiteral("values.dxf"));
    writeScript(QStringLiteral("values.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq p (list 1.0 2.0))"),
                 QStringLiteral("_LINE"), QStringLiteral("(list 3.0 4.0)"), QStringLiteral("10,10"),
                 QStringLiteral(""),
                 QStringLiteral("_CIRCLE"), QStringLiteral("!p"), QStringLiteral("(+ 2 3)"),
                 QStringLiteral("_LINE"), QStringLiteral("0,0"), QStringLiteral("\\"),
                 QStringLiteral("7,7"), QStringLiteral(""),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("values.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"line", {3, 4, 10, 10}}, {"circle", {1, 2, 5}}, {"line", {0, 0, 7, 7}}});
}

} // namespace
