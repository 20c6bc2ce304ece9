// LISP end to end: expressions typed in a script are evaluated by the document's
// engine, a function defined as C:NAME becomes a command, and (command ...) draws
// through the same road as typed input. Real programs, loaded from files as their
// users load them, walk selection sets, read and write files and handle their errors.
// Dialog files written in a Windows code page keep their characters, as do programs and
// the data files they read and write back, and a dialog file that cannot be read or made
// into a dialog is reported with its file and line.

#include "E2eSession.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>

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
    // The error is reported and the next lines still run; the batch run ends with code 1
    // all the same, naming the first expression that failed.
    const QString saved = path(QStringLiteral("after-error.dxf"));
    writeScript(QStringLiteral("broken.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("(car 1)"),
                 QStringLiteral("(nosuchfunction)"), QStringLiteral("CIRCLE"),
                 QStringLiteral("1,1"), QStringLiteral("2"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("broken.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("went on after an error: The LISP expression (car 1) failed"),
              std::string::npos)
        << said;
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {1, 1, 2}}});
}

// A command a LISP program defined that errs is a LISP error however the script calls
// it (typed as a line, as a function, through command): the script goes on and the
// batch run ends with code 1.
TEST_F(LispSession, ALispCommandThatErrsLeavesTheScriptRunningHoweverItIsCalled)
{
    const struct
    {
        const char* how;
        const char* call;
    } calls[] = {
        {"typed", "BAD"},
        {"as a function", "(c:bad)"},
        {"through command", "(command \"BAD\")"},
    };
    for (const auto& c : calls)
    {
        SCOPED_TRACE(c.how);
        const QString saved = path(QStringLiteral("after-bad.dxf"));
        QFile::remove(saved);
        writeScript(QStringLiteral("bad.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                     QStringLiteral("(defun c:bad () (/ 1 0))"), QLatin1String(c.call),
                     QStringLiteral("CIRCLE"), QStringLiteral("1,1"), QStringLiteral("2"),
                     QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
        EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("bad.scr"))}));
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), 1) << said;
        EXPECT_NE(said.find("went on after an error"), std::string::npos) << said;
        Reader reader;
        expectShapes(reader.shapes(saved), {{"circle", {1, 1, 2}}});
    }
}

// A LISP expression spread over lines of a script is read as one until its parentheses
// and strings close: a sum, a function whose body holds a comment with a parenthesis
// and indented lines, a string over two lines, a command call; the lines inside are
// not script answers, and the batch run ends with code 0.
TEST_F(LispSession, ExpressionsOverSeveralScriptLinesAreOne)
{
    const QString saved = path(QStringLiteral("lines.dxf"));
    writeScript(QStringLiteral("lines.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq a (+ 1"), QStringLiteral("2))"),
                 QStringLiteral("(defun c:ring ()"), QStringLiteral("  ; the ring (a circle"),
                 QStringLiteral("  (command \"CIRCLE\" \"0,0\" a)"), QStringLiteral("  (princ))"),
                 QStringLiteral("RING"),
                 QStringLiteral("(setq s \"two"), QStringLiteral("lines\")"),
                 QStringLiteral("(command"), QStringLiteral("  \"TEXT\" \"0,0\" \"1\" \"0\""),
                 QStringLiteral("  (itoa (strlen s)))"),
                 QStringLiteral("(princ \"say \\\"hi\\\" (\")"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("lines.scr"))})) << output();
    const std::string said = output();
    EXPECT_EQ(said.find("malformed"), std::string::npos) << said;
    EXPECT_NE(said.find("say \"hi\" ("), std::string::npos) << said;
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {0, 0, 3}}, {"text:9", {0, 0, 1}}});
}

