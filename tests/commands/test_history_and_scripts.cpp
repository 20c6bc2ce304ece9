/*
 * Checks what the document remembers of past input and how script files are turned into input.
 * History tests feed a list directly, or open and close prompts on the document, then walk back
 * and forth through the entries. Script tests write a temporary file, load it either into a chain
 * of nodes or through the document's script engine, and watch which commands run. A script is read
 * lazily, line by line, and its lines are released as they are used, so several tests depend on
 * when something happens and not just on the final result.
 */
#include "CommandRoadTestSupport.h"

#include "commands/TqScriptEngineImpl.h"
#include "sysvars/TqHostAppVariables.h"

#include <Tq/CTqExpressionParser.h>

#include <OdRoot/OdStaticRxObject.h>

#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTextStream>

using namespace commandroad;

namespace
{
// Turns a null buffer into a visible word, so a failed recall shows up as a text mismatch instead
// of a crash.
QString text(const OdResBufPtr& rb)
{
    return rb.isNull() ? QStringLiteral("<null>") : CTqString(rb->getString()).toQString();
}
} // namespace

TEST(HistoryList, AddsWalksAndStops)
{
    CTqHistoryImplT<CTqString, predicate<CTqString>> list;
    list.Add(CTqString(L"A"));
    list.Add(CTqString(L"A")); // same as newest: once
    list.Add(CTqString(L"B"));
    list.Add(CTqString(L"A"));
    // A, A, B, A is kept as A, B, A: a repeat is dropped just when it equals the newest entry, so
    // the last A stays because B came between.
    ASSERT_EQ(list.GetEntries().size(), 3u);
    CTqString out;
    // The steps back give A, B, A, and the fourth repeats the oldest entry while still answering
    // true.
    EXPECT_TRUE(list.GetPrevHistory(out));
    EXPECT_TRUE(list.GetPrevHistory(out));
    EXPECT_TRUE(list.GetPrevHistory(out));
    EXPECT_TRUE(list.GetPrevHistory(out)); // stays on the oldest
    EXPECT_EQ(out.toQString(), QStringLiteral("A"));
    // From the oldest A the steps forward give B and then the newest A; the third has nowhere to
    // go.
    EXPECT_TRUE(list.GetNextHistory(out));
    EXPECT_TRUE(list.GetNextHistory(out));
    EXPECT_FALSE(list.GetNextHistory(out)); // past the newest
    // Having run past the newest end, the walk back starts at the newest entry again.
    EXPECT_TRUE(list.GetPrevHistory(out));
    EXPECT_EQ(out.toQString(), QStringLiteral("A"));
}

TEST_F(CommandRoadTest, PromptValuesAreRecordedOnlyWhenAccepted)
{
    document->BeginGetPoint(nullptr);
    EXPECT_TRUE(document->IsGetPointMode());
    // The code 5100 marks an accepted value, so (1, 2, 0) is recorded.
    document->EndGetPoint(5100, nullptr, OdGePoint3d(1, 2, 0));
    EXPECT_TRUE(document->IsQuiescentMode());
    document->BeginGetPoint(nullptr);
    document->EndGetPoint(-5002, nullptr, OdGePoint3d(9, 9, 0)); // cancelled
    EXPECT_EQ(document->GetParamHistory(CTqCommandsHistoryImpl::kPoint).GetEntries().size(), 1u);
    document->BeginGetPoint(nullptr);
    OdResBufPtr recalled = document->GetPrevHistory(true);
    ASSERT_FALSE(recalled.isNull());
    // Besides the returned buffer, the document keeps the recalled point itself for the prompt.
    ASSERT_NE(document->GetRecalledPoint(), nullptr);
    EXPECT_EQ(document->GetRecalledPoint()->x, 1.0);
    // The recalled point is the newest one, so there is nothing to step forward to.
    EXPECT_TRUE(document->GetNextHistory(true).isNull());
}

TEST_F(CommandRoadTest, KeywordHistorySkipsKeywordsThePromptLacks)
{
    for (const wchar_t* word : {L"_Close", L"_Undo", L"_Other"})
    {
        document->BeginGetKeyword(nullptr);
        document->EndGetKeyword(5100, nullptr, CTqString(word));
    }
    // Keywords and local words belong together by position: _Close with Schliessen, _Undo with
    // Zurueck.
    document->GetTqUserIOImpl()->Initget(0, {CTqString(L"_Close"), CTqString(L"_Undo")},
                                         {CTqString(L"Schliessen"), CTqString(L"Zurueck")});
    document->BeginGetKeyword(nullptr);
    // "Other" is unknown to the prompt; the local words are shown.
    EXPECT_EQ(text(document->GetPrevHistory(true)), QStringLiteral("Zurueck"));
    EXPECT_EQ(text(document->GetPrevHistory(true)), QStringLiteral("Schliessen"));
}

