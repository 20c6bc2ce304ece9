#pragma once
// The pieces the user-input object's prompts wait with: CTqInputLevel opens a prompt
// level (BeginInput) for the length of one request and closes it (EndInput) on every
// way out, a throwing wait included; CTqInputWaitCount counts one more wait on a
// level while a pass waits; a queued token is taken from the parameter parser, and
// an answer is noted in the running command's history. CTqAnswerWait says how one
// wait for one answer runs (CTqUserIOImpl::WaitForOneAnswer).

#include <OdRoot/OdResBuf.h>

#include <functional>

class CTqExpressionParser;
class CTqString;
class CTqUserIOContext;
class CTqUserIOImpl;

class CTqInputLevel
{
public:
    explicit CTqInputLevel(CTqUserIOImpl* io);
    ~CTqInputLevel();
    CTqInputLevel(const CTqInputLevel&) = delete;
    CTqInputLevel& operator=(const CTqInputLevel&) = delete;

private:
    CTqUserIOImpl* m_io;
};

class CTqInputWaitCount
{
public:
    // A null context counts nothing.
    explicit CTqInputWaitCount(CTqUserIOContext* context);
    ~CTqInputWaitCount();
    CTqInputWaitCount(const CTqInputWaitCount&) = delete;
    CTqInputWaitCount& operator=(const CTqInputWaitCount&) = delete;

private:
    CTqUserIOContext* m_context;
};

// Takes the parser's next queued token (typed ahead, script, menu macro) and makes
// answer of it; false, answer untouched, when there is no parser or no token.
bool TqTakeQueuedToken(CTqExpressionParser* parser, OdResBufPtr& answer);

// Notes answer in the history of the command that runs, if one does.
void TqAddAnswerToHistory(const OdResBufPtr& answer);

// What sets one wait for one answer apart from another. The wait runs passes until
// the answer is neither null nor "none"; each pass may take a queued token (typed
// ahead, script, menu macro) and otherwise calls wait.
struct CTqAnswerWait
{
    enum class Queued
    {
        kNever,     // only wait answers
        kFirstPass, // a token is taken while no answer came yet
        kEveryPass, // a token is taken before every wait, also after a "none"
    };
    enum class Echo
    {
        kNone,
        kEveryPass,    // the prompt is written at the start of every pass
        kQueuedAnswer, // the prompt is written when a queued token answered
    };

    Queued queued = Queued::kFirstPass;
    // A queued token that leaves no answer counts as "none".
    bool nullTokenIsNone = false;
    Echo echo = Echo::kNone;
    // Written unless system output is suppressed; needed unless echo is kNone.
    const CTqString* prompt = nullptr;
    // The recorder hears the kind of the answer, as it does of a waited-for one.
    bool tellRecorder = false;
    bool addToHistory = true;
    // One pass's wait; noQueuedToken is set once a "none" came, so that the wait does
    // not take the next token itself.
    std::function<void(OdResBufPtr& answer, bool noQueuedToken)> wait;
};
