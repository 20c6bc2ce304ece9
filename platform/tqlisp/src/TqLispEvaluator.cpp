/*
 * Evaluates LISP forms and turns their errors into messages and result codes. protect wraps an
 * evaluation; eval sends special forms to their form methods with the arguments unevaluated, and
 * everything else, arguments evaluated first, through call. Values live in one vector indexed by
 * symbol id, and binding is dynamic: a Frame overwrites the values of a function's names and puts
 * the old ones back when the call ends. An error is reported by the innermost user function that
 * may do so, otherwise by protect, and its reported mark keeps it from being reported twice.
 */
#include "TqLispEvaluator.h"
#include "TqLispSelectionSets.h"

#include "TqLispAppFunctions.h"
#include "TqLispEntityFunctions.h"
#include "TqLispError.h"
#include "TqLispFileText.h"
#include "TqLispDialogFunctions.h"
#include "TqLispDrawServiceFunctions.h"
#include "TqLispDrawingFunctions.h"
#include "TqLispEnvFunctions.h"
#include "TqLispWorkspaceFunctions.h"
#include "TqLispGraphicsFunctions.h"
#include "TqLispGeometryFunctions.h"
#include "TqLispSelectionFunctions.h"
#include "TqLispHostFunctions.h"
#include "TqLispLanguageFunctions.h"
#include "TqLispListFunctions.h"
#include "TqLispMathFunctions.h"
#include "TqLispPrinter.h"
#include "TqLispReader.h"
#include "TqLispStackGuard.h"
#include "TqLispStringFunctions.h"
#include "TqLispUserInputFunctions.h"

#include <TqLISP/CTqLISPKernel.h>

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>
#include <Tq/TqMemoryReserve.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
// What protect returns for an error or a lack of memory; the next constant is its result for a
// cancel, and 0 means success.
constexpr int kLispEvaluatorError = 65516;
constexpr int kCancelled = -5002;
// Stack a function frame needs left before it runs the user's *error* handler on an
// error: short of it (the stack limit was reached) the handler would fail the same
// way, so the error is reported further out, once the unwinding has freed this much.
constexpr std::uintptr_t kReportRoom = std::uintptr_t(256) << 10;

using LispEvaluatorType = CTqLispValue::Type;

// A caller without an upper limit passes the count itself as max, so that only the lower test can
// fail.
void requireCount(std::size_t count, std::size_t min, std::size_t max)
{
    if (count < min)
        throw CTqLispError(L"too few arguments");
    if (count > max)
        throw CTqLispError(L"too many arguments");
}

// Returns its own argument so that calls can be chained; the reference lasts no longer than the
// value passed in.
const CTqLispValue& requireSymbol(const CTqLispValue& value)
{
    if (value.type() != LispEvaluatorType::Symbol)
        throw CTqLispError::badArgument(L"symbolp", value);
    return value;
}
} // namespace

