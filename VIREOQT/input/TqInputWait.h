#pragma once
// The pieces the user-input object's prompts wait with: CTqInputLevel opens a prompt
// level (BeginInput) for the length of one request and closes it (EndInput) on every
// way out, a throwing wait included; CTqInputWaitCount counts one more wait on a
// level while a pass waits; a queued token is taken from the parameter parser, and
// an answer is noted in the running command's history.

#include <OdRoot/OdResBuf.h>

class CTqExpressionParser;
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
