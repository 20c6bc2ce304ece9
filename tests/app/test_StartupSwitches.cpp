// Start-up switches: every switch of the table, the parsing edge cases and the
// one-time resolution of the drawing and the script through the services object.

#include "FakeSystemServices.h"

#include "app/TqStartupSwitches.h"

#include <Tq/CTqJWAPIManager.h>
#include <Tq/CTqUtils.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Everything the switches answer, read through the public getters.
struct Snapshot
{
    // The texts are copied into standard strings, so a snapshot stays usable after the switches
    // object it was read from is gone.
    std::wstring script, templ, hardware, view, profile, sheetSet, workspace, drawing, plotFile;
    std::vector<std::wstring> supportFolders;
    // These starting values are the expected defaults, and the NoArguments case compares them with
    // a real parse. ignoreAllAsserts is the one flag that starts as true. A default changed in the
    // switches has to be changed here too.
    bool defaultPointingDevice = false, noLogo = false, minimized = false, hidden = false,
         noSSM = false, ignoreAllAsserts = true, automation = false, performanceMonitor = false,
         showVersion = false, ignoreBlacklist = false;
    std::vector<std::wstring> errors;

    // The defaulted comparison takes in every field, also one added later. snapshotOf and PrintTo
    // have to be extended by hand.
    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this function through the namespace of Snapshot, so the two must stay together.
// Without it, a failed comparison would print raw bytes.
void PrintTo(const Snapshot& s, std::ostream* os)
{
    // A narrow stream cannot print wide strings, so they pass through QString and come out as
    // UTF-8.
    auto text = [](const std::wstring& w) { return QString::fromStdWString(w).toStdString(); };
    *os << "{script=" << text(s.script) << " template=" << text(s.templ)
        << " hardware=" << text(s.hardware) << " view=" << text(s.view)
        << " profile=" << text(s.profile) << " sheetSet=" << text(s.sheetSet)
        << " workspace=" << text(s.workspace) << " drawing=" << text(s.drawing)
        << " plot=" << text(s.plotFile) << " folders=" << s.supportFolders.size()
        << " flags=" << s.defaultPointingDevice << s.noLogo << s.minimized << s.hidden << s.noSSM
        << s.ignoreAllAsserts << s.automation << s.performanceMonitor << s.showVersion
        << s.ignoreBlacklist << " errors=" << s.errors.size();
    // Errors are printed in full, while support folders appear above only as a count.
    for (const std::wstring& e : s.errors)
        *os << " [" << text(e) << "]";
    *os << "}";
}

// GetScript and GetDrawingFile search through the system services once these are registered. The
// table tests register none and so see the text as it was typed.
Snapshot snapshotOf(CTqStartupSwitches& s)
{
    Snapshot r;
    r.script = s.GetScript().std_wstr();
    r.templ = s.GetTemplate().std_wstr();
    r.hardware = s.GetHardwareConfiguration().std_wstr();
    r.view = s.GetView().std_wstr();
    r.profile = s.GetProfile().std_wstr();
    r.sheetSet = s.GetSheetSet().std_wstr();
    r.workspace = s.GetWorkspace().std_wstr();
    r.drawing = s.GetDrawingFile().std_wstr();
    r.plotFile = s.GetPlotFile().std_wstr();
    for (const CTqString& folder : s.GetSupportFolders())
        r.supportFolders.push_back(folder.std_wstr());
    r.defaultPointingDevice = s.IsDefaultPointingDevice();
    r.noLogo = s.IsNoLogo();
    r.minimized = s.IsMinimized();
    r.hidden = s.IsHidden();
    r.noSSM = s.IsNoSSM();
    r.ignoreAllAsserts = s.IsIgnoreAllAsserts();
    r.automation = s.IsAutomation();
    r.performanceMonitor = s.IsPerformanceMonitor();
    r.showVersion = s.ShowVersionInformation();
    r.ignoreBlacklist = s.IsIgnoreBlacklist();
    for (const CTqString& e : s.GetArgumentErrors())
        r.errors.push_back(e.std_wstr());
    return r;
}

// The first element stands for the program itself, as in argv, and is not parsed. Without it the
// first real argument would be skipped.
QStringList withProgram(const QStringList& arguments)
{
    return QStringList{QStringLiteral("/opt/vireoqt/bin/VIREOQT")} + arguments;
}

// A null argv makes the constructor read the list instead. argc counts the program as well: for
// "-p mine" it is 3.
Snapshot parse(const QStringList& arguments)
{
    QStringList list = withProgram(arguments);
    int argc = list.size();
    CTqStartupSwitches switches(argc, nullptr, list);
    return snapshotOf(switches);
}

struct SwitchCase
{
    // The label becomes part of the test name, so it must be unique within its suite and made of
    // letters, digits and underscores.
    const char* label;
    QStringList arguments;
    std::function<void(Snapshot&)> expect; // changes from the defaults
};

// The class has no members of its own; both sets of cases below attach to it and run through the
// same test body.
class StartupSwitchesTable : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P(StartupSwitchesTable, ParsesAsTheSwitchTableSays)
{
    const SwitchCase& c = GetParam();
    // The case edits a snapshot of the defaults, and the whole snapshot is compared. A switch that
    // also disturbs an unrelated field therefore fails, as does an unexpected error entry.
    Snapshot expected;
    c.expect(expected);
    EXPECT_EQ(parse(c.arguments), expected) << c.arguments.join(' ').toStdString();
}

// The refused argument follows this text as it was typed, for example "Invalid arguments for
// parameter -nologo". The trailing blank is part of the message.
const QString kInvalid = QStringLiteral("Invalid arguments for parameter ");

// "-b" and "-m" both fill the script. Ignoring asserts is the default, so "-ia" can show an effect
// only after "-sa" has turned it off; together the two cases show that the later switch wins.
INSTANTIATE_TEST_SUITE_P(
    EverySwitch, StartupSwitchesTable,
    ::testing::Values(
        SwitchCase{"b_Script", {"-b", "run.scr"}, [](Snapshot& s) { s.script = L"run.scr"; }},
        SwitchCase{"m_Script", {"-m", "run.scr"}, [](Snapshot& s) { s.script = L"run.scr"; }},
        SwitchCase{"t_Template", {"-t", "a.dwt"}, [](Snapshot& s) { s.templ = L"a.dwt"; }},
        SwitchCase{"c_Hardware", {"-c", "hw"}, [](Snapshot& s) { s.hardware = L"hw"; }},
        SwitchCase{"v_View", {"-v", "front"}, [](Snapshot& s) { s.view = L"front"; }},
        SwitchCase{"s_SupportFolders",
                   {"-s", "C:/a;C:/b"},
                   [](Snapshot& s) {
                       // The semicolon separates the folders, and the colon after a drive letter
                       // does not: "C:/a;C:/b" gives two entries.
                       s.supportFolders = {L"C:/a", L"C:/b"};
                   }},
        SwitchCase{"r_PointingDevice", {"-r"}, [](Snapshot& s) { s.defaultPointingDevice = true; }},
        SwitchCase{"nologo", {"-nologo"}, [](Snapshot& s) { s.noLogo = true; }},
        SwitchCase{"p_Profile", {"-p", "mine"}, [](Snapshot& s) { s.profile = L"mine"; }},
        SwitchCase{"nossm", {"-nossm"}, [](Snapshot& s) { s.noSSM = true; }},
        SwitchCase{"set_SheetSet", {"-set", "ss"}, [](Snapshot& s) { s.sheetSet = L"ss"; }},
        SwitchCase{"w_Workspace", {"-w", "ws"}, [](Snapshot& s) { s.workspace = L"ws"; }},
        SwitchCase{"pl_PlotFile", {"-pl", "p.plt"}, [](Snapshot& s) { s.plotFile = L"p.plt"; }},
        SwitchCase{"ia_IgnoreAsserts", {"-sa", "-ia"}, [](Snapshot& s) {}},
        SwitchCase{"sa_ShowAsserts", {"-sa"}, [](Snapshot& s) { s.ignoreAllAsserts = false; }},
        SwitchCase{"sa_AfterIa", {"-ia", "-sa"}, [](Snapshot& s) { s.ignoreAllAsserts = false; }},
        SwitchCase{"d_Drawing", {"-d", "a.dwg"}, [](Snapshot& s) { s.drawing = L"a.dwg"; }},
        SwitchCase{"PlainDrawing", {"a.dwg"}, [](Snapshot& s) { s.drawing = L"a.dwg"; }},
        SwitchCase{"i_Minimized", {"-i"}, [](Snapshot& s) { s.minimized = true; }},
        SwitchCase{"embedding", {"-embedding"}, [](Snapshot& s) { s.automation = true; }},
        SwitchCase{"perfmon", {"-perfmon"}, [](Snapshot& s) { s.performanceMonitor = true; }},
        SwitchCase{"version", {"--version"}, [](Snapshot& s) { s.showVersion = true; }},
        SwitchCase{"h_Hidden", {"-h"}, [](Snapshot& s) { s.hidden = true; }},
        SwitchCase{"skipdriverwarnings",
                   {"-skipdriverwarnings"},
                   [](Snapshot& s) { s.ignoreBlacklist = true; }},
        SwitchCase{"NoArguments", {}, [](Snapshot&) {}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.label); });

// Names match in any letter case but only as a whole, and a slash starts no switch. An argument
// that matches nothing is taken as the drawing without an error, and a later one replaces an
// earlier one. A value switch with nothing after it is dropped silently.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StartupSwitchesTable,
    ::testing::Values(
        SwitchCase{"CapitalP", {"-P", "mine"}, [](Snapshot& s) { s.profile = L"mine"; }},
        SwitchCase{"CapitalNoLogo", {"-NOLOGO"}, [](Snapshot& s) { s.noLogo = true; }},
        SwitchCase{"SlashIsDrawing", {"/p"}, [](Snapshot& s) { s.drawing = L"/p"; }},
        SwitchCase{"UnknownSwitchIsDrawing", {"-xyz"}, [](Snapshot& s) { s.drawing = L"-xyz"; }},
        SwitchCase{"NoAbbreviation", {"-nolog"}, [](Snapshot& s) { s.drawing = L"-nolog"; }},
        SwitchCase{"SingleMinusVersionIsDrawing",
                   {"-version"},
                   [](Snapshot& s) { s.drawing = L"-version"; }},
        SwitchCase{
            "LastPlainArgumentWins", {"a.dwg", "b.dwg"}, [](Snapshot& s) { s.drawing = L"b.dwg"; }},
        SwitchCase{"TrailingBlanksTrimmedFromDrawing",
                   {"a.dwg  "},
                   [](Snapshot& s) { s.drawing = L"a.dwg"; }},
        SwitchCase{"SwitchAsValueIsRejected",
                   {"-p", "-nologo", "myprofile"},
                   [](Snapshot& s)
                   {
                       // "-p" waits for a value and refuses "-nologo" because that is a switch.
                       // The refusal is recorded and "-nologo" is not carried out either, so
                       // noLogo keeps its default. "-p" goes on waiting and takes "myprofile".
                       s.profile = L"myprofile";
                       s.errors = {(kInvalid + "-nologo").toStdWString()};
                   }},
        SwitchCase{"ValueSwitchLastIsIgnored", {"-p"}, [](Snapshot&) {}},
        SwitchCase{"VersionThenDrawing",
                   {"--version", "x.dwg"},
                   [](Snapshot& s)
                   {
                       // Asking for the version does not end the parse, so the drawing after it is
                       // still read.
                       s.showVersion = true;
                       s.drawing = L"x.dwg";
                   }},
        SwitchCase{"ActiveXWithoutAutomationIsDrawing",
                   {"-activex"},
                   [](Snapshot& s) { s.drawing = L"-activex"; }},
        SwitchCase{"MixedSwitches",
                   {"-nologo", "-p", "prof", "c.dwg", "-h"},
                   [](Snapshot& s)
                   {
                       // "prof" is used up as the value of "-p", which leaves "c.dwg" as the plain
                       // argument. A switch after the drawing still counts.
                       s.noLogo = true;
                       s.profile = L"prof";
                       s.drawing = L"c.dwg";
                       s.hidden = true;
                   }},
        SwitchCase{
            "EmptyArgumentReplacesDrawing", {"a.dwg", ""}, [](Snapshot& s) { s.drawing = L""; }}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.label); });