// Binds names for one call (or one foreach) and gives them back their old values
// when it ends, however it ends.
class CTqLispEvaluator::Frame
{
public:
    // foreach passes null and leaves the call stack alone. A lambda passes an empty name, which is
    // pushed and later skipped by functionName. The name is kept as a pointer and has to outlive
    // the frame.
    Frame(CTqLispEvaluator& lisp, const std::wstring* functionName)
        : m_lisp(lisp), m_named(functionName != nullptr)
    {
        if (m_named)
            m_lisp.m_calls.push_back(functionName);
    }
    ~Frame()
    {
        // Undone newest first, so that a symbol bound twice gets its oldest value back: x is 1,
        // then bound to 2 and to 3, which saves 1 and 2; going backwards restores 2 and finally 1.
        for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
            m_lisp.setValue(saved->first, saved->second);
        if (m_named)
            m_lisp.m_calls.pop_back();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    void reserve(std::size_t count) { m_saved.reserve(count); }
    void bind(std::uint32_t symbolId, const CTqLispValue& value)
    {
        // The old value is saved before the new one is set, so whatever the destructor finds in
        // the list can be put back.
        m_saved.emplace_back(symbolId, m_lisp.value(symbolId));
        m_lisp.setValue(symbolId, value);
    }

private:
    CTqLispEvaluator& m_lisp;
    bool m_named;
    std::vector<std::pair<std::uint32_t, CTqLispValue>> m_saved;
};

const CTqLispValue CTqLispEvaluator::s_nil{};

CTqLispEvaluator::CTqLispEvaluator() : m_selectionSets(std::make_shared<CTqLispSelectionSets>(*this))
{
    CTqLispMathFunctions::define(*this);
    CTqLispStringFunctions::define(*this);
    CTqLispListFunctions::define(*this);
    CTqLispHostFunctions::define(*this);
    CTqLispAppFunctions::define(*this);
    CTqLispEntityFunctions::define(*this);
    CTqLispGeometryFunctions::define(*this);
    CTqLispSelectionFunctions::define(*this);
    CTqLispDrawingFunctions::define(*this);
    CTqLispUserInputFunctions::define(*this);
    CTqLispDrawServiceFunctions::define(*this);
    CTqLispDialogFunctions::define(*this);
    CTqLispEnvFunctions::define(*this);
    CTqLispWorkspaceFunctions::define(*this);
    CTqLispGraphicsFunctions::define(*this);
    CTqLispLanguageFunctions::define(*this);
}

CTqLispEvaluator::~CTqLispEvaluator()
{
    // The values still keeping sets go with the symbols; the drawing's table keeps
    // those sets, and nothing here may be asked for the interface any more.
    m_selectionSets->detach();
}

// Null without a kernel. Code that can do without a drawing, such as write and testBreak, asks
// here and tests the result; code that cannot uses drawingApi, which raises an error.
CTqAPI* CTqLispEvaluator::api() const
{
    return m_kernel != nullptr ? m_kernel->GetTqAPI() : nullptr;
}

CTqAPI& CTqLispEvaluator::drawingApi() const
{
    CTqAPI* found = api();
    if (found == nullptr)
        throw CTqLispError(L"no drawing");
    return *found;
}

int CTqLispEvaluator::protect(const std::function<void()>& body)
{
    CTqLispStackGuard guard;
    // Timed from the outermost evaluation: a runaway loop that evaluates something
    // inside itself on every turn still asks.
    if (m_evaluations++ == 0)
        m_evaluationStarted = std::chrono::steady_clock::now();
    struct Evaluations
    {
        int& count;
        ~Evaluations() { --count; }
    } evaluations{m_evaluations};
    // An evaluation started inside another (a command that runs LISP) reports its own
    // errors, even when the outer one is catching them.
    const int catching = m_catching;
    m_catching = 0;
    // Declared outside the try block, so the count is still 0 while the handlers below report, and
    // the outer evaluation gets its own count back on every way out.
    struct Restore
    {
        int& target;
        int value;
        ~Restore() { target = value; }
    } restore{m_catching, catching};
    try
    {
        body();
        return 0;
    }
    catch (CTqLispError& error)
    {
        // Mostly call has reported the error already. What is left are errors raised outside a
        // user function and those met too near the stack limit, for which the unwinding has now
        // made room.
        if (!error.reported())
            report(error);
        return error.cancelled() ? kCancelled : kLispEvaluatorError;
    }
    catch (const std::bad_alloc&)
    {
        // What the evaluation took stays taken (its values are the user's): the room
        // kept aside lets the program go on to say so and end in order.
        TqMemoryReserve::Release();
        write(L"; error: insufficient memory\n");
    }
    catch (const std::length_error&)
    {
        // Containers throw this, not bad_alloc, when asked to grow past their maximum size; to the
        // user it is the same shortage.
        write(L"; error: insufficient memory\n");
    }
    return kLispEvaluatorError;
}

CTqLispValue CTqLispEvaluator::evaluateText(std::wstring_view text, bool* any,
                                            const OdString* source)
{
    // The whole text becomes forms before the first one runs, so an error thrown by the reader
    // leaves nothing evaluated.
    const std::vector<CTqLispValue> forms = CTqLispReader::readAll(text, source);
    CTqLispValue last;
    for (const CTqLispValue& form : forms)
        last = eval(form);
    // Tells an empty text from one whose last form gave nil. It is left untouched when a form
    // throws.
    if (any != nullptr)
        *any = !forms.empty();
    return last;
}

CTqLispValue CTqLispEvaluator::evaluateFile(std::wstring_view text, const std::wstring& fileName)
{
    CTqLispValue last;
    for (const CTqLispValue& form : CTqLispReader::readFile(text, fileName))
        last = eval(form);
    return last;
}

bool CTqLispEvaluator::readFile(const std::wstring& path, std::wstring& text)
{
    const std::string narrowPath = CTqString(path).ansi_str();
    std::error_code error;
    // Folders and missing files end here. The overload with an error code makes a path that cannot
    // be examined return false instead of throwing, and text stays as it was.
    if (!std::filesystem::is_regular_file(narrowPath, error))
        return false;
    std::ifstream file(narrowPath, std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A UTF-8 byte order mark is dropped so that it does not become part of the first form. A file
    // shorter than three bytes simply compares unequal.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    text = TqLispFileText(bytes);
    return true;
}

CTqLispValue CTqLispEvaluator::eval(const CTqLispValue& form)
{
    if (form.type() == LispEvaluatorType::Symbol)
        return value(form.id());
    if (!form.isPair())
        return form;
    // Nested lists recurse on the native stack, so its limit is tested at each list. Each list
    // also counts as a step, which is how a long computation comes to the break test.
    CTqLispStackGuard::check();
    countStep();
    const CTqLispValue& head = form.car();
    CTqLispValue function;
    if (head.type() == LispEvaluatorType::Symbol)
    {
        // Looked up before the symbol's value, so setting a variable named IF does not change what
        // (if ...) does.
        if (const SpecialForm special = specialForm(head.id()))
            return (this->*special)(form.cdr());
        function = value(head.id());
        // A value that is not callable itself may still lead to a function: a list kept by
        // defun-q, or another symbol. After (setq f 'g), (f 1) calls g.
        if (!function.isCallable())
        {
            function = this->function(function);
            if (function.isNil())
                throw CTqLispError(L"no function definition: " + head.text());
        }
    }
    else
    {
        // The head is itself a form here, as in ((lambda (x) x) 5), and has to give something
        // callable.
        const CTqLispValue evaluated = eval(head);
        function = this->function(evaluated);
        if (function.isNil())
            throw CTqLispError(L"bad function: " + CTqLispPrinter::prin1(evaluated));
    }
    // Arguments are evaluated from left to right after the function has been found, so an argument
    // that redefines the function affects the next call, not this one.
    CTqLispValue::Args args;
    args.reserve(4);
    const CTqLispValue* rest = &form.cdr();
    for (; rest->isPair(); rest = &rest->cdr())
        args.push_back(eval(rest->car()));
    // A dotted call such as (f 1 . 2) fails only here, after its proper arguments have been
    // evaluated with their side effects.
    if (!rest->isNil())
        throw CTqLispError::badArgument(L"listp", form);
    return call(function, args);
}

// Gives nil for what cannot be called and leaves the wording of the error to the caller.
CTqLispValue CTqLispEvaluator::function(const CTqLispValue& value) const
{
    if (value.isCallable())
        return value;
    if (value.type() == LispEvaluatorType::Symbol)
    {
        const CTqLispValue& bound = this->value(value.id());
        // A list bound to the symbol is turned into a function, but a symbol bound to it is not
        // followed any further, so two symbols naming each other cannot loop.
        return bound.isPair() ? function(bound) : bound.isCallable() ? bound : CTqLispValue();
    }
    if (!value.isPair())
        return CTqLispValue();
    // (LAMBDA params body...) as quoted, or (params body...) as defun-q keeps a function.
    static const std::uint32_t lambda = CTqLispValue::symbolId(L"LAMBDA");
    const CTqLispValue& head = value.car();
    if (head.type() == LispEvaluatorType::Symbol && head.id() == lambda && value.cdr().isPair())
        return makeFunction(std::wstring(), value.cdr().car(), value.cdr().cdr());
    // Any list that starts with a list is taken for a function, so data such as ((1 2) 3) does not
    // give nil but raises a symbolp error for the 1.
    if (head.isList())
        return makeFunction(std::wstring(), head, value.cdr());
    return CTqLispValue();
}

CTqLispValue CTqLispEvaluator::call(const CTqLispValue& callee, const CTqLispValue::Args& args)
{
    // This copy keeps the name, the parameters and the body in reach for the whole call, even when
    // the body redefines its own function.
    const CTqLispValue function = this->function(callee);
    if (function.type() == LispEvaluatorType::Builtin)
    {
        const CTqLispValue::Builtin& entry = function.builtinEntry();
        // A negative maximum in the entry means that there is no upper limit.
        requireCount(args.size(), std::size_t(entry.minArgs),
                     entry.maxArgs < 0 ? args.size() : std::size_t(entry.maxArgs));
        m_calling = &entry;
        return entry.call(*this, args);
    }
    if (function.type() != LispEvaluatorType::Function)
        throw CTqLispError(L"bad function: " + CTqLispPrinter::prin1(callee));
    // A user function takes exactly its parameters; the locals after the slash are not counted.
    requireCount(args.size(), function.parameterCount(), function.parameterCount());
    Frame frame(*this, &function.text());
    // Parameters come first and locals after them. For (a / b a) called with 5 the names are a, b,
    // a: the loop binds the last a to nil, then b to nil, then the first a to 5.
    const std::vector<std::uint32_t>& names = function.nameIds();
    frame.reserve(names.size());
    // Bound last to first, so that a name given twice (an argument also listed as a
    // local) keeps the value of its first place.
    for (std::size_t i = names.size(); i-- > 0;)
        frame.bind(names[i], i < args.size() ? args[i] : CTqLispValue());
    try
    {
        return progn(function.body());
    }
    catch (CTqLispError& error)
    {
        // Reported here, while the function's locals are still bound, so that an
        // *error* handler sees them (and a handler that is itself local is found);
        // near the stack limit, by an outer frame (or protect) instead.
        if (!error.reported() && m_catching == 0 && CTqLispStackGuard::hasRoom(kReportRoom))
            report(error);
        // Passed on so that each outer call unwinds and restores its variables as well.
        throw;
    }
}

// Catches nothing itself: the error goes through to the code that called this. While the count is
// above 0, call does not report, so the user's *error* handler does not run for an error that is
// going to be caught.
CTqLispValue CTqLispEvaluator::catchAll(const std::function<CTqLispValue()>& body)
{
    ++m_catching;
    struct Leave
    {
        int& count;
        ~Leave() { --count; }
    } leave{m_catching};
    return body();
}

CTqLispValue CTqLispEvaluator::value(const std::wstring& name) const
{
    return value(CTqLispValue::symbolId(name));
}

void CTqLispEvaluator::setValue(const std::wstring& name, const CTqLispValue& value)
{
    setValue(CTqLispValue::symbolId(name), value);
}

void CTqLispEvaluator::setValue(std::uint32_t symbolId, const CTqLispValue& value)
{
    if (symbolId >= m_values.size())
    {
        // A symbol beyond the end reads as nil anyway, so storing nil there needs no room.
        if (value.isNil())
            return;
        // Grows at least twofold to keep resizing rare: with 1000 slots, id 1000 gives 2000. The
        // stored values move, so no reference into m_values may be held across this.
        m_values.resize(std::max<std::size_t>(symbolId + 1, m_values.size() * 2));
    }
    m_values[symbolId] = value;
}

// A symbol set to nil cannot be told from one that was not set, so neither is listed.
std::vector<std::uint32_t> CTqLispEvaluator::boundSymbols() const
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = 1; id < m_values.size(); ++id)
    {
        if (!m_values[id].isNil())
            ids.push_back(id);
    }
    return ids;
}