// At "Select objects" a selection set or an entity name that LISP gives is the
// selection: from ssget, entlast, a variable holding either.
TEST_F(LispSession, LispGivesTheObjectsAtSelectObjects)
{
    const struct
    {
        const char* how;
        QStringList given;
        const char* left;
    } cases[] = {
        {"ssget with a filter", {QStringLiteral("(ssget \"_X\" '((0 . \"CIRCLE\")))")}, "LEFT=(\"LINE\")"},
        {"entlast", {QStringLiteral("(entlast)")}, "LEFT=(\"CIRCLE\" \"CIRCLE\")"},
        {"ssget last", {QStringLiteral("(ssget \"L\")")}, "LEFT=(\"CIRCLE\" \"CIRCLE\")"},
        {"a variable holding a set", {QStringLiteral("!ss")}, "LEFT=(\"LINE\")"},
        {"a variable holding a name", {QStringLiteral("!e1")}, "LEFT=(\"CIRCLE\" \"LINE\")"},
    };
    int run = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        QStringList script = {
            QStringLiteral("FILEDIA"), QStringLiteral("0"),
            QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))"),
            QStringLiteral("(setq e1 (entlast))"),
            QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 5.0 0.0 0.0) (40 . 1.0)))"),
            QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 9.0 0.0 0.0)))"),
            QStringLiteral("(setq ss (ssget \"_X\" '((0 . \"CIRCLE\"))))"),
            QStringLiteral("ERASE"),
        };
        script << c.given << QString();
        script << QStringLiteral("(setq e (entnext) r nil)")
               << QStringLiteral("(while e (setq r (cons (cdr (assoc 0 (entget e))) r) e (entnext e)))")
               << QStringLiteral("(princ (strcat \"\\nLEFT=\" (vl-prin1-to-string (reverse r))))")
               << QStringLiteral("_SAVEAS") << path(QStringLiteral("selected %1.dxf").arg(++run))
               << QStringLiteral("QUIT");
        writeScript(QStringLiteral("select.scr"), script);
        EXPECT_TRUE(ProgramRun::run({QStringLiteral("-b"), path(QStringLiteral("select.scr"))})) << output();
        const std::string said = output();
        EXPECT_EQ(said.find("Invalid selection"), std::string::npos) << said;
        EXPECT_NE(said.find(c.left), std::string::npos) << said;
    }
}

QString program(const char* name)
{
    return QStringLiteral(TQ_LISP_PROGRAMS "/") + QLatin1String(name);
}

// The text entities' strings, in drawing order.
std::vector<std::string> texts(const std::vector<Shape>& shapes)
{
    std::vector<std::string> found;
    for (const Shape& shape : shapes)
        if (shape.kind.rfind("text:", 0) == 0)
            found.push_back(shape.kind.substr(5));
    return found;
}

TEST_F(LispSession, ProgramWalksSelectionSetsAndChangesEntities)
{
    const QString saved = path(QStringLiteral("grown.dxf"));
    writeScript(QStringLiteral("grow.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"),
                 QStringLiteral("0,0"), QStringLiteral("1"), QStringLiteral("CIRCLE"),
                 QStringLiteral("5,5"), QStringLiteral("2"), QStringLiteral("LINE"),
                 QStringLiteral("10,0"), QStringLiteral("12,0"), QString(),
                 QStringLiteral("(load \"%1\")").arg(program("grow.lsp")), QStringLiteral("GROW"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("grow.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {0, 0, 2}},
                                        {"circle", {5, 5, 4}},
                                        {"line", {10, 0, 12, 0}},
                                        {"circle", {10, 0, 0.5}}});
}

TEST_F(LispSession, ProgramWritesAndReadsATextFile)
{
    const QString saved = path(QStringLiteral("table.dxf"));
    const QString table = path(QStringLiteral("circles.csv"));
    writeScript(QStringLiteral("table.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"),
                 QStringLiteral("1,2"), QStringLiteral("3"), QStringLiteral("CIRCLE"),
                 QStringLiteral("-4,0.5"), QStringLiteral("0.25"),
                 QStringLiteral("(setq *circle-table* \"%1\")").arg(table),
                 // Found without its suffix, as users load programs.
                 QStringLiteral("(load \"%1\")").arg(program("circle-table")),
                 QStringLiteral("CIRCLES>FILE"), QStringLiteral("FILE>CIRCLES"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("table.scr"))})) << output();

    QFile written(table);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), "# x,y,radius\n1.00,2.00,3.00\n-4.00,0.50,0.25\n");
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {1, 2, 3}},
                                        {"circle", {-4, 0.5, 0.25}},
                                        {"circle", {101, 2, 3}},
                                        {"circle", {96, 0.5, 0.25}}});
}

