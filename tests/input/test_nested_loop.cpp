#include "InputTestSupport.h"

#include "app/TqCustomEvent.h"
#include "commands/TqScriptEngineImpl.h"
#include "input/TqUserIORecorder.h"

#include <OdRoot/OdError.h>

#include <QCoreApplication>

#include <algorithm>

using namespace inputtest;

namespace
{
class Recorder : public CTqUserIORecorder
{
public:
    bool recording = false;
    bool playing = false;
    std::vector<int> results;
    int aborts = 0;
    bool IsRecording() const override { return recording; }
    bool IsPlaying() const override { return playing; }
    void SetPrimaryInteractionResult(int code) override { results.push_back(code); }
    void AbortPlaying() override { ++aborts; }
};

std::vector<CTqString> names(const std::vector<CTqTracker*>& trackers)
{
    std::vector<CTqString> out;
    for (CTqTracker* tracker : trackers)
        out.push_back(tracker->GetName());
    return out;
}
} // namespace

TEST_F(InputTest, PressInTheViewGivesThePoint)
{
    QWidget* view = document->GetOverallWindow();
    ASSERT_NE(view, nullptr);
    Later([&] { Click(view, QEvent::MouseButtonPress, 5, 6); });
    OdResBufPtr result = Wait(true);
    ASSERT_EQ(code(result), 5009);
    EXPECT_EQ(result->getPoint3d(), OdGePoint3d(5, 6, 0));
    EXPECT_FALSE(IO()->GetHitTestInfo().IsInputAwaited());
}

TEST_F(InputTest, TokenGivesTheParsersResult)
{
    Later([&] { parser->Deliver([] { return OdResBuf::newRb(5005, OdString(L"Undo")); }); });
    OdResBufPtr result = Wait(false);
    ASSERT_EQ(code(result), 5005);
    EXPECT_EQ(CTqString(result->getString()), L"Undo");
}

TEST_F(InputTest, AScriptWhoseInputIsUsedUpCancelsTheWait)
{
    CTqScriptEngineImpl* script = document->GetTqScriptEngineImpl();
    script->SetActive(true);
    // Nobody is behind a script: with its input used up the wait ends as a cancel.
    const OdResBufPtr ended = Wait(true);
    // Input the script still holds is waited for and taken as before.
    parser->SetBuffer(OdResBuf::newRb(5005, OdString(L"7")));
    Later([&] { parser->Deliver([] { return OdResBuf::newRb(5010, 7); }); });
    const OdResBufPtr taken = Wait(false);
    script->SetActive(false);
    EXPECT_EQ(code(ended), -5002);
    EXPECT_EQ(code(taken), 5010);
}

TEST_F(InputTest, ClicksThatDoNotAnswerLeaveTheWaitRunning)
{
    auto other = MakeDocument(2);
    QWidget* view = document->GetOverallWindow();
    std::vector<std::string> seen;
    Later(
        [&]
        {
            // Another document's view, a press when presses are not accepted, a release
            // without the release-ends flag: none of them answers.
            Click(other->GetOverallWindow());
            Click(view, QEvent::MouseButtonRelease);
            seen.push_back(IO()->IsPending() ? "waiting" : "ended");
            parser->Deliver([] { return OdResBuf::newRb(5010, 3); });
        });
    EXPECT_EQ(code(Wait(true)), 5010);
    EXPECT_EQ(seen, std::vector<std::string>{"waiting"});

    Later(
        [&]
        {
            Click(view, QEvent::MouseButtonPress);
            parser->Deliver([] { return OdResBuf::newRb(5010, 4); });
        });
    EXPECT_EQ(code(Wait(false)), 5010);
}

TEST_F(InputTest, ReleaseEndsTheWaitUnderTouchScreenModeOrTheReleaseFlag)
{
    QWidget* view = document->GetOverallWindow();
    struct Case
    {
        bool touch;
        bool acceptPress;
        bool releaseEnds;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}})
    {
        services.host.touchScreen = c.touch;
        std::vector<int> afterPress;
        Later(
            [&]
            {
                Click(view, QEvent::MouseButtonPress);
                afterPress.push_back(IO()->IsPending() ? 1 : 0);
                Click(view, QEvent::MouseButtonRelease, 9, 9);
            });
        OdResBufPtr result = Wait(c.acceptPress, c.releaseEnds);
        EXPECT_EQ(code(result), 5009) << c.touch;
        EXPECT_EQ(result->getPoint3d(), OdGePoint3d(9, 9, 0)) << c.touch;
        EXPECT_EQ(afterPress, std::vector<int>{1}) << c.touch;
    }
}