void CTqLispEvaluator::write(const std::wstring& text) const
{
    // The text is an argument and not the format, so a percent sign in it prints as it is. Without
    // a drawing the text is dropped.
    if (CTqAPI* output = api())
        output->ksx_printfW(L"%ls", text.c_str());
}

// Searches from the innermost call outwards past lambdas, whose names are empty, and gives an
// empty text when no named function is running.
std::wstring CTqLispEvaluator::functionName() const
{
    for (auto name = m_calls.rbegin(); name != m_calls.rend(); ++name)
    {
        if (!(*name)->empty())
            return **name;
    }
    return std::wstring();
}

void CTqLispEvaluator::testBreak()
{
    // Set again before anything else, so the next test is a full interval away whichever way this
    // one ends.
    m_stepsToBreakTest = kStepsBetweenBreakTests;
    // Nothing is asked during the first 100 ms of the outermost evaluation, which spares short
    // ones the interface call.
    if (std::chrono::steady_clock::now() - m_evaluationStarted < std::chrono::milliseconds(100))
        return;
    // Escape or a closed window: the evaluation ends as after any error, through the
    // user's *error* handler.
    if (CTqAPI* interface = api(); interface != nullptr && interface->ksx_usrbrk() == 1)
        throw CTqLispError(L"Function cancelled");
}