TEST_F(CommandRoadTest, CommandNamesAndNoHistoryBit)
{
    add(L"LINE");
    add(L"QUIET", L"", OdEdCommand::kNoHistory);
    send(L"LINE ");
    send(L"QUIET ");
    ASSERT_EQ(document->GetCommandNames().GetEntries().size(), 1u);
    // QUIET ran last, yet LINE is still the last name, because a command with the no-history bit
    // leaves the list alone.
    EXPECT_EQ(document->GetLastCommandName(true).toQString(), QStringLiteral("LINE"));
    EXPECT_EQ(document->GetLastCommandName(false).toQString(), QStringLiteral("LINE"));
    EXPECT_FALSE(services.Wrote(QStringLiteral("QUIET")));
}

TEST_F(CommandRoadTest, ScriptFileBecomesInputNodes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.scr"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        // Two bytes per character with a leading mark, so the loader has to recognise the encoding
        // before it can split lines.
        out.setEncoding(QStringConverter::Utf16);
        out.setGenerateByteOrderMark(true);
        // A semicolon in the first column makes a comment that is skipped; with a blank in front
        // of it the line is sent. The empty last line counts as input too, as pressing Enter
        // would.
        out << "LINE\n; comment\n ; sent\n0,0\n10,10\n\n";
    }
    OdResBufPtr chain;
    ASSERT_TRUE(LoadScript(CTqString(path), chain));
    // The file is read a line at a time, as the parser reaches each reading node.
    QStringList texts;
    int readingNodes = 0;
    OdResBufPtr node = chain;
    // Walks the chain as a parser would: a text node is collected, a reading node is exchanged for
    // what it reads, and 5000 ends the script.
    while (!node.isNull() && node->restype() != 5000)
    {
        if (node->restype() == CTqInputSource::kRtReadOn)
        {
            ++readingNodes;
            // Nothing may follow a reading node, since what comes next is not known until it has
            // been read.
            EXPECT_TRUE(node->next().isNull());
            auto* source = dynamic_cast<CTqInputSource*>(node->getRxObject().get());
            ASSERT_NE(source, nullptr);
            node = source->ReadMore();
            continue;
        }
        ASSERT_EQ(node->restype(), 1000);
        texts << text(node);
        node = node->next();
    }
    EXPECT_EQ(texts, QStringList({"LINE\n", " ; sent\n", "0,0\n", "10,10\n", "\n"}));
    // Five lines and five readings, so the file is not loaded ahead as one long chain.
    EXPECT_EQ(readingNodes, texts.size());
    ASSERT_FALSE(node.isNull());
    EXPECT_TRUE(node->next().isNull());

    OdResBufPtr missing;
    EXPECT_FALSE(LoadScript(CTqString(dir.filePath(QStringLiteral("none.scr"))), missing));
    EXPECT_TRUE(missing.isNull());
}

TEST_F(CommandRoadTest, FilesThatHoldNoTextAreNoScripts)
{
    QTemporaryDir dir;
    const struct
    {
        const char* what;
        // Cases with zero bytes state their length, because QByteArray would otherwise stop at the
        // first zero. For the marked LINE that is 12: two bytes of mark and five units of two
        // bytes.
        QByteArray bytes;
        // Expected of both the check and the loader. Zero bytes are fine as halves of UTF-16 units
        // but not in 8-bit text; form feed and tab pass, while escape and bell do not.
        bool script;
    } cases[] = {
        {"plain lines", QByteArray("LINE\r\n0,0\r\n\f\t10,10\n"), true},
        {"accented 8-bit text", QByteArray("TEXT\n0,0\n\xe9t\xe9\n"), true},
        {"UTF-16 with its mark", QByteArray("\xff\xfeL\0I\0N\0E\0\n\0", 12), true},
        {"an empty file", QByteArray(), true},
        {"a zero byte", QByteArray("LINE\n\0\n", 7), false},
        {"escape and bell", QByteArray("LINE\x1b\x07\n"), false},
        {"UTF-16 hiding a control", QByteArray("\xff\xfeL\0\x01\0\n\0", 8), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsScriptText(c.bytes), c.script);
        const QString path = dir.filePath(QStringLiteral("c.scr"));
        QFile file(path);
        // All cases share one file name, so leftovers of a longer case have to be cut off.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing writes the bytes out before the loader opens the same file.
        file.close();
        OdResBufPtr chain;
        EXPECT_EQ(LoadScript(CTqString(path), chain), c.script);
        if (!c.script)
            EXPECT_TRUE(chain.isNull());
    }
}

