// The one loop that waits for one answer: when it takes queued tokens, what a wait
// is told about them, when the prompt is written and who hears the answer. The
// wait itself is scripted here, so each case shows the loop's own choices.

#include "InputTestSupport.h"

#include "input/TqInputWait.h"
#include "input/TqUserIORecorder.h"

#include <algorithm>
#include <string>
#include <vector>

// A named namespace: the input tests are compiled in batches, and others have their
// own Recorder and case tables.
namespace answerwait
{
using namespace inputtest;

using Queued = CTqAnswerWait::Queued;
using Echo = CTqAnswerWait::Echo;

// What a queued token or a wait answers: nothing, "none", or a text.
enum Kind
{
    // kNull is an empty pointer, while kNone is a real buffer whose type says none; the loop
    // treats them differently unless nullTokenIsNone is set.
    kNull,
    kNone,
    kText,
};

// The text is used for kText only. Tests pass "queued" for tokens and "waited" for waits, so the
// answer shows which source it came from.
OdResBufPtr make(Kind kind, const wchar_t* text)
{
    if (kind == kNull)
        return OdResBufPtr();
    if (kind == kNone)
        return OdResBuf::newRb(OdResBuf::kRtNone);
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
}

// Reports itself as recording and keeps each result code it is told.
class Recorder : public CTqUserIORecorder
{
public:
    std::vector<int> results;
    bool IsRecording() const override { return true; }
    bool IsPlaying() const override { return false; }
    void SetPrimaryInteractionResult(int code) override { results.push_back(code); }
    void AbortPlaying() override {}
};

struct Case
{
    const char* name;
    Queued queued;
    bool nullTokenIsNone;
    Echo echo;
    std::vector<Kind> tokens; // queued before the wait begins
    std::vector<Kind> waits;  // what each wait answers, in turn
    // Expected: the noQueuedToken flag of each wait, the answer's text, the tokens
    // left queued and how often the prompt was written.
    std::vector<bool> noQueuedToken;
    const wchar_t* answer;
    std::size_t tokensLeft;
    int echoes;
};

// The expected flag is true when the last thing heard before a wait was none. In "an empty token
// after none clears the flag", pass one takes the none token and waits with true, and that wait
// gives none; pass two takes the empty token, waits with false and gets the text. With kFirstPass,
// tokens none and text leave one token queued, because only the first pass takes any.
const Case kCases[] = {
    {"no token, waits until not none", Queued::kFirstPass, false, Echo::kNone, {}, {kNone, kText},
     {false, true}, L"waited", 0, 0},
    {"a queued token answers without a wait", Queued::kFirstPass, false, Echo::kNone, {kText}, {},
     {}, L"queued", 0, 0},
    {"an empty token leaves the wait free to take tokens", Queued::kFirstPass, false,
     Echo::kNone, {kNull}, {kText}, {false}, L"waited", 0, 0},
    {"an empty token counts as none", Queued::kFirstPass, true, Echo::kNone, {kNull}, {kText},
     {true}, L"waited", 0, 0},
    {"after none no further token is taken", Queued::kFirstPass, false, Echo::kNone,
     {kNone, kText}, {kText}, {true}, L"waited", 1, 0},
    {"a token before every wait", Queued::kEveryPass, false, Echo::kNone, {kNone, kText}, {kNone},
     {true}, L"queued", 0, 0},
    {"an empty token after none clears the flag", Queued::kEveryPass, false, Echo::kNone,
     {kNone, kNull}, {kNone, kText}, {true, false}, L"waited", 0, 0},
    {"no token at all", Queued::kNever, false, Echo::kNone, {kText}, {kNone, kText},
     {false, true}, L"waited", 1, 0},
    {"prompt on every pass", Queued::kFirstPass, false, Echo::kEveryPass, {}, {kNone, kText},
     {false, true}, L"waited", 0, 2},
    {"prompt on every pass, a token answers", Queued::kFirstPass, false, Echo::kEveryPass,
     {kText}, {}, {}, L"queued", 0, 1},
    {"prompt for a queued answer", Queued::kEveryPass, false, Echo::kQueuedAnswer,
     {kNone, kText}, {kNone}, {true}, L"queued", 0, 1},
    {"no prompt for a waited-for answer", Queued::kEveryPass, false, Echo::kQueuedAnswer, {},
     {kText}, {false}, L"waited", 0, 0},
};

class AnswerWait : public InputTest
{
protected:
    // Walks the buffer's chain without taking anything, so the count can be checked after the
    // answer.
    std::size_t TokensLeft() const
    {
        std::size_t count = 0;
        for (OdResBufPtr rest = parser->GetBuffer(); !rest.isNull(); rest = rest->next())
            ++count;
        return count;
    }
};

TEST_F(AnswerWait, TokensWaitsAndPromptsFollowTheSettings)
{
    const CTqString prompt(L"Pick: ");
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Buffer and steps are cleared together, since some cases leave a token behind and its
        // step would answer the next case.
        parser->SetBuffer(OdResBufPtr());
        parser->steps.clear();
        services.written.clear();
        // The step runs later, inside the loop under test, so it captures kind by value.
        for (Kind kind : c.tokens)
            parser->Deliver([kind] { return make(kind, L"queued"); });

        IO()->BeginInput();
        std::size_t next = 0;
        std::vector<bool> flags;
        bool counted = true;
        CTqAnswerWait how;
        how.queued = c.queued;
        how.nullTokenIsNone = c.nullTokenIsNone;
        how.echo = c.echo;
        how.prompt = &prompt;
        how.wait = [&](OdResBufPtr& answer, bool noQueuedToken)
        {
            flags.push_back(noQueuedToken);
            // Stays true only if input was pending during each wait that ran.
            counted = counted && IO()->IsPending();
            // A failed assertion leaves just this lambda, before waits is read past its end.
            ASSERT_LT(next, c.waits.size()) << "one wait too many";
            answer = make(c.waits[next++], L"waited");
        };
        const OdResBufPtr answer = IO()->WaitForOneAnswer(how);
        EXPECT_FALSE(IO()->IsPending());
        IO()->EndInput();

        EXPECT_EQ(flags, c.noQueuedToken);
        EXPECT_TRUE(counted) << "a wait ran uncounted";
        // Stops here on a null or wrongly typed answer, before getString is called on it; code
        // gives 0 for null.
        ASSERT_EQ(code(answer), OdResBuf::kRtString);
        EXPECT_EQ(CTqString(answer->getString()), CTqString(c.answer));
        EXPECT_EQ(TokensLeft(), c.tokensLeft);
        // Counts exact matches, so only a prompt sent through Write is counted; WriteLine would
        // store it with a leading line break.
        EXPECT_EQ(std::count(services.written.begin(), services.written.end(), prompt.toQString()),
                  c.echoes);
    }
}