TEST(StartupSwitches, ReadsArgvWhenGiven)
{
    // argv needs writable characters, which string literals are not, so the arguments are kept in
    // arrays. The closing null follows the C rule for argv[argc].
    char program[] = "VIREOQT";
    char p[] = "-p";
    char profile[] = "argvprofile";
    char* argv[] = {program, p, profile, nullptr};
    int argc = 3;
    // The list carries "-h" to prove that it is left aside when argv is given: if it were read as
    // well, the hidden flag would be set.
    CTqStartupSwitches switches(argc, argv, QStringList{"ignored", "-h"});
    EXPECT_EQ(switches.GetProfile().toQString(), QStringLiteral("argvprofile"));
    EXPECT_FALSE(switches.IsHidden());
}

TEST(StartupSwitches, LooksAtNoMoreThanArgcElements)
{
    QStringList list = withProgram({"-nologo", "-h"});
    // The list has three elements, but a count of 2 covers the program and "-nologo" only, so "-h"
    // must stay unread.
    int argc = 2;
    CTqStartupSwitches switches(argc, nullptr, list);
    EXPECT_TRUE(switches.IsNoLogo());
    EXPECT_FALSE(switches.IsHidden());
}

TEST(StartupSwitches, ExistingDrawingSetsWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString drawing = dir.filePath(QStringLiteral("plan.dxf"));
    // The drawing only has to exist, so an empty file is enough.
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The working folder gets a value first, so that clearing it is a visible change.
    SetWorkingDirPath(CTqString(L"/somewhere"));
    QStringList list = withProgram({QStringLiteral("a-missing.dwg")});
    int argc = list.size();
    CTqStartupSwitches missing(argc, nullptr, list);
    EXPECT_TRUE(CTqUtils::workingDirPath().empty()) << "construction clears the working folder";

    list = withProgram({drawing});
    argc = list.size();
    CTqStartupSwitches existing(argc, nullptr, list);
    // The folder that holds the drawing becomes the working folder. An existing file is what makes
    // the difference, as the missing drawing above left it empty.
    EXPECT_EQ(CTqUtils::workingDirPath().toQString(), QDir(dir.path()).absolutePath());
    // The working folder is shared by the whole process, so it is emptied again for the tests that
    // follow.
    SetWorkingDirPath(CTqString(L""));
}

