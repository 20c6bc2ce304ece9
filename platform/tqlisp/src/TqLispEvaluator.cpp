#include "TqLispEvaluator.h"
#include "TqLispSelectionSets.h"

#include "TqLispAppFunctions.h"
#include "TqLispEntityFunctions.h"
#include "TqLispError.h"
#include "TqLispDialogFunctions.h"
#include "TqLispDrawServiceFunctions.h"
#include "TqLispDrawingFunctions.h"
#include "TqLispEnvFunctions.h"
#include "TqLispWorkspaceFunctions.h"
#include "TqLispGraphicsFunctions.h"
#include "TqLispGeometryFunctions.h"
#include "TqLispSelectionFunctions.h"
#include "TqLispHostFunctions.h"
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

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
constexpr int kLispEvaluatorError = 65516;
constexpr int kCancelled = -5002;

using LispEvaluatorType = CTqLispValue::Type;

void requireCount(std::size_t count, std::size_t min, std::size_t max)
{
    if (count < min)
        throw CTqLispError(L"too few arguments");
    if (count > max)
        throw CTqLispError(L"too many arguments");
}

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
    Frame(CTqLispEvaluator& lisp, const std::wstring* functionName)
        : m_lisp(lisp), m_named(functionName != nullptr)
    {
        if (m_named)
            m_lisp.m_calls.push_back(*functionName);
    }
    ~Frame()
    {
        for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
            m_lisp.setValue(saved->first, saved->second);
        if (m_named)
            m_lisp.m_calls.pop_back();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    void bind(const std::wstring& name, const CTqLispValue& value)
    {
        m_saved.emplace_back(name, m_lisp.value(name));
        m_lisp.setValue(name, value);
    }

private:
    CTqLispEvaluator& m_lisp;
    bool m_named;
    std::vector<std::pair<std::wstring, CTqLispValue>> m_saved;
};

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
}

CTqLispEvaluator::~CTqLispEvaluator()
{
    // The values still keeping sets go with the symbols; the drawing's table keeps
    // those sets, and nothing here may be asked for the interface any more.
    m_selectionSets->detach();
}

CTqAPI* CTqLispEvaluator::api() const
{
    return m_kernel != nullptr ? m_kernel->GetTqAPI() : nullptr;
}

int CTqLispEvaluator::protect(const std::function<void()>& body)
{
    CTqLispStackGuard guard;
    try
    {
        body();
        return 0;
    }
    catch (CTqLispError& error)
    {
        if (error.cancelled())
            return kCancelled;
        if (!error.reported())
            report(error);
        return kLispEvaluatorError;
    }
    catch (const std::bad_alloc&)
    {
        write(L"; error: insufficient memory\n");
    }
    catch (const std::length_error&)
    {
        write(L"; error: insufficient memory\n");
    }
    return kLispEvaluatorError;
}

CTqLispValue CTqLispEvaluator::evaluateText(const std::wstring& text, bool* any)
{
    const std::vector<CTqLispValue> forms = CTqLispReader::readAll(text);
    CTqLispValue last;
    for (const CTqLispValue& form : forms)
        last = eval(form);
    if (any != nullptr)
        *any = !forms.empty();
    return last;
}

