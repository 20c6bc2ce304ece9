// Batch runs end: a run started with -b whose script or drawing cannot be used says
// why and ends with a non-zero code; damaged drawings either open and are saved or
// end the run the same way; a script that ends while a command waits for input does
// not leave the run waiting. One table runs scripts through every question, dialog
// and early end a batch run can meet, with and without a screen, and checks the exit
// code, standard error and what was saved.

#include "E2eSession.h"

#include "../../platform/oddb/tests/DxfDamage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QLocalSocket>
#include <QThread>

#include <sys/stat.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace e2etest;

namespace
{

class BatchRun : public ProgramRun
{
protected:
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the program; the run must end by itself (the harness fails a run that
    // does not) and is expected to fail with the reason on standard error.
    void expectRefused(const QStringList& arguments, const char* reason)
    {
        EXPECT_FALSE(run(arguments));
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_NE(m_process.exitCode(), 0) << said;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
    }

    // A drawing the program saves, as the base of damaged copies.
    std::string savedDrawing()
    {
        const QString saved = path(QStringLiteral("base.dxf"));
        writeScript(QStringLiteral("base.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                     QStringLiteral("0,0"), QStringLiteral("10,0"), QString(),
                     QStringLiteral("CIRCLE"), QStringLiteral("5,5"), QStringLiteral("3"),
                     QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
        EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("base.scr"))})) << output();
        QFile file(saved);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
};

TEST_F(BatchRun, AMissingScriptEndsTheRun)
{
    expectRefused({QStringLiteral("-b"), path(QStringLiteral("nowhere.scr"))},
                  "Cannot find script");
}

TEST_F(BatchRun, AScriptOfRandomBytesEndsTheRun)
{
    dxfdamage::Random random(5);
    QByteArray bytes;
    for (int i = 0; i < 400; ++i)
        bytes.append(char(random.next() & 0xFF));
    writeBytes(QStringLiteral("noise.scr"), bytes);
    expectRefused({QStringLiteral("-b"), path(QStringLiteral("noise.scr"))},
                  "is not a script file");
}

// The script is gone when its load comes (a start-up file of the profile removes it
// after the run's own checks): the run ends by itself with code 1, saying why, and runs
// nothing of what the script held.
TEST_F(BatchRun, AScriptThatCannotBeLoadedAfterTheStartEndsTheRun)
{
    const QString suite = path(QStringLiteral("remove.lsp"));
    const QString script = path(QStringLiteral("gone.scr"));
    const QString out = path(QStringLiteral("out.dxf"));
    writeScript(QStringLiteral("remove.lsp"),
                {QStringLiteral("(vl-file-delete \"%1\")").arg(script)});
    ASSERT_NO_FATAL_FAILURE(addToStartupSuite(suite));
    writeScript(QStringLiteral("gone.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"), out,
                 QStringLiteral("QUIT")});
    expectRefused({QStringLiteral("-b"), script},
                  QStringLiteral("Cannot load script %1. The batch run ends.")
                      .arg(script)
                      .toStdString()
                      .c_str());
    EXPECT_FALSE(QFileInfo::exists(script));
    EXPECT_FALSE(QFileInfo::exists(out));
}

// A script with nothing to run has run to its end: the run ends with code 0, or with
// code 1 when the drawing it was given to had changes (none here).
TEST_F(BatchRun, AScriptWithoutLinesEndsTheRun)
{
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""}, {"comments only", "; nothing to do\n;\n"}, {"one empty line", "\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeBytes(QStringLiteral("idle.scr"), c.bytes);
        EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("idle.scr"))})) << output();
        EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("idle.scr")),
                         path(QStringLiteral("plan.dxf"))}))
            << output();
    }
}