void CTqLispEvaluator::report(CTqLispError& error)
{
    // Marked before the handler runs, so no outer frame reports the error a second time.
    error.markReported();
    static const std::uint32_t errorHandler = CTqLispValue::symbolId(L"*ERROR*");
    const CTqLispValue handler = function(value(errorHandler));
    // The handler of a document that has been closed has nothing left to tidy.
    const bool closed = m_kernel != nullptr && m_kernel->IsDocumentClosed();
    // An error raised inside the handler is printed and not handed to the handler again, which
    // could otherwise go on without end.
    if (handler.isNil() || m_inErrorHandler || closed)
    {
        // A cancel without a handler of the user's stays quiet: the command line has
        // already said so.
        if (!error.cancelled())
            write(L"; error: " + error.message() + L"\n");
        return;
    }
    if (m_kernel != nullptr)
        m_kernel->CancelWaitingCommands();
    m_inErrorHandler = true;
    try
    {
        // The handler gets the bare message without the "; error: " prefix. A cancel reaches it
        // too, as "Function cancelled".
        call(handler, {CTqLispValue::string(error.message())});
    }
    catch (CTqLispError& nested)
    {
        // Functions called by the handler have reported their own errors through call by now; only
        // one raised outside them is still to be printed.
        if (!nested.reported() && !nested.cancelled())
            write(L"; error: " + nested.message() + L"\n");
    }
    catch (...)
    {
        // Other exceptions, such as a lack of memory, must clear the flag as well, or later errors
        // would pass the user's handler by.
        m_inErrorHandler = false;
        throw;
    }
    m_inErrorHandler = false;
}