bool CTqLispEvaluator::readFile(const std::wstring& path, std::wstring& text)
{
    const std::string narrowPath = CTqString(path).ansi_str();
    std::error_code error;
    if (!std::filesystem::is_regular_file(narrowPath, error))
        return false;
    std::ifstream file(narrowPath, std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    text = CTqString(bytes).std_wstr();
    return true;
}

CTqLispValue CTqLispEvaluator::eval(const CTqLispValue& form)
{
    if (form.type() == LispEvaluatorType::Symbol)
        return value(form.text());
    if (!form.isPair())
        return form;
    CTqLispStackGuard::check();
    const CTqLispValue& head = form.car();
    CTqLispValue function;
    if (head.type() == LispEvaluatorType::Symbol)
    {
        const auto& forms = specialForms();
        const auto special = forms.find(head.text());
        if (special != forms.end())
            return (this->*special->second)(form.cdr());
        function = value(head.text());
        if (!function.isCallable())
            throw CTqLispError(L"no function definition: " + head.text());
    }
    else
    {
        function = eval(head);
        if (!function.isCallable())
            throw CTqLispError(L"bad function: " + CTqLispPrinter::prin1(function));
    }
    CTqLispValue::Args args;
    const CTqLispValue* rest = &form.cdr();
    for (; rest->isPair(); rest = &rest->cdr())
        args.push_back(eval(rest->car()));
    if (!rest->isNil())
        throw CTqLispError::badArgument(L"listp", form);
    return call(function, args);
}

CTqLispValue CTqLispEvaluator::call(const CTqLispValue& function, const CTqLispValue::Args& args)
{
    if (function.type() == LispEvaluatorType::Builtin)
    {
        const CTqLispValue::Builtin& entry = function.builtinEntry();
        requireCount(args.size(), std::size_t(entry.minArgs),
                     entry.maxArgs < 0 ? args.size() : std::size_t(entry.maxArgs));
        m_calling = &entry;
        return entry.call(*this, args);
    }
    requireCount(args.size(), function.parameterCount(), function.parameterCount());
    Frame frame(*this, &function.text());
    const std::vector<std::wstring>& names = function.names();
    for (std::size_t i = 0; i < names.size(); ++i)
        frame.bind(names[i], i < args.size() ? args[i] : CTqLispValue());
    try
    {
        return progn(function.body());
    }
    catch (CTqLispError& error)
    {
        // Reported here, while the function's locals are still bound, so that an
        // *error* handler sees them (and a handler that is itself local is found).
        if (!error.reported() && !error.cancelled())
            report(error);
        throw;
    }
}

CTqLispValue CTqLispEvaluator::value(const std::wstring& name) const
{
    const auto found = m_symbols.find(name);
    return found != m_symbols.end() ? found->second : CTqLispValue();
}

void CTqLispEvaluator::setValue(const std::wstring& name, const CTqLispValue& value)
{
    if (value.isNil())
        m_symbols.erase(name);
    else
        m_symbols[name] = value;
}

void CTqLispEvaluator::write(const std::wstring& text) const
{
    if (CTqAPI* output = api())
        output->ksx_printfW(L"%ls", text.c_str());
}

std::wstring CTqLispEvaluator::functionName() const
{
    for (auto name = m_calls.rbegin(); name != m_calls.rend(); ++name)
    {
        if (!name->empty())
            return *name;
    }
    return std::wstring();
}

void CTqLispEvaluator::report(CTqLispError& error)
{
    error.markReported();
    const CTqLispValue handler = value(L"*ERROR*");
    if (!handler.isCallable() || m_inErrorHandler)
    {
        write(L"; error: " + error.message() + L"\n");
        return;
    }
    m_inErrorHandler = true;
    try
    {
        call(handler, {CTqLispValue::string(error.message())});
    }
    catch (CTqLispError& nested)
    {
        if (!nested.reported() && !nested.cancelled())
            write(L"; error: " + nested.message() + L"\n");
    }
    catch (...)
    {
        m_inErrorHandler = false;
        throw;
    }
    m_inErrorHandler = false;
}

const std::unordered_map<std::wstring, CTqLispEvaluator::SpecialForm>& CTqLispEvaluator::specialForms()
{
    static const std::unordered_map<std::wstring, SpecialForm> forms = {
        {L"SETQ", &CTqLispEvaluator::formSetq},       {L"DEFUN", &CTqLispEvaluator::formDefun},
        {L"LAMBDA", &CTqLispEvaluator::formLambda},   {L"QUOTE", &CTqLispEvaluator::formQuote},
        {L"FUNCTION", &CTqLispEvaluator::formQuote},  {L"IF", &CTqLispEvaluator::formIf},
        {L"COND", &CTqLispEvaluator::formCond},       {L"PROGN", &CTqLispEvaluator::formProgn},
        {L"WHILE", &CTqLispEvaluator::formWhile},     {L"REPEAT", &CTqLispEvaluator::formRepeat},
        {L"FOREACH", &CTqLispEvaluator::formForeach}, {L"AND", &CTqLispEvaluator::formAnd},
        {L"OR", &CTqLispEvaluator::formOr},
    };
    return forms;
}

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
    std::size_t parameterCount = std::wstring::npos;
    for (const CTqLispValue& item : parameters.items())
    {
        const std::wstring& symbol = requireSymbol(item).text();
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
    const CTqLispValue::Args items = args.items();
    if (items.empty() || items.size() % 2 != 0)
        throw CTqLispError(L"too few arguments");
    CTqLispValue result;
    for (std::size_t i = 0; i < items.size(); i += 2)
    {
        const std::wstring& name = requireSymbol(items[i]).text();
        result = eval(items[i + 1]);
        setValue(name, result);
    }
    return result;
}

CTqLispValue CTqLispEvaluator::formDefun(const CTqLispValue& args)
{
    const CTqLispValue::Args items = args.items();
    requireCount(items.size(), 2, items.size());
    const std::wstring& name = requireSymbol(items[0]).text();
    setValue(name, makeFunction(name, items[1], args.cdr().cdr()));
    // A function named C:NAME is the LISP command NAME of the document.
    if (name.size() > 2 && name.compare(0, 2, L"C:") == 0 && m_kernel != nullptr)
        m_kernel->ZVCO_RegisterCmd(name.c_str() + 2, 0);
    return items[0];
}

CTqLispValue CTqLispEvaluator::formLambda(const CTqLispValue& args)
{
    requireCount(args.isPair() ? 1 : 0, 1, 1);
    return makeFunction(std::wstring(), args.car(), args.cdr());
}

CTqLispValue CTqLispEvaluator::formQuote(const CTqLispValue& args)
{
    requireCount(args.items().size(), 1, 1);
    return args.car();
}

CTqLispValue CTqLispEvaluator::formIf(const CTqLispValue& args)
{
    const CTqLispValue::Args items = args.items();
    requireCount(items.size(), 2, 3);
    if (!eval(items[0]).isNil())
        return eval(items[1]);
    return items.size() == 3 ? eval(items[2]) : CTqLispValue();
}

CTqLispValue CTqLispEvaluator::formCond(const CTqLispValue& args)
{
    for (const CTqLispValue* clause = &args; clause->isPair(); clause = &clause->cdr())
    {
        const CTqLispValue& branch = clause->car();
        if (!branch.isPair())
            throw CTqLispError::badArgument(L"listp", branch);
        CTqLispValue test = eval(branch.car());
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
        result = progn(args.cdr());
    return result;
}

CTqLispValue CTqLispEvaluator::formRepeat(const CTqLispValue& args)
{
    requireCount(args.isPair() ? 1 : 0, 1, 1);
    const std::int32_t count = eval(args.car()).fixnum();
    CTqLispValue result;
    for (std::int32_t i = 0; i < count; ++i)
        result = progn(args.cdr());
    return result;
}

CTqLispValue CTqLispEvaluator::formForeach(const CTqLispValue& args)
{
    const CTqLispValue::Args items = args.items();
    requireCount(items.size(), 2, items.size());
    const std::wstring& name = requireSymbol(items[0]).text();
    const CTqLispValue list = eval(items[1]);
    if (!list.isList())
        throw CTqLispError::badArgument(L"listp", list);
    const CTqLispValue& body = args.cdr().cdr();
    Frame frame(*this, nullptr);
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
    for (const CTqLispValue* item = &args; item->isPair(); item = &item->cdr())
    {
        if (eval(item->car()).isNil())
            return CTqLispValue();
    }
    return CTqLispValue::t();
}

CTqLispValue CTqLispEvaluator::formOr(const CTqLispValue& args)
{
    for (const CTqLispValue* item = &args; item->isPair(); item = &item->cdr())
    {
        if (!eval(item->car()).isNil())
            return CTqLispValue::t();
    }
    return CTqLispValue();
}