TEST_F(BatchRun, ADrawingThatCannotBeOpenedEndsTheRun)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    writeBytes(QStringLiteral("empty.dxf"), QByteArray());
    writeBytes(QStringLiteral("text.dwg"), QByteArray("hello"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.dxf"))));
    for (const char* name : {"empty.dxf", "text.dwg", "folder.dxf", "missing.dxf"})
    {
        SCOPED_TRACE(name);
        expectRefused({QStringLiteral("-b"), path(QStringLiteral("quit.scr")),
                       path(QString::fromLatin1(name))},
                      "The batch run ends");
    }
}

TEST_F(BatchRun, DamagedDrawingsOpenAndSaveOrEndTheRun)
{
    const std::string base = savedDrawing();
    ASSERT_FALSE(base.empty());
    const QString saved = path(QStringLiteral("saved.dxf"));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    // A handful of the kinds of damage, each in a run of its own.
    const std::set<std::string> kinds = {
        "truncate 0%",         "truncate 50%",           "numbers 1e308",
        "numbers nan",         "group codes changed #0", "section removed OBJECTS",
        "object types changed"};
    int index = 0;
    int opened = 0;
    int refused = 0;
    for (const dxfdamage::Copy& copy : dxfdamage::damagedCopies(base, 3))
    {
        if (kinds.count(copy.name) == 0)
            continue;
        SCOPED_TRACE(copy.name);
        const QString damaged = QStringLiteral("damaged%1.dxf").arg(++index);
        writeBytes(damaged, QByteArray::fromStdString(copy.bytes));
        QFile::remove(saved);
        if (run({QStringLiteral("-b"), path(QStringLiteral("save.scr")), path(damaged)}))
        {
            ++opened;
            ASSERT_TRUE(QFileInfo::exists(saved)) << output();
            // What the program saved reads back without recovery.
            Reader reader;
            EXPECT_NO_THROW(reader.shapes(saved));
        }
        else
        {
            ++refused;
            const std::string said = output();
            EXPECT_NE(m_process.exitCode(), 0) << said;
            EXPECT_NE(said.find("Cannot open drawing"), std::string::npos) << said;
        }
    }
    EXPECT_EQ(index, int(kinds.size()));
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(BatchRun, AScriptThatEndsInsideACommandStillEnds)
{
    // The inner script leaves LINE asking for its next point; its end cancels LINE,
    // and the outer script goes on to save and quit.
    const QString saved = path(QStringLiteral("after.dxf"));
    writeScript(QStringLiteral("inner.scr"),
                {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("10,0")});
    writeScript(QStringLiteral("outer.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("SCRIPT"),
                 path(QStringLiteral("inner.scr")), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("outer.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
}

// Where a run finds its screen.
enum class Screen
{
    Offscreen,      // the offscreen platform, named by the caller
    None,           // no display named at all: a server, a CI job
    MissingDisplay, // a display is named, but nobody serves it
    Unanswered,     // a platform where a window that waits, waits for ever, as on a
                    // screen nobody looks at
    Display,        // a virtual X display (Xvfb); the case is skipped without one
};

enum class Drawing
{
    New,         // no drawing named: the run starts a new one
    Saved,       // a copy of a drawing the program saved, named "drawing.dxf"
    Dwg,         // a file of a format this build cannot read
    MissingFont, // a drawing whose text style's shape font is nowhere
};

enum class Setup
{
    Alone,
    BrokenModule,    // a required command module that cannot be loaded
    RunningInstance, // an ordinary start of the same user is up
    OtherDrawing,    // "other.dxf" in the scratch folder, a copy of the saved drawing
    InnerScript,     // "inner.scr" in the scratch folder holds the lines of `inner`
    BadFiles,        // in the scratch folder: binary.dxf (a binary DXF), folder.dxf (a
                     // folder), pipe.dxf (a FIFO), bad.lsp (a LISP file whose third
                     // line breaks it) and notes.txt (no menu file)
    UnreadableFile,  // locked.dxf in the scratch folder, which cannot be read; the case
                     // is skipped where it can (a run as root)
};

struct BatchCase
{
    const char* name;
    QStringList script; // "%OUT%" stands for out.dxf in the scratch folder, "%DRAWING%"
                        // for drawing.dxf, "%DIR%" for the scratch folder (which holds
                        // the dialog file hello.dcl and binary.scr, a file of no text)
    Drawing drawing;
    Screen screen;
    int exitCode;
    const char* said;    // on standard error; empty: nothing asked
    const char* notSaid; // never on standard error; empty: nothing asked
    const char* savedIn; // "out.dxf", "drawing.dxf", or null: out.dxf is not written
    std::vector<Shape> saved;
    Setup setup = Setup::Alone;
    const char* scriptName = "job.scr";
    QStringList inner = {};
};

// A failing case is named by what it tries.
void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << c.name;
}

const Shape kBaseLine{"line", {0, 0, 10, 0}};
const Shape kBaseCircle{"circle", {5, 5, 3}};
const Shape kNewLine{"line", {20, 20, 30, 30}};

QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Comment lines enough to carry what follows past the part of a script that is judged
// before it starts.
QStringList longComment()
{
    return QStringList(800, QStringLiteral("; ") + QString(98, QLatin1Char('x')));
}

// clang-format off
const BatchCase kBatchCases[] = {
    {"an unknown command stops the script and ends the run",
     lines({"FILEDIA", "0", "LINE", "20,20", "30,30", "", "FOO", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::Offscreen, 1, "Unrecognized command FOO", "", nullptr, {}},
    {"a command the modules lack, without a display",
     lines({"FILEDIA", "0", "REGEN", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::None, 1, "Unrecognized command REGEN", "", nullptr, {}},
    {"a command the modules lack, nobody at the screen",
     lines({"POINT", "1,1", "QUIT"}),
     Drawing::New, Screen::Unanswered, 1, "Unrecognized command POINT", "", nullptr, {}},
    {"the run ends with its script",
     lines({"FILEDIA", "0", "LINE", "20,20", "30,30", "", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::None, 0, "", "batch run ends", "out.dxf", {kNewLine}},
    {"a display nobody serves",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::Saved, Screen::MissingDisplay, 0, "", "", "out.dxf", {kBaseLine, kBaseCircle}},
    {"a script that ends with changes not saved",
     lines({"LINE", "20,20", "30,30", ""}),
     Drawing::Saved, Screen::Offscreen, 1, "without saving the changes to drawing.dxf", "",
     "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"a LISP input function left waiting at the end",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "(getstring \"Name: \")"}),
     Drawing::New, Screen::Unanswered, 0, "", "", "out.dxf", {}},
    {"lines after QUIT change nothing",
     lines({"QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "", "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"lines after QUIT neither draw nor save",
     lines({"FILEDIA", "0", "QUIT", "LINE", "0,0", "1,1", "", "_SAVEAS", "%OUT%"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "without saving", nullptr, {}},
    {"QUIT at the end of a nested script ends the outer one too",
     lines({"FILEDIA", "0", "SCRIPT", "%DIR%/inner.scr", "LINE", "0,0", "1,1", "", "_QSAVE"}),
     Drawing::Saved, Screen::Unanswered, 0, "", "without saving", "drawing.dxf",
     {kBaseLine, kBaseCircle, kNewLine}, Setup::InnerScript, "job.scr",
     lines({"LINE", "20,20", "30,30", "", "QUIT"})},
    {"a script that opens another drawing and goes on in it",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/other.dxf", "LINE", "20,20", "30,30", "", "_SAVEAS",
            "%OUT%"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "Cannot open drawing", "out.dxf",
     {kBaseLine, kBaseCircle, kNewLine}, Setup::OtherDrawing},
    {"a script that recovers another drawing and goes on in it",
     lines({"FILEDIA", "0", "RECOVER", "%DIR%/other.dxf", "LINE", "20,20", "30,30", "", "_SAVEAS",
            "%OUT%"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "Cannot open drawing", "out.dxf",
     {kBaseLine, kBaseCircle, kNewLine}, Setup::OtherDrawing},
    {"the transcript keeps text shaped like markup, without a drawing named",
     lines({"(princ \"A<b>B</b>C & D\")"}),
     Drawing::New, Screen::None, 0, "(princ \"A<b>B</b>C & D\")", "ABC & D", nullptr, {}},
    {"the transcript writes quotes of values as quotes",
     lines({"(strcat \"a\" \"b\")"}),
     Drawing::New, Screen::Offscreen, 0, "\"ab\"", "&quot;", nullptr, {}},
    {"a LISP input function answered by the script",
     lines({"(setq n (getstring T \"Name: \"))", "two words", "(command \"TEXT\" \"0,0\" 2 0 n)",
            "FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::Offscreen, 0, "", "", "out.dxf", {{"text:two words", {0, 0, 2}}}},
    {"the note editor takes the script's next line",
     lines({"FILEDIA", "0", "TEXT", "0,0", "2", "0", "Old", "TEXTEDIT", "0.5,0.5", "New words",
            "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::Unanswered, 0, "", "", "out.dxf", {{"text:New words", {0, 0, 2}}}},
    {"the note editor left waiting at the end",
     lines({"FILEDIA", "0", "TEXT", "0,0", "2", "0", "Old", "_SAVEAS", "%OUT%", "TEXTEDIT",
            "0.5,0.5"}),
     Drawing::New, Screen::Unanswered, 0, "", "", "out.dxf", {{"text:Old", {0, 0, 2}}}},
    {"a drawing whose shape font is missing, nobody at the screen",
     lines({"FONTALT", "nosuchfont.shx", "ZOOM", "E", "FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::MissingFont, Screen::Unanswered, 0, "", "", "out.dxf",
     {{"text:Lost font", {1, 1, 2}}}},
    {"QUIT with unsaved changes takes the default: save",
     lines({"LINE", "20,20", "30,30", "", "QUIT"}),
     Drawing::Saved, Screen::Unanswered, 0, "", "", "drawing.dxf",
     {kBaseLine, kBaseCircle, kNewLine}},
    {"QUIT with unsaved changes on a display",
     lines({"LINE", "20,20", "30,30", "", "QUIT"}),
     Drawing::Saved, Screen::Display, 0, "", "", "drawing.dxf", {kBaseLine, kBaseCircle, kNewLine}},
    {"message boxes, dialogs and a missing font on a display",
     lines({"(alert \"Look here\")", "(getfiled \"Pick\" \"\" \"dxf\" 0)", "(acad_colordlg 1)",
            "(new_dialog \"hello\" (load_dialog \"%DIR%/hello.dcl\"))",
            "(alert (strcat \"Dialog \" (itoa (start_dialog))))", "COLOR", "FONTALT",
            "nosuchfont.shx", "ZOOM", "E", "PREVIEW", "FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::MissingFont, Screen::Display, 0, "Dialog 0", "", "out.dxf",
     {{"text:Lost font", {1, 1, 2}}}},
    {"QUIT with unsaved changes answered No by the script",
     lines({"LINE", "20,20", "30,30", "", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "", "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"QUIT with unsaved changes to a new drawing that the script names no file for",
     lines({"FILEDIA", "0", "LINE", "20,20", "30,30", "", "QUIT"}),
     Drawing::New, Screen::None, 1, "without saving the changes", "", nullptr, {}},
    {"a file dialog that the end of the script leaves open",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "FILEDIA", "1", "OPEN"}),
     Drawing::Saved, Screen::Unanswered, 0, "", "", "out.dxf", {kBaseLine, kBaseCircle}},
    {"message boxes, dialogs and the preview nobody answers",
     lines({"(alert \"Look here\")", "(getfiled \"Pick\" \"\" \"dxf\" 0)", "(acad_colordlg 1)",
            "(new_dialog \"hello\" (load_dialog \"%DIR%/hello.dcl\"))",
            "(alert (strcat \"Dialog \" (itoa (start_dialog))))", "COLOR", "PREVIEW", "FILEDIA",
            "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::Saved, Screen::Unanswered, 0, "Dialog 0", "", "out.dxf", {kBaseLine, kBaseCircle}},
    {"a save that fails stops the script",
     lines({"FILEDIA", "0", "_SAVEAS", "%DIR%/no such folder/x.dxf", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::Saved, Screen::Offscreen, 1, "SAVEAS failed: The drawing could not be saved to", "",
     nullptr, {}},
    {"a question to replace a file, left to its default (No)",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "LINE", "20,20", "30,30", "", "_SAVEAS",
            "%DRAWING%"}),
     Drawing::Saved, Screen::Unanswered, 1, "without saving the changes to out.dxf", "",
     "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"a drawing of a format this build cannot read",
     lines({"QUIT"}),
     Drawing::Dwg, Screen::Unanswered, 1, "DWG files can be neither read nor written", "recovery",
     nullptr, {}},
    {"a script path holding a semicolon, blanks, a quote and a non-ASCII letter",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "", "out.dxf", {kBaseLine, kBaseCircle},
     Setup::Alone, "a;b c\"d \xC3\xA9.scr"},
    {"another instance of the same user is up",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::Saved, Screen::Offscreen, 0, "", "", "out.dxf", {kBaseLine, kBaseCircle},
     Setup::RunningInstance},
    {"a required module that cannot be loaded",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::Unanswered, 1, "Failed to load modules", "", nullptr, {},
     Setup::BrokenModule},
    // A LISP expression that runs CLOSE ends with the drawing it closes: the rest of it
    // never runs, and the script's next line runs in the drawing that becomes active, or
    // (after the last drawing) in the one whose close waits for the script.
    {"CLOSE inside a LISP expression ends it",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/other.dxf",
            "(progn (command \"_CLOSE\") (setq i 0) (repeat 3000000 (setq i (1+ i))) "
            "(princ (strcat \"count\" \"ed\")))",
            "(princ (strcat \"then in \" (getvar \"DWGNAME\")))"}),
     Drawing::Saved, Screen::Offscreen, 0, "then in drawing.dxf", "counted", nullptr, {},
     Setup::OtherDrawing},
    {"CLOSE of the first drawing inside a LISP expression ends it",
     lines({"(progn (command \"_CLOSE\") (setq i 0) (repeat 3000000 (setq i (1+ i))) "
            "(setq done T))",
            "(princ (strcat (if done \"went on\" \"stopped\") \" at CLOSE\"))"}),
     Drawing::Saved, Screen::Offscreen, 0, "stopped at CLOSE", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}},
    // The last drawing stays while its close waits, so that the script can open the
    // next; what would draw in it or save it fails instead.
    {"lines after CLOSE of the last drawing neither draw in it nor save it",
     lines({"FILEDIA", "0", "CIRCLE", "1,1", "1", "CLOSE", "N", "LINE", "20,20", "30,30", "",
            "_QSAVE"}),
     Drawing::Saved, Screen::Offscreen, 1, "LINE was not run: the drawing is closing", "",
     "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"lines after CLOSE of the last drawing from LISP neither draw in it nor save it",
     lines({"FILEDIA", "0", "CIRCLE", "1,1", "1", "(command \"_.CLOSE\" \"_N\")", "_QSAVE",
            "QUIT"}),
     Drawing::Saved, Screen::Offscreen, 1, "QSAVE was not run: the drawing is closing", "",
     "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"REPLACERECOVER inside a LISP expression that goes on",
     lines({"(progn (command \"REPLACERECOVER\") (setq i 0) (repeat 3000000 (setq i (1+ i))) "
            "(princ (strcat \"counted \" (itoa i))))",
            "LINE", "20,20", "30,30", "", "_QSAVE"}),
     Drawing::Saved, Screen::Offscreen, 0, "counted 3000000", "", "drawing.dxf",
     {kBaseLine, kBaseCircle, kNewLine}},
    {"the lines after REPLACERECOVER go on in the recovered drawing and save it",
     lines({"REPLACERECOVER", "LINE", "20,20", "30,30", "", "_QSAVE"}),
     Drawing::Saved, Screen::Offscreen, 0, "was recovered", "cannot be replaced", "drawing.dxf",
     {kBaseLine, kBaseCircle, kNewLine}},
    {"SCRIPT naming a missing file stops the script",
     lines({"FILEDIA", "0", "SCRIPT", "%DIR%/nowhere.scr", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 1, "SCRIPT failed: Cannot open the script file", "",
     nullptr, {}},
    {"SCRIPT naming a file that holds no text stops the script",
     lines({"FILEDIA", "0", "SCRIPT", "%DIR%/binary.scr", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 1, "binary.scr", "", nullptr, {}},
    {"a command that throws stops the script",
     lines({"(xload \"libTqTestAddOn.so\")", "(tqaddon-thrower)", "TQADDONTHROW", "FILEDIA", "0",
            "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 1,
     "an error ended the command processing: the add-on's command broke", "", nullptr, {}},
    {"a command that throws in a drawing the script opened stops the script",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/other.dxf", "(xload \"libTqTestAddOn.so\")",
            "(tqaddon-thrower)", "TQADDONTHROW", "_SAVEAS", "%OUT%"}),
     Drawing::Saved, Screen::Offscreen, 1, "the add-on's command broke", "", nullptr, {},
     Setup::OtherDrawing},
    // The drawing a script opens runs the rest of it: its questions take the script's
    // lines, never a box's default, and a line it cannot run ends the run there too.
    {"an unknown command in a drawing the script opened stops the script",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/other.dxf", "NOSUCHCOMMAND", "_SAVEAS", "%OUT%"}),
     Drawing::Saved, Screen::Offscreen, 1, "Unrecognized command NOSUCHCOMMAND", "", nullptr, {},
     Setup::OtherDrawing},
    {"CLOSE in a drawing the script opened asks at the command line",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/other.dxf", "LINE", "20,20", "30,30", "", "CLOSE",
            "N"}),
     Drawing::Saved, Screen::Offscreen, 0, "Specify [Yes/No]", "Unrecognized command N", nullptr,
     {}, Setup::OtherDrawing},
    // A drawing closed without saving is not a change the script forgot.
    {"CLOSE answered No discards the changes and ends the run well",
     lines({"LINE", "20,20", "30,30", "", "CLOSE", "N"}),
     Drawing::Saved, Screen::Offscreen, 0, "Specify [Yes/No]", "without saving the changes",
     "drawing.dxf", {kBaseLine, kBaseCircle}},
    // A script is read as it runs: the lines after QUIT are never read, and a line of no
    // text past its start ends it there.
    {"QUIT ends the reading of the script",
     lines({"FILEDIA", "0", "_SAVEAS", "%OUT%", "QUIT"}) + longComment() + lines({"\x01\x02"}),
     Drawing::New, Screen::Offscreen, 0, "", "not text", "out.dxf", {}},
    {"a line of no text far into the script stops it",
     lines({"FILEDIA", "0"}) + longComment() + lines({"\x01\x02", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 1, "stopped at its line 803, which is not text", "",
     nullptr, {}},
    {"a command that fails in a script that LISP ran stops the run",
     lines({"FILEDIA", "0", "(command \"_SCRIPT\" \"inner.scr\")", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 1, "SAVEAS failed", "", nullptr, {}, Setup::InnerScript,
     "job.scr", lines({"_SAVEAS", "no such folder/x.dxf", "QUIT"})},
    {"scripts that LISP runs inside one another too deep stop the run",
     lines({"(command \"_SCRIPT\" \"job.scr\")", "QUIT"}),
     Drawing::New, Screen::Offscreen, 1, "Exceeded maximum command stack depth", "", nullptr, {}},
    // What the interface runs for the user (a layout tab's click) is not a command the
    // user ran: neither shown nor repeated by Enter.
    {"the layout command of the tabs stays out of the history",
     lines({"PICKBOX", "5", "_.SHEET_CONTROL", "_ACTIVATE", "Layout1", "", "7",
            "(princ (strcat \"box \" (itoa (getvar \"PICKBOX\")) \" in \" (getvar \"CTAB\")))",
            "FILEDIA", "0", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 0, "Default: 5\nEnter new value for PICKBOX", "SHEET_CONTROL",
     "out.dxf", {}},
    {"a command that throws for a LISP expression leaves the script running",
     lines({"(xload \"libTqTestAddOn.so\")", "(tqaddon-thrower)", "(command \"TQADDONTHROW\")",
            "FILEDIA", "0", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 0, "", "The batch run ends", "out.dxf", {}},
    // A file command that fails stops the script where it stands: the lines after it
    // would edit and save the drawing that was open before.
    {"OPEN of a missing file stops the script",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/missing.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "OPEN failed: Cannot find the file", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"OPEN of a binary DXF stops the script",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/binary.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "binary.dxf could not be opened", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"OPEN of a folder stops the script, naming it a folder",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/folder.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "folder.dxf is a folder", "Cannot find", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"OPEN of a FIFO stops the script without reading it",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/pipe.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "pipe.dxf is not a regular file", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"OPEN of a file that cannot be read stops the script",
     lines({"FILEDIA", "0", "OPEN", "%DIR%/locked.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "Cannot read the file", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::UnreadableFile},
    {"RECOVER of a missing file stops the script",
     lines({"FILEDIA", "0", "RECOVER", "%DIR%/missing.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT",
            "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "failed: Cannot find the file", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"RECOVER of a folder stops the script",
     lines({"FILEDIA", "0", "RECOVER", "%DIR%/folder.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT",
            "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "folder.dxf is a folder", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"NEW of a missing template stops the script",
     lines({"FILEDIA", "0", "NEW", "%DIR%/missing.dwt", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "NEW failed: The template was not used: Cannot find",
     "", "drawing.dxf", {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"NEW of a template that is not a drawing stops the script",
     lines({"FILEDIA", "0", "NEW", "%DIR%/binary.dxf", "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "does not read as a drawing", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}, Setup::BadFiles},
    {"NEW finds the shipped template by its name",
     lines({"FILEDIA", "0", "NEW", "standardiso.dwt", "LINE", "20,20", "30,30", "", "_SAVEAS",
            "%OUT%", "QUIT"}),
     Drawing::New, Screen::Offscreen, 0, "", "The template was not used", "out.dxf",
     {kNewLine}},
    // The same from LISP: the call gives nil, and the script stops after its line.
    {"SAVEAS into a missing folder from command stops the script",
     lines({"FILEDIA", "0", "(command \"_.SAVEAS\" \"%DIR%/nofolder/x.dxf\")", "ERASE", "ALL", "",
            "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "SAVEAS failed: The drawing could not be saved", "",
     "drawing.dxf", {kBaseLine, kBaseCircle}},
    {"QSAVE of a drawing changed on disk from command stops the script",
     lines({"FILEDIA", "0", "LINE", "20,20", "30,30", "",
            "(progn (setq f (open \"%DRAWING%\" \"a\")) (write-line \"\" f) (close f))",
            "(command \"_.QSAVE\")", "ERASE", "ALL", "", "_SAVEAS", "%OUT%", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "QSAVE failed", "", nullptr, {}},
    {"OPEN of a missing file from vl-cmdf stops the script",
     lines({"FILEDIA", "0", "(vl-cmdf \"_.OPEN\" \"%DIR%/missing.dxf\")", "ERASE", "ALL", "",
            "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "OPEN failed: Cannot find the file", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}},
    {"OPEN of a missing file from a LISP command stops the script",
     lines({"FILEDIA", "0",
            "(defun c:walk () (command \"_.OPEN\" \"%DIR%/missing.dxf\") (princ))", "WALK",
            "ERASE", "ALL", "", "_QSAVE", "QUIT", "N"}),
     Drawing::Saved, Screen::Offscreen, 1, "OPEN failed: Cannot find the file", "", "drawing.dxf",
     {kBaseLine, kBaseCircle}},
    // LISP errors and menus that do not load: the script goes on, as scripts do, but the
    // run says it failed.
    {"a LISP file that is missing",
     lines({"(load \"%DIR%/missing.lsp\")", "LINE", "20,20", "30,30", "", "FILEDIA", "0",
            "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::Offscreen, 1, "LOAD failed", "", "out.dxf", {kNewLine}},
    {"a LISP file with a syntax error, named with its line",
     lines({"(load \"%DIR%/bad.lsp\")", "LINE", "20,20", "30,30", "", "FILEDIA", "0", "_SAVEAS",
            "%OUT%", "QUIT"}),
     Drawing::New, Screen::Offscreen, 1, "bad.lsp at line 3", "", "out.dxf", {kNewLine},
     Setup::BadFiles},
    {"a LISP error in a line, at the script's end",
     lines({"(car 1)", "LINE", "20,20", "30,30", "", "FILEDIA", "0", "_SAVEAS", "%OUT%"}),
     Drawing::New, Screen::Offscreen, 1, "went on after an error: The LISP expression (car 1) failed",
     "", "out.dxf", {kNewLine}},
    {"MENULOAD of a file that is no menu",
     lines({"MENULOAD", "%DIR%/notes.txt", "LINE", "20,20", "30,30", "", "FILEDIA", "0",
            "_SAVEAS", "%OUT%", "QUIT"}),
     Drawing::New, Screen::Offscreen, 1, "notes.txt is not a menu file", "", "out.dxf", {kNewLine},
     Setup::BadFiles},
};
// clang-format on

class BatchRunTable : public BatchRun, public ::testing::WithParamInterface<BatchCase>
{
protected:
    void prepareEnvironment(QProcessEnvironment& environment) override
    {
        switch (m_screen)
        {
        case Screen::Offscreen:
            break;
        case Screen::None:
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(QString::fromLatin1(name));
            break;
        case Screen::MissingDisplay:
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":93"));
            environment.insert(QStringLiteral("XAUTHORITY"), path(QStringLiteral("noauth")));
            break;
        case Screen::Unanswered:
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
            break;
        case Screen::Display:
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.insert(QStringLiteral("DISPLAY"), m_display);
            break;
        }
        if (!m_modulePath.isEmpty())
            environment.insert(QStringLiteral("TQ_MODULE_PATH"), m_modulePath);
    }

    // A drawing with a text whose style names a shape font that is nowhere.
    void writeMissingFontDrawing()
    {
        const QString base = path(QStringLiteral("font-base.dxf"));
        writeScript(QStringLiteral("font.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("TEXT"),
                     QStringLiteral("1,1"), QStringLiteral("2"), QStringLiteral("0"),
                     QStringLiteral("Lost font"), QStringLiteral("_SAVEAS"), base,
                     QStringLiteral("QUIT")});
        m_screen = Screen::Offscreen;
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("font.scr"))})) << output();
        QFile file(base);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        const QByteArray style("AcDbTextStyleTableRecord\r\n  2\r\nStandard\r\n");
        ASSERT_TRUE(text.contains(style)) << "no standard text style";
        text.replace(style, style + "  3\r\nlostfont.shx\r\n");
        writeBytes(QStringLiteral("drawing.dxf"), text);
    }

    // An ordinary start that keeps running and listens for drawings handed over.
    void startOtherInstance()
    {
        m_other.setWorkingDirectory(m_scratch.path());
        QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        own.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        own.insert(QStringLiteral("HOME"), path(QStringLiteral("other")));
        own.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("other/config")));
        own.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        own.insert(QStringLiteral("TMPDIR"), m_scratch.path());
        own.remove(QStringLiteral("VireoArgs"));
        m_other.setProcessEnvironment(own);
        m_other.start(QStringLiteral(VIREOQT_EXECUTABLE), {});
        ASSERT_TRUE(m_other.waitForStarted(10000));
        // Up once it answers on its socket.
        QElapsedTimer waited;
        waited.start();
        for (;;)
        {
            QLocalSocket socket;
            socket.connectToServer(m_runtime.filePath(QStringLiteral("CAD Application")));
            if (socket.waitForConnected(200))
                break;
            ASSERT_LT(waited.elapsed(), 20000) << "the other instance never listened";
            ASSERT_EQ(m_other.state(), QProcess::Running)
                << m_other.readAllStandardError().toStdString();
            QThread::msleep(100);
        }
    }

    // A virtual display of its own; false when the machine has no Xvfb.
    bool startDisplay()
    {
        if (!m_xvfb.start())
            return false;
        m_display = m_xvfb.name();
        return true;
    }

    void TearDown() override
    {
        m_xvfb.stop();
        if (m_other.state() != QProcess::NotRunning)
        {
            m_other.kill();
            m_other.waitForFinished(10000);
        }
    }

    Screen m_screen = Screen::Offscreen;
    QString m_modulePath;
    QProcess m_other;
    VirtualDisplay m_xvfb;
    QString m_display;
};

TEST_P(BatchRunTable, EndsAndTellsTheTruth)
{
    const BatchCase& c = GetParam();
    if (c.screen == Screen::Display && !startDisplay())
        GTEST_SKIP() << "no virtual X display (Xvfb) on this machine";
    const QString out = path(QStringLiteral("out.dxf"));
    const QString drawing = path(QStringLiteral("drawing.dxf"));
    QStringList arguments;
    switch (c.drawing)
    {
    case Drawing::New:
        break;
    case Drawing::Saved:
    {
        const std::string base = savedDrawing();
        ASSERT_FALSE(base.empty());
        writeBytes(QStringLiteral("drawing.dxf"), QByteArray::fromStdString(base));
        arguments << drawing;
        break;
    }
    case Drawing::Dwg:
        // A DWG file's version mark, then binary data.
        writeBytes(QStringLiteral("drawing.dwg"),
                   QByteArray("AC1027\0\0\0\0\0\1\x1f\x02\x7f\x80\x90\x00\x03", 19));
        arguments << path(QStringLiteral("drawing.dwg"));
        break;
    case Drawing::MissingFont:
        writeMissingFontDrawing();
        arguments << drawing;
        break;
    }
    if (c.setup == Setup::BrokenModule)
    {
        // A file of the module's name that is no library, found before the real one.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("modules"))));
        writeBytes(QStringLiteral("modules/TQCommands.tx"), QByteArray("not a library"));
        m_modulePath = path(QStringLiteral("modules"));
    }
    if (c.setup == Setup::RunningInstance)
    {
        ASSERT_NO_FATAL_FAILURE(startOtherInstance());
    }
    if (c.setup == Setup::OtherDrawing)
    {
        QFile::remove(path(QStringLiteral("other.dxf")));
        ASSERT_TRUE(QFile::copy(drawing, path(QStringLiteral("other.dxf"))));
    }
    if (c.setup == Setup::InnerScript)
        writeScript(QStringLiteral("inner.scr"), c.inner);
    if (c.setup == Setup::BadFiles)
    {
        // The binary form's sentinel, then group code 0 and SECTION as it writes them.
        static const char binary[] = "AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0";
        writeBytes(QStringLiteral("binary.dxf"), QByteArray(binary, sizeof binary - 1));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.dxf"))));
        ASSERT_EQ(::mkfifo(path(QStringLiteral("pipe.dxf")).toLocal8Bit().constData(), 0600), 0);
        writeScript(QStringLiteral("bad.lsp"),
                    {QStringLiteral("(setq a 1)"), QStringLiteral(";; a comment"),
                     QStringLiteral("(defun f (x)"), QStringLiteral("  (+ x 1)")});
        writeScript(QStringLiteral("notes.txt"), {QStringLiteral("***POP1")});
    }
    if (c.setup == Setup::UnreadableFile)
    {
        ASSERT_TRUE(QFile::copy(drawing, path(QStringLiteral("locked.dxf"))));
        QFile locked(path(QStringLiteral("locked.dxf")));
        ASSERT_TRUE(locked.setPermissions(QFileDevice::Permissions()));
        if (locked.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "this user reads files whatever their permissions";
    }

    QStringList script;
    writeBytes(QStringLiteral("hello.dcl"),
               QByteArray("hello : dialog { label = \"Hello\"; ok_only; }\n"));
    writeBytes(QStringLiteral("binary.scr"), QByteArray("LINE\n\x01\x02\x03\n", 9));
    for (const QString& line : c.script)
        script << QString(line)
                      .replace(QStringLiteral("%OUT%"), out)
                      .replace(QStringLiteral("%DRAWING%"), drawing)
                      .replace(QStringLiteral("%DIR%"), m_scratch.path());
    const QString scriptName = QString::fromUtf8(c.scriptName);
    writeScript(scriptName, script);
    m_screen = c.screen;
    run(QStringList{QStringLiteral("-b"), path(scriptName)} + arguments);

    const std::string said = m_process.readAllStandardError().toStdString();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), c.exitCode) << said;
    if (*c.said != '\0')
    {
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    if (*c.notSaid != '\0')
    {
        EXPECT_EQ(said.find(c.notSaid), std::string::npos) << said;
    }
    if (c.savedIn == nullptr)
    {
        EXPECT_FALSE(QFileInfo::exists(out)) << said;
        return;
    }
    const QString saved = path(QString::fromLatin1(c.savedIn));
    ASSERT_TRUE(QFileInfo::exists(saved)) << said;
    Reader reader;
    expectShapes(reader.shapes(saved), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchRunTable, ::testing::ValuesIn(kBatchCases),
                         [](const ::testing::TestParamInfo<BatchCase>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return std::to_string(info.index) + "_" + name;
                         });

// A script run with SCRIPT at the screen stops where OPEN fails, saying why: the lines
// after it never erase and save the drawing that was open before.
TEST_F(BatchRun, AFailedOpenStopsAScriptRunAtTheScreen)
{
    writeScript(QStringLiteral("main.dxf"), dxfEntitiesToEnd(dxfLine()));
    writeScript(QStringLiteral("walk.scr"),
                {QStringLiteral("OPEN"), path(QStringLiteral("missing.dxf")),
                 QStringLiteral("ERASE"), QStringLiteral("ALL"), QString(),
                 QStringLiteral("_QSAVE")});
    EXPECT_TRUE(
        runProbed(QStringLiteral("type:FILEDIA;type:0;type:SCRIPT;type:%1;wait;wait;report;close")
                      .arg(path(QStringLiteral("walk.scr"))),
                  {path(QStringLiteral("main.dxf"))}))
        << output();
    const QString seen = probeReport();
    EXPECT_TRUE(seen.contains(QStringLiteral("Cannot find the file"))) << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("The script stopped: OPEN failed")))
        << seen.toStdString();
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("main.dxf"))), {{"line", {0, 0, 10, 5}}});
}

TEST_F(BatchRun, TheVersionPrintsWithoutADisplay)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "VireoArgs"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), m_scratch.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VIREOQT_EXECUTABLE), {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const std::string printed = process.readAllStandardOutput().toStdString();
    EXPECT_EQ(printed.rfind("Version Information:\nProduct version: ", 0), 0u) << printed;
}

} // namespace
