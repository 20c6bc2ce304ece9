#pragma once
// The LISP evaluator of one engine: the symbol table, the special forms, calls of
// built-in and user functions, error reporting (to the user's *error* handler or
// the command line) and the way out to the program through the attached kernel.
// Owned by the engine; the built-in functions call back into it.

#include "TqLispValue.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CTqAPI;
class CTqLISPKernel;
class CTqLispApplications;
class CTqLispError;
class CTqLispSelectionSets;

class CTqLispEvaluator
{
public:
    CTqLispEvaluator();
    ~CTqLispEvaluator();
    CTqLispEvaluator(const CTqLispEvaluator&) = delete;
    CTqLispEvaluator& operator=(const CTqLispEvaluator&) = delete;

    void attach(CTqLISPKernel* kernel) { m_kernel = kernel; }
    CTqLISPKernel* kernel() const { return m_kernel; }
    // The document's interface object; null without a kernel.
    CTqAPI* api() const;
    // The same, for functions that need a drawing: raises the "no drawing" error
    // without one.
    CTqAPI& drawingApi() const;
    // The engine's add-on applications, whose registered functions the evaluator calls.
    void setApplications(CTqLispApplications* applications) { m_applications = applications; }
    CTqLispApplications* applications() const { return m_applications; }
    // The built-in function being entered; its body reads it before anything else.
    const CTqLispValue::Builtin* calling() const { return m_calling; }
    // The selection sets this engine's values keep.
    CTqLispSelectionSets& selectionSets() const { return *m_selectionSets; }

    // Runs body inside a stack guard and reports a LISP error nobody reported yet:
    // 0 done, 65516 error, -5002 cancelled.
    int protect(const std::function<void()>& body);

    // Reads every expression of text, then evaluates them in order: the last value,
    // nil when there is none (any tells which).
    // When text lies in source, a long string read from it may share source's buffer.
    CTqLispValue evaluateText(std::wstring_view text, bool* any = nullptr,
                              const OdString* source = nullptr);
    // evaluateText for the text of the file fileName: a syntax error names the file and
    // the line on which the broken expression begins.
    CTqLispValue evaluateFile(std::wstring_view text, const std::wstring& fileName);
    // The text of a UTF-8 file; false when it cannot be read.
    static bool readFile(const std::wstring& path, std::wstring& text);
    CTqLispValue eval(const CTqLispValue& form);
    CTqLispValue call(const CTqLispValue& function, const CTqLispValue::Args& args);

    // A symbol's value; nil when unbound.
    CTqLispValue value(const std::wstring& name) const;
    void setValue(const std::wstring& name, const CTqLispValue& value);
    const CTqLispValue& value(std::uint32_t symbolId) const
    {
        return symbolId < m_values.size() ? m_values[symbolId] : s_nil;
    }
    void setValue(std::uint32_t symbolId, const CTqLispValue& value);
    // The ids of the symbols that have a value, in the order they were first read.
    std::vector<std::uint32_t> boundSymbols() const;

    // A function value as call takes it: a built-in or user function, a symbol naming
    // one, or a list that is one (a quoted lambda expression, a defun-q function).
    CTqLispValue function(const CTqLispValue& value) const;

    // Runs body with errors handed back to the caller instead of being reported to the
    // *error* handler or the command line (vl-catch-all-apply).
    CTqLispValue catchAll(const std::function<CTqLispValue()>& body);
    // A user function of a parameter list (names, then "/" and locals) and a body.
    static CTqLispValue makeFunction(const std::wstring& name, const CTqLispValue& parameters,
                                     const CTqLispValue& body);
    template <std::size_t N> void define(const CTqLispValue::Builtin (&table)[N])
    {
        for (const CTqLispValue::Builtin& entry : table)
            setValue(entry.name, CTqLispValue::builtin(entry));
    }

    // (initget) holds for the next input function only: whether one was given since
    // the last input function; taking it forgets it.
    void setInitgetGiven() { m_initgetGiven = true; }
    bool takeInitgetGiven() { return std::exchange(m_initgetGiven, false); }

    // Writes to the command line; without an interface object the text goes nowhere.
    void write(const std::wstring& text) const;
    // The innermost named user function under evaluation; empty when none.
    std::wstring functionName() const;

private:
    class Frame;
    using SpecialForm = CTqLispValue (CTqLispEvaluator::*)(const CTqLispValue& args);
    // The special form a symbol names, by symbol id; null for the rest.
    static SpecialForm specialForm(std::uint32_t symbolId);

    CTqLispValue progn(const CTqLispValue& forms);
    // One evaluation step: now and then asks whether the user asked to break off.
    void countStep()
    {
        if (--m_stepsToBreakTest == 0)
            testBreak();
    }
    void testBreak();
    void report(CTqLispError& error);

    CTqLispValue formSetq(const CTqLispValue& args);
    CTqLispValue formDefun(const CTqLispValue& args);
    CTqLispValue formLambda(const CTqLispValue& args);
    CTqLispValue formQuote(const CTqLispValue& args);
    CTqLispValue formIf(const CTqLispValue& args);
    CTqLispValue formCond(const CTqLispValue& args);
    CTqLispValue formProgn(const CTqLispValue& args);
    CTqLispValue formWhile(const CTqLispValue& args);
    CTqLispValue formRepeat(const CTqLispValue& args);
    CTqLispValue formForeach(const CTqLispValue& args);
    CTqLispValue formAnd(const CTqLispValue& args);
    CTqLispValue formOr(const CTqLispValue& args);
    CTqLispValue formDefunQ(const CTqLispValue& args);
    // Makes the function a command of the document when its name is C:NAME.
    void registerCommand(const std::wstring& name);

    // First, so that it outlives the values that keep sets.
    std::shared_ptr<CTqLispSelectionSets> m_selectionSets;
    static const CTqLispValue s_nil;
    std::vector<CTqLispValue> m_values;       // by symbol id
    std::vector<const std::wstring*> m_calls; // names of the user functions under evaluation
    CTqLISPKernel* m_kernel = nullptr;
    CTqLispApplications* m_applications = nullptr;
    const CTqLispValue::Builtin* m_calling = nullptr;
    bool m_inErrorHandler = false;
    bool m_initgetGiven = false;
    int m_catching = 0; // vl-catch-all-apply calls under way in this evaluation
    // Evaluation steps between two questions whether the user asked to break off: a
    // step is far cheaper than the question. A short evaluation (a start-up function,
    // a menu's expression) never asks: only one that has run for a while.
    static constexpr std::uint32_t kStepsBetweenBreakTests = 4096;
    std::uint32_t m_stepsToBreakTest = kStepsBetweenBreakTests;
    std::chrono::steady_clock::time_point m_evaluationStarted;
    int m_evaluations = 0; // protected evaluations under way, the outermost first
};