TEST_F(InputTest, InactiveDocumentOrExitingApplicationCancelsWithoutWaiting)
{
    auto other = MakeDocument(2);
    services.manager.active = other.get();
    EXPECT_EQ(code(Wait(true)), -5002);
    services.manager.active = document.get();
    services.exiting = true;
    EXPECT_EQ(code(Wait(true)), -5002);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
}

TEST_F(InputTest, CancelEndsRepetitionAndIsReportedToTheRecorder)
{
    Recorder recorder;
    IO()->SetActionRecorder(&recorder);
    auto cancel = [] { return OdResBuf::newRb(-5002); };

    recorder.recording = true;
    document->SetRepeat(true);
    Later([&] { parser->Deliver(cancel); });
    EXPECT_EQ(code(Wait(false)), -5002);
    EXPECT_EQ(recorder.results, std::vector<int>{-5002});
    EXPECT_FALSE(document->IsRepeat());

    // While a macro plays, a cancel ends playback and nothing is recorded.
    recorder.playing = true;
    Later([&] { parser->Deliver(cancel); });
    EXPECT_EQ(code(Wait(false)), -5002);
    EXPECT_EQ(recorder.aborts, 1);
    EXPECT_EQ(recorder.results, std::vector<int>{-5002});
    IO()->SetActionRecorder(nullptr);
}

TEST_F(InputTest, TransparentWaitKeepsTheOuterWaitAndGivesItsTrackersBack)
{
    QWidget* view = document->GetOverallWindow();
    NamedTracker outer(L"Outer"), extra(L"Extra"), inner(L"Inner");
    std::vector<CTqTracker*> extras{&extra};
    std::vector<std::vector<CTqString>> shown;

    Later(
        [&]
        {
            shown.push_back(names(IO()->GetTrackers()));
            parser->Deliver(
                [&]
                {
                    // A transparent command: a wait of its own, then "none".
                    Later(
                        [&]
                        {
                            shown.push_back(names(IO()->GetTrackers()));
                            Click(view);
                        });
                    OdResBufPtr nested = Wait(true, false, &inner);
                    EXPECT_EQ(code(nested), 5009);
                    Later(
                        [&]
                        {
                            shown.push_back(names(IO()->GetTrackers()));
                            parser->Deliver([]
                                            { return OdResBuf::newRb(5005, OdString(L"Done")); });
                        });
                    return OdResBuf::newRb(OdResBuf::kRtNone);
                });
        });
    OdResBufPtr result = Wait(true, false, &outer, &extras);
    EXPECT_EQ(code(result), 5005);
    const std::vector<CTqString> outerSet{CTqString(L"Extra"), CTqString(L"Outer")};
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], outerSet);
    EXPECT_EQ(shown[1], std::vector<CTqString>{CTqString(L"Inner")});
    EXPECT_EQ(shown[2], outerSet);
    EXPECT_TRUE(IO()->GetTrackers().empty());
}

