// A stored action macro in the program itself: the macro file in the actions folder
// becomes a command at the start, typing its name replays the recorded command with
// its answers on the drawing, and at the end the macro is written back and still reads.

#include "E2eSession.h"

#include "macros/TqActionMacroImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <QDir>
#include <QFileInfo>

using namespace e2etest;

namespace
{

class ActionMacroRun : public ProgramRun
{
protected:
    // The file form of a point answer, as the recorder would store it.
    static QString encodedPoint(double x, double y)
    {
        odInitialize(nullptr);
        QString text;
        {
            OdSmartPtr<CTqUserInteractionImpl> saver(new CTqUserInteractionImpl(), kOdRxObjAttach);
            text = CTqActionSaver::ToText(
                saver->ResBuf2ByteArray(OdResBuf::newRb(5009, OdGePoint3d(x, y, 0))));
        }
        odUninitialize();
        return text;
    }

    // Plays the macro on a new drawing in a batch run: the run fails, naming the step
    // the macro stopped at; the macro reports no completion and the script no save.
    void expectPlayStopsAt(const QString& macro, const std::string& stopped)
    {
        const QString after = path(QStringLiteral("after.dxf"));
        writeScript(QStringLiteral("play.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"), macro, QStringLiteral("_SAVEAS"),
                     after, QStringLiteral("QUIT")});
        EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("play.scr"))}));
        const std::string said = output();
        EXPECT_EQ(m_process.exitCode(), 1) << said;
        EXPECT_NE(said.find(stopped), std::string::npos) << said;
        EXPECT_EQ(said.find("macro completed"), std::string::npos) << said;
        EXPECT_FALSE(QFileInfo::exists(after)) << said;
    }
};

} // namespace

TEST_F(ActionMacroRun, TypingAStoredMacrosNameReplaysItsLine)
{
    const QString actions = path(QStringLiteral("Actions"));
    ASSERT_TRUE(QDir().mkpath(actions));
    const QString file = QDir(actions).filePath(QStringLiteral("Tour.am"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<macro name=\"Tour\">\n"
                           "    <action type=\"command\" name=\"LINE\">\n"
                           "        <action type=\"input\" mode=\"0\" return_status=\"5100\" "
                           "result=\"%1\"/>\n"
                           "        <action type=\"input\" mode=\"0\" return_status=\"5100\" "
                           "result=\"%2\"/>\n"
                           "        <action type=\"input\" mode=\"0\" return_status=\"5000\"/>\n"
                           "    </action>\n"
                           "</macro>\n")
                .arg(encodedPoint(0, 0), encodedPoint(10, 0))
                .toUtf8());
    }

    // The actions folder is a setting kept from one run to the next.
    writeScript(QStringLiteral("folder.scr"),
                {QStringLiteral("ACTPATH"), actions, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("folder.scr"))})) << output();

    const QString saved = path(QStringLiteral("toured.dxf"));
    writeScript(QStringLiteral("play.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("tour"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("play.scr"))})) << output();

    {
        Reader reader;
        expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
    }

    // Written back at the end in the program's own form, and it reads again.
    odInitialize(nullptr);
    {
        OdSmartPtr<CTqActionMacroImpl> macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
        ASSERT_TRUE(macro->Load(CTqString(file)));
        EXPECT_EQ(macro->GetName(), CTqString(L"Tour"));
        EXPECT_EQ(macro->GetActionCount(), 1);
    }
    odUninitialize();
}

TEST_F(ActionMacroRun, ARecordingKeptAsAMacroReplaysInTheNextRun)
{
    const QString actions = path(QStringLiteral("RecordedActions"));
    ASSERT_TRUE(QDir().mkpath(actions));
    const QString first = path(QStringLiteral("recorded.dxf"));
    // Recorded and named in one run; ERASE then the replay leave only the replayed line.
    writeScript(QStringLiteral("record.scr"),
                {QStringLiteral("ACTPATH"), actions, QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("ACTRECORD"), QStringLiteral("LINE"), QStringLiteral("2,3"),
                 QStringLiteral("8,3"), QString(), QStringLiteral("ACTSTOP"),
                 QStringLiteral("../x"), QStringLiteral("Walk"), QStringLiteral("ERASE"),
                 QStringLiteral("ALL"), QString(), QStringLiteral("WALK"),
                 QStringLiteral("_SAVEAS"), first, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("record.scr"))})) << output();
    {
        Reader reader;
        expectShapes(reader.shapes(first), {{"line", {2, 3, 8, 3}}});
    }
    // The refused name made no file; the kept macro is a file and a command next time.
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("../x.am"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Walk.am"))));

    const QString second = path(QStringLiteral("replayed.dxf"));
    writeScript(QStringLiteral("replay.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("walk"),
                 QStringLiteral("_SAVEAS"), second, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("replay.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(second), {{"line", {2, 3, 8, 3}}});
}

TEST_F(ActionMacroRun, APlayedPickThatFindsNothingStopsThePlaybackThere)
{
    // Recorded on a drawing whose line the pick finds; played where nothing lies there.
    const QString actions = path(QStringLiteral("Actions"));
    ASSERT_TRUE(QDir().mkpath(actions));
    writeScript(QStringLiteral("line.dxf"), dxfEntitiesToEnd(dxfLine()));
    writeEmptyDrawing(QStringLiteral("empty.dxf"));
    writeScript(QStringLiteral("record.scr"),
                {QStringLiteral("ACTPATH"), actions, QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("ACTRECORD"), QStringLiteral("MOVE"), QStringLiteral("5,2.5"),
                 QString(), QStringLiteral("0,0"), QStringLiteral("5,5"), QStringLiteral("ACTSTOP"),
                 QStringLiteral("Mv"), QStringLiteral("_SAVEAS"), path(QStringLiteral("moved.dxf")),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("record.scr")),
                     path(QStringLiteral("line.dxf"))}))
        << output();
    {
        Reader reader;
        expectShapes(reader.shapes(path(QStringLiteral("moved.dxf"))), {{"line", {5, 5, 15, 10}}});
    }

    const QString after = path(QStringLiteral("after.dxf"));
    writeScript(QStringLiteral("play.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("MV"),
                 QStringLiteral("_SAVEAS"), after, QStringLiteral("QUIT")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("play.scr")),
                      path(QStringLiteral("empty.dxf"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("Play of \"Mv\" macro stopped at action 1 (MOVE): the recorded pick at 5,2.5,0 "
                        "selects nothing."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("macro completed"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(after)) << said;
}

// Enter at ACTSTOP's name prompt keeps the recording under the name offered, one that no
// command has yet: the next recording is offered the next free name.
TEST_F(ActionMacroRun, EnterAtTheNamePromptKeepsTheRecordingUnderTheNameOffered)
{
    const QString actions = path(QStringLiteral("Actions"));
    ASSERT_TRUE(QDir().mkpath(actions));
    writeScript(QStringLiteral("first.scr"),
                {QStringLiteral("ACTPATH"), actions, QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("ACTRECORD"), QStringLiteral("LINE"), QStringLiteral("2,3"),
                 QStringLiteral("8,3"), QString(), QStringLiteral("ACTSTOP"), QString(),
                 QStringLiteral("_SAVEAS"), path(QStringLiteral("first.dxf")), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("first.scr"))})) << output();
    std::string said = output();
    EXPECT_NE(said.find("Default: ActionMacro001\nEnter action macro name"), std::string::npos) << said;
    EXPECT_EQ(said.find("discarded"), std::string::npos) << said;
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("ActionMacro001.am"))));

    // ActionMacro001 is a command now: the next recording is offered ActionMacro002.
    const QString saved = path(QStringLiteral("both.dxf"));
    writeScript(QStringLiteral("second.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("ACTRECORD"),
                 QStringLiteral("CIRCLE"), QStringLiteral("5,5"), QStringLiteral("1"),
                 QStringLiteral("ACTSTOP"), QString(), QStringLiteral("ERASE"), QStringLiteral("ALL"),
                 QString(), QStringLiteral("ActionMacro001"), QStringLiteral("ActionMacro002"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("second.scr"))})) << output();
    said = output();
    EXPECT_NE(said.find("Default: ActionMacro002\nEnter action macro name"), std::string::npos) << said;
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("ActionMacro002.am"))));
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {2, 3, 8, 3}}, {"circle", {5, 5, 1}}});
}

