#pragma once
// What the command window keeps per document: the input line (prompt, pending and
// typed input, trailing text), the carriage-return state of the text being written
// and the output collected while output is postponed. Owned by CTqCommandWindow;
// the command line and the parsers read and change it through the window.

#include <Tq/CTqString.h>

#include <vector>

// The input line of one document, shown as prefix, pending input, user input, suffix.
struct CTqInputLineData
{
    // What the user types (the editable region).
    CTqString m_userInput;
    // Text queued in the document's execution string, shown before the user input.
    CTqString m_pendingInput;
    // HTML in front of everything: the prompt.
    CTqString m_prefix;
    // HTML after the user input.
    CTqString m_suffix;
};

class CTqCommandWindowContext
{
public:
    CTqInputLineData& GetLineData() { return m_lineData; }
    const CTqInputLineData& GetLineData() const { return m_lineData; }
    // A carriage return was the last character written: the next ordinary character
    // starts the line afresh.
    bool& IsCarriageReturn() { return m_carriageReturn; }
    bool IsCarriageReturn() const { return m_carriageReturn; }
    // Output lines are collected instead of written.
    bool& IsPostponed() { return m_postponed; }
    bool IsPostponed() const { return m_postponed; }
    std::vector<CTqString>& GetPostponedOutput() { return m_postponedOutput; }
    const std::vector<CTqString>& GetPostponedOutput() const { return m_postponedOutput; }

private:
    CTqInputLineData m_lineData;
    bool m_carriageReturn = false;
    bool m_postponed = false;
    std::vector<CTqString> m_postponedOutput;
};