TEST_F(LispSession, CommandWithItsOwnErrorHandlerRestoresWhatItChanged)
{
    const QString saved = path(QStringLiteral("safe.dxf"));
    const QString report = QStringLiteral(
        "(command \"_TEXT\" \"0,%1\" \"1\" \"0\" (strcat (itoa (getvar \"OSMODE\")) \" \" *safe-line-stop*))");
    writeScript(QStringLiteral("safe.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("(setvar \"OSMODE\" 37)"),
                 QStringLiteral("(load \"%1\")").arg(program("safe-line.lsp")),
                 // Called as expressions; typed as a command below.
                 QStringLiteral("(c:safediv)"), report.arg(10), QStringLiteral("(c:safeleave)"),
                 report.arg(20), QStringLiteral("SAFELINE"), report.arg(30), QStringLiteral("_SAVEAS"),
                 saved, QStringLiteral("QUIT")});
    // The errors the handlers tidied up after are errors still: the run goes on to its
    // end and then says it failed.
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("safe.scr"))}));
    EXPECT_EQ(m_process.exitCode(), 1) << output();
    Reader reader;
    const std::vector<Shape> shapes = reader.shapes(saved);
    EXPECT_EQ(texts(shapes),
              (std::vector<std::string>{"37 divide by zero", "37 quit / exit abort", "37 done"}));
    EXPECT_EQ(std::count_if(shapes.begin(), shapes.end(), [](const Shape& s) { return s.kind == "line"; }), 3);

    // The same failure typed as a command is a LISP error too: the script goes on, and
    // the batch run says so and ends unsuccessfully.
    writeScript(QStringLiteral("fails.scr"),
                {QStringLiteral("(load \"%1\")").arg(program("safe-line.lsp")), QStringLiteral("SAFEDIV"),
                 QStringLiteral("(princ \"\\nAFTER-SAFEDIV\")"), QStringLiteral("QUIT")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("fails.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("AFTER-SAFEDIV"), std::string::npos) << said;
    EXPECT_NE(said.find("went on after an error"), std::string::npos) << said;
}

TEST_F(LispSession, ConversionsInEveryModeAndDrawingQueries)
{
    // Each expression's value, as prin1 writes it, one line each in a file.
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral("(rtos 1234.5678 1 3)"), "\"1.235E+03\""},
        {QStringLiteral("(rtos 1234.5678 2 2)"), "\"1234.57\""},
        {QStringLiteral("(rtos 1234.5678 3 2)"), "\"102'-10.57\\\"\""},
        {QStringLiteral("(rtos 1234.5678 4 2)"), "\"102'-10 1/2\\\"\""},
        {QStringLiteral("(rtos 1234.5678 5 2)"), "\"1234 1/2\""},
        {QStringLiteral("(rtos 2.5)"), "\"2.5000\""},
        {QStringLiteral("(angtos (/ pi 4) 0 2)"), "\"45.00\""},
        {QStringLiteral("(angtos (/ pi 4) 1 2)"), "\"45d0'\""},
        {QStringLiteral("(angtos (/ pi 4) 2 2)"), "\"50.00g\""},
        {QStringLiteral("(angtos (/ pi 4) 3 2)"), "\"0.79r\""},
        {QStringLiteral("(angtos (/ pi 4) 4 2)"), "\"N 45d0' E\""},
        {QStringLiteral("(distof \"1'-2\\\"\" 4)"), "14.0"},
        {QStringLiteral("(distof \"1 1/2\" 5)"), "1.5"},
        {QStringLiteral("(distof \"12.5\" 2)"), "12.5"},
        {QStringLiteral("(distof \"twelve\" 2)"), "nil"},
        {QStringLiteral("(angtof \"45\" 0)"), "0.785398"},
        {QStringLiteral("(angtof \"45d30'\" 1)"), "0.794125"},
        {QStringLiteral("(wcmatch \"A1\" \"A#,B*\")"), "T"},
        {QStringLiteral("(wcmatch \"ABC\" \"~A*\")"), "nil"},
        {QStringLiteral("(layoutlist)"), "(\"Layout1\")"},
        {QStringLiteral("(type (entmakex '((0 . \"LINE\") (10 0 0 0) (11 1 1 0))))"), "ENAME"},
        {QStringLiteral("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\""},
    };
    const QString results = path(QStringLiteral("values.txt"));
    QStringList lines = {QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(results)};
    for (const auto& [expression, value] : cases)
        lines << QStringLiteral("(progn (prin1 %1 out) (princ \"\\n\" out))").arg(expression);
    lines << QStringLiteral("(close out)") << QStringLiteral("QUIT") << QStringLiteral("Y");
    writeScript(QStringLiteral("units.scr"), lines);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("units.scr"))})) << output();

    QFile written(results);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList shown = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(shown.size(), qsizetype(cases.size() + 1));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(shown[qsizetype(i)].toStdString(), cases[i].second) << cases[i].first.toStdString();
}