// A played step that fails stops the macro there, naming the step, and a batch run that
// played it ends failed: a value the variable refuses on this drawing (recorded on one
// that has the layer), and a command this run does not have.
TEST_F(ActionMacroRun, APlayedStepThatFailsStopsTheMacroThere)
{
    const QString actions = path(QStringLiteral("Actions"));
    ASSERT_TRUE(QDir().mkpath(actions));
    writeScript(QStringLiteral("record.scr"),
                {QStringLiteral("ACTPATH"), actions, QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") "
                                "(100 . \"AcDbLayerTableRecord\") (2 . \"WALLS\") (70 . 0) (62 . 1) "
                                "(6 . \"Continuous\")))"),
                 QStringLiteral("ACTRECORD"), QStringLiteral("CLAYER"), QStringLiteral("WALLS"),
                 QStringLiteral("CIRCLE"), QStringLiteral("5,5"), QStringLiteral("2"),
                 QStringLiteral("ACTSTOP"), QStringLiteral("Walls"), QStringLiteral("_SAVEAS"),
                 path(QStringLiteral("recorded.dxf")), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("record.scr"))})) << output();
    {
        Reader reader;
        expectShapes(reader.shapes(path(QStringLiteral("recorded.dxf"))), {{"circle", {5, 5, 2}}});
    }
    expectPlayStopsAt(QStringLiteral("walls"), "Play of \"Walls\" macro stopped at action 1 (CLAYER): ");

    QFile file(QDir(actions).filePath(QStringLiteral("Missing.am")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<macro name=\"Missing\">\n"
                              "    <action type=\"command\" name=\"NOSUCHCOMMAND\"/>\n"
                              "    <action type=\"command\" name=\"LINE\">\n"
                              "        <action type=\"input\" mode=\"0\" return_status=\"5100\" "
                              "result=\"%1\"/>\n"
                              "        <action type=\"input\" mode=\"0\" return_status=\"5100\" "
                              "result=\"%2\"/>\n"
                              "        <action type=\"input\" mode=\"0\" return_status=\"5000\"/>\n"
                              "    </action>\n"
                              "</macro>\n")
                   .arg(encodedPoint(0, 0), encodedPoint(10, 0))
                   .toUtf8());
    file.close();
    expectPlayStopsAt(QStringLiteral("missing"),
                      "Play of \"Missing\" macro stopped at action 1 (NOSUCHCOMMAND): Unrecognized "
                      "command NOSUCHCOMMAND.");
}