TEST_F(AnswerWait, SuppressedOutputHidesThePrompt)
{
    const CTqString prompt(L"Pick: ");
    parser->SuppressSystemOutput(true);
    // A queued text answer makes both echo modes write the prompt once in the table above, so the
    // empty output here comes from the suppression. TearDown destroys the parser, so the setting
    // does not reach other tests.
    for (Echo echo : {Echo::kEveryPass, Echo::kQueuedAnswer})
    {
        parser->Deliver([] { return make(kText, L"queued"); });
        services.written.clear();
        CTqAnswerWait how;
        how.queued = Queued::kEveryPass;
        how.echo = echo;
        how.prompt = &prompt;
        how.wait = [](OdResBufPtr& answer, bool) { answer = make(kText, L"waited"); };
        EXPECT_EQ(CTqString(IO()->WaitForOneAnswer(how)->getString()), CTqString(L"queued"));
        EXPECT_TRUE(services.written.empty());
    }
}

TEST_F(AnswerWait, TheRecorderHearsTheAnswerOnlyWhenAsked)
{
    Recorder recorder;
    IO()->SetActionRecorder(&recorder);
    // Both runs get the same queued answer and differ only in tellRecorder, so the single code
    // expected at the end must come from the second run.
    for (bool tell : {false, true})
    {
        parser->Deliver([] { return make(kText, L"queued"); });
        CTqAnswerWait how;
        how.tellRecorder = tell;
        how.wait = [](OdResBufPtr& answer, bool) { answer = make(kText, L"waited"); };
        IO()->WaitForOneAnswer(how);
    }
    // The recorder is a local that dies before TearDown destroys the document, so the pointer to
    // it is taken back first.
    IO()->SetActionRecorder(nullptr);
    EXPECT_EQ(recorder.results, std::vector<int>{OdResBuf::kRtString});
}
} // namespace answerwait