// The system's code page follows the language of the run's locale.
class LispDialogSession : public LispSession
{
protected:
    void prepareEnvironment(QProcessEnvironment& environment) override
    {
        environment.insert(QStringLiteral("LANG"), m_locale);
        environment.insert(QStringLiteral("LC_ALL"), m_locale);
    }
    QString m_locale = QStringLiteral("C.UTF-8");
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The label of the text tile "t" of the dialog "d" in the file, drawn as a text
    // into a drawing of that code page and read back from the saved drawing (of a release
    // that keeps its texts in UTF-8, so that no code page stands between).
    std::vector<std::string> labelDrawn(const QString& dcl, const char* codePage)
    {
        writeScript(QStringLiteral("coded.dxf"), dxf({{0, "SECTION"},
                                                      {2, "HEADER"},
                                                      {9, "$ACADVER"},
                                                      {1, "AC1027"},
                                                      {9, "$DWGCODEPAGE"},
                                                      {3, codePage},
                                                      {0, "ENDSEC"}}) +
                                                     dxfEntitiesToEnd({}));
        const QString saved = path(QStringLiteral("labelled.dxf"));
        QFile::remove(saved);
        writeScript(QStringLiteral("label.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                     QStringLiteral("(new_dialog \"d\" (load_dialog \"%1\"))").arg(path(dcl)),
                     QStringLiteral("(setq a (get_attr \"t\" \"label\"))"),
                     QStringLiteral("(term_dialog)"),
                     QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" a)"),
                     QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
        EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("label.scr")),
                         path(QStringLiteral("coded.dxf"))}))
            << output();
        Reader reader;
        return QFileInfo::exists(saved) ? texts(reader.shapes(saved)) : std::vector<std::string>();
    }
    static QByteArray dialogLabelled(const QByteArray& label)
    {
        return "d : dialog { label = \"D\"; : text { key = \"t\"; label = \"" + label +
               "\"; } ok_only; }\n";
    }
};

TEST_F(LispDialogSession, DialogFilesInACodePageKeepTheirCharacters)
{
    const struct
    {
        const char* file;
        QByteArray label;
        const char* drawing;
        const char* shown;
    } cases[] = {
        {"utf8.dcl", "S\xc3\xa9lection", "ANSI_1252", "S\xc3\xa9lection"},
        // Windows Latin in the system's code page (the euro sign is no Latin-1 character).
        {"latin.dcl", "S\xe9lection 5 \x80", "ANSI_1252", "S\xc3\xa9lection 5 \xe2\x82\xac"},
        // Chinese in the code page of a Chinese drawing.
        {"chinese.dcl", "\xd1\xa1\xd4\xf1", "ANSI_936", "\xe9\x80\x89\xe6\x8b\xa9"},
    };
    for (const auto& c : cases)
    {
        writeBytes(QLatin1String(c.file), dialogLabelled(c.label));
        EXPECT_EQ(labelDrawn(QLatin1String(c.file), c.drawing), std::vector<std::string>{c.shown})
            << c.file;
    }
}