CTqLispEvaluator::SpecialForm CTqLispEvaluator::specialForm(std::uint32_t symbolId)
{
    // Built on first use and shared by all evaluators. The symbol id is the index, gaps hold null,
    // and an id past the end is no special form either.
    static const std::vector<SpecialForm> forms = []
    {
        const std::pair<const wchar_t*, SpecialForm> named[] = {
            {L"SETQ", &CTqLispEvaluator::formSetq},       {L"DEFUN", &CTqLispEvaluator::formDefun},
            {L"LAMBDA", &CTqLispEvaluator::formLambda},   {L"QUOTE", &CTqLispEvaluator::formQuote},
            {L"FUNCTION", &CTqLispEvaluator::formQuote},  {L"IF", &CTqLispEvaluator::formIf},
            {L"COND", &CTqLispEvaluator::formCond},       {L"PROGN", &CTqLispEvaluator::formProgn},
            {L"WHILE", &CTqLispEvaluator::formWhile},     {L"REPEAT", &CTqLispEvaluator::formRepeat},
            {L"FOREACH", &CTqLispEvaluator::formForeach}, {L"AND", &CTqLispEvaluator::formAnd},
            {L"OR", &CTqLispEvaluator::formOr},           {L"DEFUN-Q", &CTqLispEvaluator::formDefunQ},
        };
        std::vector<SpecialForm> table;
        for (const auto& [name, form] : named)
        {
            const std::uint32_t id = CTqLispValue::symbolId(name);
            if (id >= table.size())
                table.resize(id + 1, nullptr);
            table[id] = form;
        }
        return table;
    }();
    return symbolId < forms.size() ? forms[symbolId] : nullptr;
}