TEST(StartupSwitches, CheckParameterByModeIgnoresCaseOnly)
{
    // The first text is the argument as typed and the second the bare switch name. A match needs
    // the minus and the full name, so "pl", "/pl" and the shorter "-p" all fail against "pl".
    EXPECT_TRUE(CTqStartupSwitches::CheckParameterByMode(CTqString(L"-PL"), CTqString(L"pl")));
    EXPECT_FALSE(CTqStartupSwitches::CheckParameterByMode(CTqString(L"pl"), CTqString(L"pl")));
    EXPECT_FALSE(CTqStartupSwitches::CheckParameterByMode(CTqString(L"/pl"), CTqString(L"pl")));
    EXPECT_FALSE(CTqStartupSwitches::CheckParameterByMode(CTqString(L"-p"), CTqString(L"pl")));
}

TEST(StartupSwitches, GetValueKeepsModeWhenRejected)
{
    QStringList list = withProgram({});
    int argc = list.size();
    CTqStartupSwitches switches(argc, nullptr, list);
    // The mode is both input and output: it says which switch waits for a value. A refused value
    // leaves it as it is, so the next argument can still fill the profile; an accepted one sets it
    // to kNone. The SwitchAsValueIsRejected case rests on this.
    CTqStartupSwitches::Mode mode = CTqStartupSwitches::kProfile;
    EXPECT_FALSE(switches.GetValue(mode, CTqString(L"-nologo")));
    EXPECT_EQ(mode, CTqStartupSwitches::kProfile);
    EXPECT_TRUE(switches.GetValue(mode, CTqString(L"prof")));
    EXPECT_EQ(mode, CTqStartupSwitches::kNone);
    EXPECT_EQ(switches.GetProfile().toQString(), QStringLiteral("prof"));
}