TEST_F(LispDialogSession, ProgramsAndDataInTheSystemsCodePageReadAlike)
{
    // A program and the data file it reads, both in the system's code page: the program's
    // own strings and the lines it reads compare equal, its text is drawn as written, and
    // the line written back to the data file gives back the bytes read.
    const struct
    {
        const char* locale;
        QByteArray word;    // in the code page
        QByteArray line;    // the data file's line, in the code page
        const char* drawn;  // the word, as UTF-8
        int characters;     // the word's
        int found;          // where the word begins in the line, in characters
    } cases[] = {
        // Windows Latin (the euro sign is no Latin-1 character).
        {"C.UTF-8", "a\xe7\xe3o", "N\xba 7 a\xe7\xe3o \x80", "a\xc3\xa7\xc3\xa3o", 4, 5},
        // A Chinese system's code page is the double-byte one of its language (950).
        {"zh_TW.UTF-8", "\xb9\xcf\xb8\xb9", "\xb9\xcf\xb8\xb9: A-01", "\xe5\x9c\x96\xe8\x99\x9f", 2, 0},
        // UTF-8 throughout reads as UTF-8 whatever the system's code page.
        {"zh_CN.UTF-8", "\xe5\x9b\xbe\xe5\x8f\xb7", "\xe5\x9b\xbe\xe5\x8f\xb7: A-01",
         "\xe5\x9b\xbe\xe5\x8f\xb7", 2, 0},
    };
    for (const auto& c : cases)
    {
        m_locale = QLatin1String(c.locale);
        const QByteArray data = c.line + "\r\nsecond\r\n";
        writeBytes(QStringLiteral("data.txt"), data);
        writeBytes(QStringLiteral("coded.lsp"),
                   "(setq f (open *data* \"r\") l (read-line f) l2 (read-line f))\n(close f)\n"
                   "(setq out (open *result* \"w\"))\n"
                   "(prin1 (list (wcmatch l \"*" + c.word + "*\") (vl-string-search \"" + c.word +
                       "\" l) (strlen \"" + c.word + "\")) out)\n"
                   "(close out)\n"
                   "(setq f (open *data* \"w\"))\n(write-line l f)\n(write-line l2 f)\n(close f)\n"
                   "(command \"TEXT\" \"0,0\" \"1\" \"0\" \"" + c.word + "\")\n");
        const QString saved = path(QStringLiteral("coded.dxf"));
        QFile::remove(saved);
        writeScript(QStringLiteral("coded.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                     QStringLiteral("(setq *data* \"%1\" *result* \"%2\")")
                         .arg(path(QStringLiteral("data.txt")), path(QStringLiteral("result.txt"))),
                     QStringLiteral("(load \"%1\")").arg(path(QStringLiteral("coded.lsp"))),
                     QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("coded.scr"))})) << output();
        QFile result(path(QStringLiteral("result.txt")));
        ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << c.locale;
        EXPECT_EQ(result.readAll().toStdString(),
                  "(T " + std::to_string(c.found) + " " + std::to_string(c.characters) + ")")
            << c.locale << " " << c.drawn;
        QFile written(path(QStringLiteral("data.txt")));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(), (c.line + "\nsecond\n").toStdString()) << c.drawn;
        Reader reader;
        EXPECT_EQ(texts(reader.shapes(saved)), std::vector<std::string>{c.drawn}) << c.locale;
    }
}

TEST_F(LispDialogSession, DialogFilesThatCannotBeUsedAreToldWithTheirFileAndLine)
{
    writeBytes(QStringLiteral("broken.dcl"),
               "// one line of comment\nbroken : dialog {\n  label = \"Broken\"\n  ok_only;\n}\n");
    writeBytes(QStringLiteral("unknown.dcl"),
               "unknown : dialog {\n  label = \"Unknown\";\n  : edit64_box { key = \"x\"; }\n"
               "  ok_cancel_help_errtile;\n}\n");
    writeScript(
        QStringLiteral("errors.scr"),
        {QStringLiteral("(setq broken (load_dialog \"%1\"))")
             .arg(path(QStringLiteral("broken.dcl"))),
         QStringLiteral("(setq made (new_dialog \"unknown\" (load_dialog \"%1\")))")
             .arg(path(QStringLiteral("unknown.dcl"))),
         QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(path(QStringLiteral("values.txt"))),
         QStringLiteral("(prin1 (list broken made) out)"), QStringLiteral("(close out)"),
         QStringLiteral("QUIT"), QStringLiteral("Y")});
    run({QStringLiteral("-b"), path(QStringLiteral("errors.scr"))});
    const std::string said = output();
    EXPECT_NE(said.find(QStringLiteral("Error in dialog file \"%1\", line 4: syntax error")
                            .arg(path(QStringLiteral("broken.dcl")))
                            .toStdString()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(QStringLiteral("\"%1\", line 3: the tile \"edit64_box\" is not defined")
                            .arg(path(QStringLiteral("unknown.dcl")))
                            .toStdString()),
              std::string::npos)
        << said;
    // The file gives no id and the dialog is not made.
    QFile values(path(QStringLiteral("values.txt")));
    ASSERT_TRUE(values.open(QIODevice::ReadOnly));
    EXPECT_EQ(values.readAll().toStdString(), "(-1 nil)");
}

TEST_F(LispSession, StartupSuiteFileDefinesTheStartupFunction)
{
    const QString suite = path(QStringLiteral("suite.lsp"));
    writeScript(QStringLiteral("suite.lsp"),
                {QStringLiteral("(defun-q s::startup () (setq runs (1+ (if runs runs 0))))"),
                 QStringLiteral("(defun-q mine () (command \"_CIRCLE\" \"7,7\" \"1\"))"),
                 QStringLiteral("(setq s::startup (append s::startup (cdr mine)))")});
    ASSERT_NO_FATAL_FAILURE(addToStartupSuite(suite));

    // It has run, once, before the script's first expression.
    const QString saved = path(QStringLiteral("started.dxf"));
    writeScript(QStringLiteral("started.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(command \"_TEXT\" \"0,0\" \"1\" \"0\" (itoa runs))"),
                 QStringLiteral("(command \"_TEXT\" \"0,5\" \"1\" \"0\" (itoa runs))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("started.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {7, 7, 1}}, {"text:1", {0, 0, 1}}, {"text:1", {0, 5, 1}}});
}