// A token sent while a prompt waits (the middle button's pan) is processed by the
// waiting parser under the sender's quiet switches, which are its own again after it;
// a token of the waiting parser's own input keeps the waiting parser's switches.
TEST_F(InputTest, ATokenSentQuietlyToAWaitingPromptIsProcessedQuietly)
{
    struct Switches
    {
        bool system, command, names, history;
        bool operator==(const Switches&) const = default;
    };
    auto switchesOf = [](const CTqExpressionParser& p)
    {
        return Switches{p.IsSystemOutputSuppressed(), p.IsCommandOutputSuppressed(),
                        p.IsCommandNamesSuppressed(), p.IsHistoryDisabled()};
    };
    struct Case
    {
        const char* name;
        bool chained;
        Switches sender;
        Switches expected;
    };
    const Case cases[] = {
        {"quiet sender", true, {true, true, true, true}, {true, true, true, true}},
        {"sender hiding only command output", true, {false, true, false, false},
         {false, true, false, false}},
        {"own input", false, {true, true, true, true}, {false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Switches during{};
        auto record = [&]
        {
            during = switchesOf(*parser);
            return OdResBuf::newRb(5005, OdString(L"Done"));
        };
        Later(
            [&]
            {
                if (!c.chained)
                {
                    parser->Deliver(record);
                    return;
                }
                auto* sender = new ScriptedParser(document.get());
                sender->SuppressSystemOutput(c.sender.system);
                sender->SuppressCommandOutput(c.sender.command);
                sender->SuppressCommandNames(c.sender.names);
                sender->DisableHistory(c.sender.history);
                sender->SetBuffer(OdResBuf::newRb(5005, OdString(L"'PAN")));
                parser->SetNextParser(sender);
                parser->steps.push_back(record);
                CTqCustomEvent event(CTqCustomEvent::kInputPending, document.get());
                QObject receiver;
                QCoreApplication::sendEvent(&receiver, &event);
            });
        EXPECT_EQ(code(Wait(false)), 5005);
        EXPECT_TRUE(during == c.expected);
        EXPECT_TRUE(switchesOf(*parser) == (Switches{false, false, false, false}));
        EXPECT_TRUE(parser->steps.empty());
    }
}

TEST_F(InputTest, ErrorWhileProcessingATokenIsThrownOnAfterEverythingIsPutBack)
{
    NamedTracker tracker(L"Point");
    parser->SetIgnoreWhiteSpace(true);
    CTqSelectionSetImplPrivate* pickSet = IO()->GetSelectionSet(1);
    pickSet->SetAbortAllowed(false);

    Later(
        [&]
        {
            EXPECT_TRUE(parser->IsPaused());
            EXPECT_FALSE(parser->IsWhiteSpaceIgnored());
            EXPECT_TRUE(pickSet->IsAbortAllowed());
            parser->Deliver([]() -> OdResBufPtr { throw OdError(eInvalidInput); });
        });
    EXPECT_THROW(Wait(true, false, &tracker), OdError);

    EXPECT_EQ(IO()->GetInputContextCount(), 1);
    EXPECT_TRUE(IO()->GetTrackers().empty());
    EXPECT_TRUE(parser->IsWhiteSpaceIgnored());
    EXPECT_FALSE(parser->IsPaused());
    EXPECT_FALSE(pickSet->IsAbortAllowed());
    EXPECT_FALSE(IO()->GetHitTestInfo().IsInputAwaited());
}

TEST_F(InputTest, ObsoleteLoopAnswersQueuedTokensAndRecordsTheLevel)
{
    parser->Deliver([] { return OdResBuf::newRb(OdResBuf::kRtNone); });
    Later([&] { parser->Deliver([] { return OdResBuf::newRb(5001, 2.5); }); });
    OdResBufPtr result;
    IO()->MessageLoop_Obsolete(false, false, nullptr, result, nullptr);
    EXPECT_EQ(code(result), 5001);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
    EXPECT_FALSE(IO()->IsPending());
}

TEST_F(InputTest, AnEventForADrawingClosedMeanwhileConcernsNobody)
{
    const CTqDocument* closed = nullptr;
    {
        auto other = MakeDocument(2);
        closed = other.get();
        auto& open = services.manager.documents;
        open.erase(std::remove(open.begin(), open.end(), closed), open.end());
    }
    Later(
        [&]
        {
            // The closed drawing's pointer is only compared, never followed.
            CTqCustomEvent stale(CTqCustomEvent::kInputPending, const_cast<CTqDocument*>(closed));
            QObject receiver;
            QCoreApplication::sendEvent(&receiver, &stale);
            parser->Deliver([] { return OdResBuf::newRb(5005, OdString(L"Undo")); });
        });
    OdResBufPtr result = Wait(false);
    ASSERT_EQ(code(result), 5005);
    EXPECT_EQ(CTqString(result->getString()), L"Undo");
}