TEST(StartupSwitches, TextGettersMarkTheirMember)
{
    QStringList list = withProgram({"-t", "a.dwt"});
    int argc = list.size();
    CTqStartupSwitches switches(argc, nullptr, list);
    // HasValid takes the address of the text, so the getter must answer a reference to the member
    // itself and the test must bind it as one. A copy would have another address and would not be
    // recognised.
    const CTqString& templ = switches.GetTemplate();
    EXPECT_TRUE(switches.HasValid(&templ));
    // Calling the getter is not enough to mark a member: no profile was given, so it stays
    // unmarked.
    EXPECT_FALSE(switches.HasValid(&switches.GetProfile()));
}

// Availability is fixed at construction, and started counts the requests to start the server.
class FakeAutomation : public CTqJWAPIManager
{
public:
    explicit FakeAutomation(bool available) : m_available(available) {}
    bool IsAvailable() override { return m_available; }
    void Shutdown() override {}
    void StartServer() override { ++started; }
    int started = 0;

private:
    bool m_available;
};

TEST(StartupSwitches, ActiveXStartsTheAutomationServerWhenAvailable)
{
    FakeAutomation automation(true);
    // The manager is registered for the whole process but lives on this stack, so it is taken out
    // again right after the parse. Later tests would otherwise reach a dead object.
    standin::kernel::setJWAPIManager(&automation);
    const Snapshot parsed = parse({"-activex"});
    standin::kernel::setJWAPIManager(nullptr);
    // An accepted "-activex" leaves no trace in the snapshot, neither as a drawing nor as an error
    // nor in the automation flag. The start of the server is its one visible effect.
    EXPECT_EQ(parsed, Snapshot());
    EXPECT_EQ(automation.started, 1);
}