// The value is that of the last form, or nil when there are none.
CTqLispValue CTqLispEvaluator::progn(const CTqLispValue& forms)
{
    CTqLispValue result;
    for (const CTqLispValue* form = &forms; form->isPair(); form = &form->cdr())
        result = eval(form->car());
    return result;
}

CTqLispValue CTqLispEvaluator::makeFunction(const std::wstring& name, const CTqLispValue& parameters,
                                            const CTqLispValue& body)
{
    if (!parameters.isList())
        throw CTqLispError::badArgument(L"listp", parameters);
    std::vector<std::wstring> names;
    // The largest value stands for "no slash seen yet". The list (a b / c) gives the names a, b, c
    // and a count of 2; without a slash every name is a parameter.
    std::size_t parameterCount = std::wstring::npos;
    for (const CTqLispValue& item : parameters.items())
    {
        const std::wstring& symbol = requireSymbol(item).text();
        // Only the first slash separates; a second one is taken as an ordinary name.
        if (symbol == L"/" && parameterCount == std::wstring::npos)
            parameterCount = names.size();
        else
            names.push_back(symbol);
    }
    if (parameterCount == std::wstring::npos)
        parameterCount = names.size();
    return CTqLispValue::function(name, std::move(names), parameterCount, body);
}

CTqLispValue CTqLispEvaluator::formSetq(const CTqLispValue& args)
{
    if (!args.isPair())
        throw CTqLispError(L"too few arguments");
    CTqLispValue result;
    // Pairs are set one after another, so (setq a 1 b a) gives b the value 1, and (setq a 1 b) has
    // already set a when the missing value raises the error.
    for (const CTqLispValue* pair = &args; !pair->isNil(); pair = &pair->cdr().cdr())
    {
        if (!pair->isPair() || !pair->cdr().isPair())
        {
            // Checked before anything is set, as a list of name and value pairs.
            args.items();
            throw CTqLispError(L"too few arguments");
        }
        const std::uint32_t name = requireSymbol(pair->car()).id();
        result = eval(pair->cdr().car());
        setValue(name, result);
    }
    return result;
}

void CTqLispEvaluator::registerCommand(const std::wstring& name)
{
    // A function named C:NAME is the LISP command NAME of the document.
    if (name.size() > 2 && name.compare(0, 2, L"C:") == 0 && m_kernel != nullptr)
        m_kernel->ZVCO_RegisterCmd(name.c_str() + 2, 0);
}

CTqLispValue CTqLispEvaluator::formDefun(const CTqLispValue& args)
{
    const CTqLispValue::Args items = args.items();
    requireCount(items.size(), 2, items.size());
    const std::wstring& name = requireSymbol(items[0]).text();
    // The body is what follows the name and the parameters: for (defun f (x) y) it is the list
    // (y).
    setValue(name, makeFunction(name, items[1], args.cdr().cdr()));
    registerCommand(name);
    return items[0];
}

CTqLispValue CTqLispEvaluator::formDefunQ(const CTqLispValue& args)
{
    // The function is kept as the list (parameters body...), which defun-q-list-ref
    // hands out and defun-q-list-set takes back.
    const CTqLispValue::Args items = args.items();
    requireCount(items.size(), 2, items.size());
    const std::wstring& name = requireSymbol(items[0]).text();
    // Called only for its checks, the result being dropped: a bad parameter list raises an error
    // before the name is set.
    makeFunction(name, items[1], CTqLispValue());
    setValue(name, args.cdr());
    registerCommand(name);
    return items[0];
}

// No variables are captured. Names in the body that are not its own parameters or locals are
// looked up when the function is called.
CTqLispValue CTqLispEvaluator::formLambda(const CTqLispValue& args)
{
    requireCount(args.isPair() ? 1 : 0, 1, 1);
    return makeFunction(std::wstring(), args.car(), args.cdr());
}

CTqLispValue CTqLispEvaluator::formQuote(const CTqLispValue& args)
{
    // The arguments are counted only when the shape is not exactly one item, so the usual case
    // costs no copy of the list.
    if (!args.isPair() || !args.cdr().isNil())
        requireCount(args.items().size(), 1, 1);
    return args.car();
}

