#pragma once
// A LISP error or a cancel, thrown through the evaluator. The message is the text
// after "; error: ". The first function frame that catches an error reports it (to
// the user's *error* handler or the command line) and marks it reported; the engine
// turns what reaches it into its result code.

#include <string>

class CTqLispValue;

class CTqLispError
{
public:
    explicit CTqLispError(std::wstring message);

    // The command the evaluation ran was cancelled: the whole evaluation stops quietly.
    static CTqLispError cancel();
    // "bad argument type: PREDICATE: VALUE", the value as prin1 writes it.
    static CTqLispError badArgument(const wchar_t* predicate, const CTqLispValue& value);
    // "bad argument value: VALUE".
    static CTqLispError badValue(const CTqLispValue& value);
    // What calling a value that is no function gives: "no function definition: NAME"
    // for a symbol, "bad function: VALUE" for the rest.
    static CTqLispError badFunction(const CTqLispValue& value);
    // "LOAD failed: NAME", the name quoted.
    static CTqLispError loadFailed(const std::wstring& name);

    const std::wstring& message() const { return m_message; }
    bool cancelled() const { return m_cancelled; }
    bool reported() const { return m_reported; }
    void markReported() { m_reported = true; }

private:
    std::wstring m_message;
    bool m_cancelled = false;
    bool m_reported = false;
};