TEST(StartupSwitches, ActiveXIsDrawingWhenAutomationUnavailable)
{
    FakeAutomation automation(false);
    standin::kernel::setJWAPIManager(&automation);
    const Snapshot parsed = parse({"-activex"});
    standin::kernel::setJWAPIManager(nullptr);
    // With a manager that is not available, the argument falls back to being the drawing, just as
    // with no manager at all.
    EXPECT_EQ(parsed.drawing, L"-activex");
    EXPECT_EQ(automation.started, 0);
}

// Resolution of the drawing and the script through the registered services.
class StartupSwitchesResolution : public ::testing::Test
{
protected:
    // The services object is a member of the fixture and dies with it. TearDown runs before that,
    // so no pointer to it stays registered.
    void TearDown() override { SetTqSystemServices(nullptr); }

    // The list and the count are kept in members so that they live as long as the switches built
    // from them. A second call destroys the earlier object, and pointers answered before it become
    // invalid.
    CTqStartupSwitches* make(const QStringList& arguments)
    {
        m_list = withProgram(arguments);
        m_argc = m_list.size();
        m_switches = std::make_unique<CTqStartupSwitches>(m_argc, nullptr, m_list);
        return m_switches.get();
    }

    FakeSystemServices services;

private:
    QStringList m_list;
    int m_argc = 0;
    // Declared last and so destroyed first, before the list and the count it was built from.
    std::unique_ptr<CTqStartupSwitches> m_switches;
};

TEST_F(StartupSwitchesResolution, BeforeServicesAnswersRawTextUnmarked)
{
    CTqStartupSwitches* switches = make({"plan.dwg"});
    EXPECT_EQ(switches->GetDrawingFile().toQString(), QStringLiteral("plan.dwg"));
    // The text read before the services exist must stay unmarked. Marking it would freeze the raw
    // name, and the search below would not take place.
    EXPECT_FALSE(switches->HasValid(&switches->GetDrawingFile()));

    // Tells the fake services which path to answer for this name; the lost.dwg test adds no such
    // entry, and its search fails.
    services.found[QStringLiteral("plan.dwg")] = QStringLiteral("/data/plan.dwg");
    SetTqSystemServices(&services);
    EXPECT_EQ(switches->GetDrawingFile().toQString(), QStringLiteral("/data/plan.dwg"));
    EXPECT_TRUE(switches->HasValid(&switches->GetDrawingFile()));
    // GetDrawingFile ran twice after the services were registered, yet one search is recorded: the
    // first result is kept and answered again.
    EXPECT_EQ(services.searches, QStringList{QStringLiteral("plan.dwg")});
    EXPECT_TRUE(services.boxes.isEmpty());
}