CTqLispValue CTqLispEvaluator::formIf(const CTqLispValue& args)
{
    const CTqLispValue& then = args.cdr();
    const CTqLispValue& otherwise = then.cdr();
    // Two or three items pass by looking at the pairs alone; the list is counted only for a shape
    // outside that, to choose the message.
    if (!args.isPair() || !then.isPair() || !(otherwise.isNil() || otherwise.cdr().isNil()))
        requireCount(args.items().size(), 2, 3);
    if (!eval(args.car()).isNil())
        return eval(then.car());
    return otherwise.isPair() ? eval(otherwise.car()) : CTqLispValue();
}

CTqLispValue CTqLispEvaluator::formCond(const CTqLispValue& args)
{
    for (const CTqLispValue* clause = &args; clause->isPair(); clause = &clause->cdr())
    {
        const CTqLispValue& branch = clause->car();
        if (!branch.isPair())
            throw CTqLispError::badArgument(L"listp", branch);
        CTqLispValue test = eval(branch.car());
        // A clause with nothing but a test returns the value of the test, which is evaluated once:
        // (cond ((+ 1 2))) gives 3.
        if (!test.isNil())
            return branch.cdr().isNil() ? test : progn(branch.cdr());
    }
    return CTqLispValue();
}

CTqLispValue CTqLispEvaluator::formProgn(const CTqLispValue& args)
{
    return progn(args);
}

CTqLispValue CTqLispEvaluator::formWhile(const CTqLispValue& args)
{
    requireCount(args.isPair() ? 1 : 0, 1, 1);
    CTqLispValue result;
    while (!eval(args.car()).isNil())
    {
        // Counted here as well, because a loop such as (while T) evaluates no list and would
        // otherwise not come to the break test.
        countStep();
        result = progn(args.cdr());
    }
    return result;
}

CTqLispValue CTqLispEvaluator::formRepeat(const CTqLispValue& args)
{
    requireCount(args.isPair() ? 1 : 0, 1, 1);
    // Evaluated once, so the body cannot change the number of turns. Zero or a negative count runs
    // nothing and gives nil.
    const std::int32_t count = eval(args.car()).fixnum();
    CTqLispValue result;
    for (std::int32_t i = 0; i < count; ++i)
    {
        countStep();
        result = progn(args.cdr());
    }
    return result;
}

CTqLispValue CTqLispEvaluator::formForeach(const CTqLispValue& args)
{
    const CTqLispValue::Args items = args.items();
    requireCount(items.size(), 2, items.size());
    const std::uint32_t name = requireSymbol(items[0]).id();
    // Evaluated before the name is bound, so (foreach x x ...) walks the old value of x. The copy
    // keeps the list in place when the body sets the variable it came from.
    const CTqLispValue list = eval(items[1]);
    if (!list.isList())
        throw CTqLispError::badArgument(L"listp", list);
    const CTqLispValue& body = args.cdr().cdr();
    Frame frame(*this, nullptr);
    // Binding to nil only saves the old value for the frame to restore; the loop then sets the
    // variable directly.
    frame.bind(name, CTqLispValue());
    CTqLispValue result;
    for (const CTqLispValue* item = &list; item->isPair(); item = &item->cdr())
    {
        setValue(name, item->car());
        result = progn(body);
    }
    return result;
}

CTqLispValue CTqLispEvaluator::formAnd(const CTqLispValue& args)
{
    // Stops at the first nil and leaves the rest unevaluated. The result is T and not the last
    // value, also for an empty list.
    for (const CTqLispValue* item = &args; item->isPair(); item = &item->cdr())
    {
        if (eval(item->car()).isNil())
            return CTqLispValue();
    }
    return CTqLispValue::t();
}

CTqLispValue CTqLispEvaluator::formOr(const CTqLispValue& args)
{
    // Stops at the first value that is not nil and gives T in its place, so (or nil 5) is T and
    // not 5; an empty list gives nil.
    for (const CTqLispValue* item = &args; item->isPair(); item = &item->cdr())
    {
        if (!eval(item->car()).isNil())
            return CTqLispValue::t();
    }
    return CTqLispValue();
}