TEST_F(CommandRoadTest, ScriptRunsAfterTheTokenAndStopsAtAnUnknownCommand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.scr"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // SECOND stands both behind the unknown name and on the line after it, so a single run
        // would show that part of the script survived.
        file.write("FIRST\nNOSUCH SECOND\nSECOND\n");
    }
    TestCommand* first = add(L"FIRST");
    TestCommand* second = add(L"SECOND");
    bool activeInside = false;
    first->body = [&](OdEdCommandContext*) { activeInside = document->IsScriptActive(); };
    // Loading just hands the script over; its lines run once the RUNSCRIPT token is done.
    add(L"RUNSCRIPT")->body = [&](OdEdCommandContext*)
    { EXPECT_TRUE(document->GetTqScriptEngine()->LoadScript(CTqString(path))); };
    send(L"RUNSCRIPT ");
    EXPECT_EQ(first->runs, 1);
    EXPECT_TRUE(activeInside);
    EXPECT_EQ(second->runs, 0); // the unknown name dropped the rest
    EXPECT_FALSE(document->IsScriptActive());
    // Scripts are not in the command-name history.
    EXPECT_EQ(document->GetCommandNames().GetEntries().size(), 1u);
}

TEST_F(CommandRoadTest, ScriptStopsAtALineOfNoTextPastItsStart)
{
    // The start of the file is judged before it runs; a later line is judged as it is
    // read, and the script ends in front of it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("late.scr"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("FIRST\n");
        // Each comment line is 101 bytes, so a thousand of them put the bad line more than 100,000
        // bytes into the file.
        const QByteArray comment = "; " + QByteArray(98, 'x') + "\n";
        for (int i = 0; i < 1000; ++i)
            file.write(comment);
        file.write("SECOND\n\x01\x02\nSECOND\n");
    }
    TestCommand* first = add(L"FIRST");
    TestCommand* second = add(L"SECOND");
    add(L"RUNSCRIPT")->body = [&](OdEdCommandContext*)
    { EXPECT_TRUE(document->GetTqScriptEngine()->LoadScript(CTqString(path))); };
    send(L"RUNSCRIPT ");
    EXPECT_EQ(first->runs, 1);
    // The SECOND in front of the bad line ran, the one behind it did not.
    EXPECT_EQ(second->runs, 1);
    EXPECT_TRUE(services.Wrote(QStringLiteral("stopped at its line 1003")));
    EXPECT_FALSE(document->IsScriptActive());
}

namespace
{
// A script line that tells when it is freed.
class WatchedLine : public OdResBuf
{
public:
    // Has to be set before the node is released, because the destructor writes through it.
    bool* freed = nullptr;
    ~WatchedLine() override { *freed = true; }
};
} // namespace

TEST_F(CommandRoadTest, ScriptLinesAreFreedOnceRun)
{
    bool firstFreed = false;
    bool freedBeforeSecondRan = false;
    add(L"FIRST");
    // Takes the flag's value at the moment SECOND runs; looking at it afterwards could not tell
    // early release from late.
    add(L"SECOND")->body = [&](OdEdCommandContext*) { freedBeforeSecondRan = firstFreed; };
    add(L"RUNSCRIPT")->body = [&](OdEdCommandContext*)
    {
        OdSmartPtr<WatchedLine> first = OdRxObjectImpl<WatchedLine>::createObject();
        first->freed = &firstFreed;
        first->setRestype(1000);
        first->setString(OdString(L"FIRST\n"));
        first->setNext(OdResBuf::newRb(1000, OdString(L"SECOND\n")).get());
        // As a loaded script: the chain is left with the document and nothing else.
        document->SetExpressionToExecute(OdResBufPtr(first.get()));
    };
    send(L"RUNSCRIPT ");
    EXPECT_TRUE(freedBeforeSecondRan);
    EXPECT_TRUE(firstFreed);
}

TEST_F(CommandRoadTest, RestartWithoutAScriptDoesNothing)
{
    CTqScriptEngineImpl engine(document.get());
    engine.Restart();
    // Restart must not queue anything when no script was loaded before.
    EXPECT_TRUE(document->TakeExpressionToExecute().isNull());
}

namespace
{
class HostServices : public RecordingServices
{
public:
    CTqHostAppServices* host = nullptr;
    CTqHostAppServices* GetHostAppServices() override { return host; }
};
} // namespace

TEST_F(CommandRoadTest, ResetRecentParserPutsFiledialogBack)
{
    OdStaticRxObject<CTqHostAppVariables> host;
    HostServices withHost;
    withHost.host = &host;
    SetTqSystemServices(&withHost);
    host.setFILEDIA(true);
    CTqScriptEngineImpl engine(document.get());
    host.setFILEDIA(false); // a script switched the file dialogs off
    // Makes sure the variable really went off, since otherwise finding it on later would prove
    // nothing.
    const bool switchedOff = !host.getFILEDIA();
    engine.ResetRecentParser();
    const bool restored = host.getFILEDIA();
    // The results are held in locals so the fixture's services are back before anything is judged.
    SetTqSystemServices(&services);
    EXPECT_TRUE(switchedOff);
    EXPECT_TRUE(restored);
}