TEST_F(StartupSwitchesResolution, FailedSearchShowsOneBoxThenAnswersEmpty)
{
    CTqStartupSwitches* switches = make({"lost.dwg"});
    SetTqSystemServices(&services);
    EXPECT_TRUE(switches->GetDrawingFile().empty());
    // ASSERT stops the test here if there is no box, because the lines below read element 0.
    ASSERT_EQ(services.boxes.size(), 1);
    EXPECT_EQ(services.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(services.boxes[0].text, QStringLiteral("Cannot find drawing lost.dwg."));
    EXPECT_EQ(services.boxes[0].flags, 0u);

    // A failed search counts as settled too. The empty answer is kept, so the name is neither
    // searched nor reported again.
    EXPECT_TRUE(switches->GetDrawingFile().empty());
    EXPECT_EQ(services.boxes.size(), 1) << "a second call shows no second box";
    EXPECT_EQ(services.searches.size(), 1);
}

TEST_F(StartupSwitchesResolution, MissingScriptMessageHasNoFullStop)
{
    CTqStartupSwitches* switches = make({"-b", "setup.scr"});
    SetTqSystemServices(&services);
    // The script goes the same way as the drawing: one search, one box, then an empty answer.
    EXPECT_TRUE(switches->GetScript().empty());
    ASSERT_EQ(services.boxes.size(), 1);
    EXPECT_EQ(services.boxes[0].text, QStringLiteral("Cannot find script setup.scr"));
}

TEST_F(StartupSwitchesResolution, NamesAsGivenOutliveTheirResolution)
{
    // A batch run stays one after its script was not found, or ran and was emptied.
    CTqStartupSwitches* switches = make({"-b", "setup.scr", "lost.dwg"});
    SetTqSystemServices(&services);
    EXPECT_TRUE(switches->GetScript().empty());
    EXPECT_TRUE(switches->GetDrawingFile().empty());
    // SetScript empties the resolved script only; the name as given has to survive it.
    switches->SetScript(CTqString(L""));
    EXPECT_EQ(switches->GetScriptAsGiven().toQString(), QStringLiteral("setup.scr"));
    EXPECT_EQ(switches->GetDrawingAsGiven().toQString(), QStringLiteral("lost.dwg"));
    // This make() replaces the object that "switches" points to, so that pointer must not be used
    // from here on.
    EXPECT_TRUE(make({})->GetScriptAsGiven().empty());
}

TEST_F(StartupSwitchesResolution, EmptyDrawingIsNotSearched)
{
    CTqStartupSwitches* switches = make({});
    SetTqSystemServices(&services);
    // Starting without a drawing is normal. If the empty name were searched, each plain start
    // would end in an error box.
    EXPECT_TRUE(switches->GetDrawingFile().empty());
    EXPECT_TRUE(services.searches.isEmpty());
    EXPECT_TRUE(services.boxes.isEmpty());
}

} // namespace

// What the arguments ask for before Qt starts agrees with what the switches parse.
struct PeekCase
{
    // The program name is left out here, as the test puts it in front. The two flags after it are
    // the expected answers for these arguments.
    std::vector<const char*> arguments;
    bool version;
    bool script;
};

class StartupSwitchesPeek : public ::testing::TestWithParam<PeekCase>
{
};

TEST_P(StartupSwitchesPeek, AgreesWithTheParse)
{
    const PeekCase& c = GetParam();
    std::vector<std::string> storage{"VIREOQT"};
    for (const char* argument : c.arguments)
        storage.emplace_back(argument);
    // The pointers are taken only after storage is complete. Adding another string could move the
    // earlier ones and leave these pointers dangling.
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The count comes from storage and so leaves out the closing null: "-b job.scr" gives 3, while
    // argv holds four entries.
    int argc = int(storage.size());

    // Peek is static and gets plain argc and argv, so it can run before any switches object or Qt
    // application exists.
    const CTqStartupSwitches::Preview preview = CTqStartupSwitches::Peek(argc, argv.data());
    EXPECT_EQ(preview.version, c.version);
    EXPECT_EQ(preview.script, c.script);
    CTqStartupSwitches switches(argc, argv.data(), QStringList());
    // Peek and the full parse are each held to the same answer, so a rule changed in only one of
    // them fails here.
    EXPECT_EQ(preview.version, switches.ShowVersionInformation());
    // The name as given is read because it does not depend on a search, which could empty the
    // resolved script.
    EXPECT_EQ(preview.script, !switches.GetScriptAsGiven().empty());
}

// A script counts only when "-b" or "-m" gets a non-empty value: a bare "-b", an empty value and a
// plain "job.scr" all answer false. Letter case does not matter, and other arguments may stand
// before or after the switch.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartupSwitchesPeek,
    ::testing::Values(PeekCase{{}, false, false}, PeekCase{{"-b", "job.scr"}, false, true},
                      PeekCase{{"-B", "job.scr", "a.dxf"}, false, true},
                      PeekCase{{"-m", "job.scr"}, false, true},
                      PeekCase{{"--VERSION"}, true, false},
                      PeekCase{{"a.dxf", "--version", "b.dxf"}, true, false},
                      PeekCase{{"-b"}, false, false}, PeekCase{{"-b", ""}, false, false},
                      // A switch is no value: "-b" waits for the next argument.
                      PeekCase{{"-b", "-nologo", "job.scr"}, false, true},
                      // Refused as the profile's value, "-b" is swallowed.
                      PeekCase{{"-p", "-b", "job.scr"}, false, false},
                      PeekCase{{"-nologo", "-b", "job.scr", "-h"}, false, true},
                      PeekCase{{"job.scr"}, false, false}));