// What ezdxf reads of the current colour and the lines' colours, and what its audit finds.
const char* const kColourLister = R"(import json, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(json.dumps({
    "audit": [str(x.message) for x in auditor.errors],
    "current": doc.header["$CECOLOR"],
    "lines": [{"index": e.dxf.color, "rgb": list(e.rgb) if e.rgb else None}
              for e in doc.modelspace() if e.dxftype() == "LINE"],
}))
)";

// A program saves the current colour, makes a true colour current, draws, and puts the
// saved colour back; a colour text the variable cannot hold is refused and changes
// nothing, and U takes back one setting. The file keeps the true colour's nearest
// index in its header and the line's own true colour.
TEST_F(LispSession, ATrueCurrentColourIsSetReadAndPutBack)
{
    const QString saved = path(QStringLiteral("colours.dxf"));
    writeScript(QStringLiteral("colours.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq kept (getvar \"CECOLOR\"))"),
                 QStringLiteral("(setvar \"CECOLOR\" \"RGB:10,20,30\")"),
                 QStringLiteral("(princ (strcat \"\\nNOW=\" (getvar \"CECOLOR\")))"),
                 QStringLiteral("(command \"_LINE\" \"0,0\" \"5,0\" \"\")"),
                 QStringLiteral("(setvar \"CECOLOR\" \"RGB:300,0,0\")"),
                 QStringLiteral("(setvar \"CECOLOR\" \"RGB:1,2\")"),
                 QStringLiteral("(princ (strcat \"\\nREFUSED=\" (getvar \"CECOLOR\")))"),
                 QStringLiteral("(setvar \"CECOLOR\" \"2\")"), QStringLiteral("_U"),
                 QStringLiteral("(princ (strcat \"\\nUNDONE=\" (getvar \"CECOLOR\")))"),
                 QStringLiteral("(setvar \"CECOLOR\" kept)"),
                 QStringLiteral("(princ (strcat \"\\nBACK=\" (getvar \"CECOLOR\")))"),
                 QStringLiteral("(command \"_LINE\" \"0,5\" \"5,5\" \"\")"),
                 QStringLiteral("(setvar \"CECOLOR\" \"rgb:10,20,30\")"), QStringLiteral("_SAVEAS"),
                 saved, QStringLiteral("QUIT")});
    // The refused settings are LISP errors: the script goes on, and the run ends with
    // code 1 naming the first.
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("colours.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("The LISP expression (setvar \"CECOLOR\" \"RGB:300,0,0\") failed"),
              std::string::npos)
        << said;
    for (const char* shown :
         {"NOW=RGB:10,20,30", "REFUSED=RGB:10,20,30", "UNDONE=RGB:10,20,30", "BACK=BYLAYER"})
        EXPECT_NE(said.find(shown), std::string::npos) << shown << "\n" << said;

    writeScript(QStringLiteral("colours.py"), {QString::fromUtf8(kColourLister)});
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3), {path(QStringLiteral("colours.py")), saved});
    ASSERT_TRUE(reader.waitForFinished(120000))
        << "ezdxf (" TQ_PYTHON3 ") did not read the drawing";
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    EXPECT_TRUE(read[QStringLiteral("audit")].toArray().isEmpty());
    const int nearest = read[QStringLiteral("current")].toInt();
    EXPECT_GE(nearest, 1);
    EXPECT_LE(nearest, 255);
    const QJsonArray lines = read[QStringLiteral("lines")].toArray();
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject trueColoured = lines[0].toObject();
    EXPECT_EQ(trueColoured[QStringLiteral("rgb")].toArray(), (QJsonArray{10, 20, 30}));
    EXPECT_EQ(trueColoured[QStringLiteral("index")].toInt(), nearest);
    const QJsonObject byLayer = lines[1].toObject();
    EXPECT_TRUE(byLayer[QStringLiteral("rgb")].isNull());
    EXPECT_EQ(byLayer[QStringLiteral("index")].toInt(), 256);
}

} // namespace
