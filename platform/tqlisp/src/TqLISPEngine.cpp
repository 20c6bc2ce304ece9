#include "TqLISPEngine.h"

#include "TqLispStackGuard.h"

#include "TqLispError.h"
#include "TqLispHostFunctions.h"
#include "TqLispKsxList.h"
#include "TqLispPrinter.h"
#include "TqLispKsxChain.h"
#include "TqLispResultChain.h"

#include <Tq/CTqAPI.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cwctype>
#include <exception>

namespace
{
constexpr int kLISPEngineOk = 5100;
constexpr int kLISPEngineFailed = -5001;
constexpr int kLISPEngineCancelled = -5002;

// The interface's result code of an evaluation's status.
int lispEngineResult(int status)
{
    return status == 0                      ? kLISPEngineOk
           : status == kLISPEngineCancelled ? kLISPEngineCancelled
                                            : kLISPEngineFailed;
}

std::wstring lispEngineSymbol(const wchar_t* name)
{
    std::wstring upper = name;
    for (wchar_t& ch : upper)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    return upper;
}
} // namespace

CTqLISPEngine::CTqLISPEngine()
{
    m_lisp.setApplications(&m_applications);
}

int CTqLISPEngine::ClearSS(int)
{
    // The engine keeps no selection sets of its own.
    return kLISPEngineOk;
}

int CTqLISPEngine::GetKSXDllInfo(ksx_resbufW** out)
{
    return m_applications.GetKSXDllInfo(out);
}

ksx_resbufW* CTqLISPEngine::GetArguments()
{
    return m_applications.GetArguments();
}

int CTqLISPEngine::GetSym(const wchar_t* name, ksx_resbufW** out)
{
    CTqAPI* api = m_lisp.api();
    if (out == nullptr)
        return kLISPEngineFailed;
    *out = nullptr;
    if (api == nullptr || name == nullptr || *name == 0)
        return kLISPEngineFailed;
    const CTqLispValue value = m_lisp.value(lispEngineSymbol(name));
    return m_lisp.protect([&] { *out = CTqLispKsxList::make(*api, value); }) == 0
               ? kLISPEngineOk
               : kLISPEngineFailed;
}

int CTqLISPEngine::Invoke(const ksx_resbufW* args, ksx_resbufW** out)
{
    CTqAPI* api = m_lisp.api();
    if (out == nullptr)
        return kLISPEngineFailed;
    *out = nullptr;
    if (api == nullptr || args == nullptr || args->restype != 5005 ||
        args->resval.rstring == nullptr)
        return kLISPEngineFailed;
    runStartupFunction(false);
    const CTqLispValue function = m_lisp.function(m_lisp.value(lispEngineSymbol(args->resval.rstring)));
    CTqLispValue::Args values;
    try
    {
        CTqLispStackGuard guard;
        if (function.isNil() || !CTqLispKsxList::readAll(*api, args->rbnext, values))
            return kLISPEngineFailed;
    }
    catch (...)
    {
        return kLISPEngineFailed;
    }
    ksx_resbufW* result = nullptr;
    const int status =
        m_lisp.protect([&] { result = CTqLispKsxList::make(*api, m_lisp.call(function, values)); });
    if (status == 0)
        *out = result;
    return lispEngineResult(status);
}

int CTqLISPEngine::LoadLisp(const CTqString& path)
{
    std::wstring text;
    if (!CTqLispEvaluator::readFile(path.std_wstr(), text))
    {
        m_lisp.write(L"; error: " + CTqLispError::loadFailed(path.std_wstr()).message() + L"\n");
        return kLISPEngineFailed;
    }
    if (std::find(m_loadedFiles.begin(), m_loadedFiles.end(), path) == m_loadedFiles.end())
        m_loadedFiles.push_back(path);
    return lispEngineResult(m_lisp.protect([&] { m_lisp.evaluateFile(text, path.std_wstr()); }));
}

int CTqLISPEngine::LoadApp(const wchar_t* path)
{
    return m_applications.LoadApp(path);
}

int CTqLISPEngine::UnloadApp(const wchar_t* path)
{
    return m_applications.UnloadApp(path);
}

int CTqLISPEngine::SetReturnResBuf(const ksx_resbufW* list)
{
    return m_applications.SetReturnResBuf(list);
}

ksx_resbufW* CTqLISPEngine::Loaded()
{
    return m_applications.Loaded();
}

int CTqLISPEngine::SetSym(const wchar_t* name, const ksx_resbufW* list)
{
    CTqAPI* api = m_lisp.api();
    if (api == nullptr || name == nullptr || *name == 0)
        return kLISPEngineFailed;
    const std::wstring symbol = lispEngineSymbol(name);
    // T and nil are what they are: a request to set them is refused, not ignored.
    if (symbol == L"T" || symbol == L"NIL")
        return kLISPEngineFailed;
    CTqLispValue value;
    try
    {
        // Called outside any evaluation too: the read's depth needs a bound of its own.
        CTqLispStackGuard guard;
        if (list != nullptr && !CTqLispKsxList::read(*api, list, value))
            return kLISPEngineFailed;
    }
    catch (...)
    {
        // A list too deep to read (or memory running out) is the caller's failure,
        // never an exception through its frames.
        return kLISPEngineFailed;
    }
    m_lisp.setValue(symbol, value);
    return kLISPEngineOk;
}

int CTqLISPEngine::Register(const wchar_t* name, const wchar_t* file)
{
    return m_applications.Register(name, file);
}

int CTqLISPEngine::Register(const wchar_t* name, const wchar_t* kind, unsigned long callback)
{
    return m_applications.Register(name, kind, callback);
}

int CTqLISPEngine::UnregFunc(const wchar_t* name)
{
    return m_applications.UnregFunc(name);
}

int CTqLISPEngine::RegFunc(const wchar_t* name, int (*function)())
{
    return m_applications.RegFunc(name, function);
}

bool CTqLISPEngine::IsStarted()
{
    return m_started;
}

void CTqLISPEngine::Attach(CTqLISPKernel* kernel)
{
    m_lisp.attach(kernel);
}

void CTqLISPEngine::RunStartup()
{
    // The document's start-up goes on after this call: the start-up files and the menu
    // LISP files are loaded next, and any of them may define S::STARTUP. It runs once
    // the start-up is over, when control is back in the event loop and no command is
    // active; or earlier, before an expression evaluated from outside in the meantime
    // (a start-up script), when it is defined by then.
    m_started = true;
    m_startupPending = true;
    scheduleStartupFunction();
}

void CTqLISPEngine::scheduleStartupFunction()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    if (!m_startupTimerContext)
        m_startupTimerContext = std::make_unique<QObject>();
    QTimer::singleShot(0, m_startupTimerContext.get(),
                       [this]
                       {
                           if (!m_startupPending)
                               return;
                           // Called from the event loop: nothing may escape.
                           try
                           {
                               const CTqLispValue active =
                                   CTqLispHostFunctions::variable(m_lisp, L"CMDACTIVE");
                               if (active.type() == CTqLispValue::Type::Integer && active.integerValue() != 0)
                               {
                                   QTimer::singleShot(50, m_startupTimerContext.get(),
                                                      [this] { scheduleStartupFunction(); });
                                   return;
                               }
                               runStartupFunction(true);
                           }
                           catch (const std::exception& error)
                           {
                               m_startupPending = false;
                               m_lisp.write(L"; error: S::STARTUP: " + CTqString(error.what()).std_wstr() + L"\n");
                           }
                           catch (...)
                           {
                               m_startupPending = false;
                               m_lisp.write(L"; error: S::STARTUP failed\n");
                           }
                       });
}

void CTqLISPEngine::runStartupFunction(bool startupOver)
{
    if (!m_startupPending)
        return;
    const CTqLispValue startup = m_lisp.function(m_lisp.value(L"S::STARTUP"));
    if (startup.isNil())
    {
        // Not defined yet: a file still to be loaded may define it.
        if (startupOver)
            m_startupPending = false;
        return;
    }
    m_startupPending = false;
    m_lisp.protect([&] { m_lisp.call(startup, {}); });
}

void CTqLISPEngine::Shutdown()
{
    m_started = false;
    m_startupPending = false;
    m_startupTimerContext.reset();
}

CTqString CTqLISPEngine::GetFunctionName()
{
    return CTqString(m_lisp.functionName());
}

int CTqLISPEngine::Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                            bool resultWanted)
{
    result = OdSmartPtr<OdResBuf>();
    // The expression is read where it lies: a line of megabytes is not copied.
    const std::wstring_view whole = expression.view();
    // The line's own buffer: a long text read from it is shared, not copied.
    const OdString line(expression);
    std::wstring_view text = whole;
    // "!name" at a prompt asks for the value of what follows.
    const auto start = std::find_if_not(whole.begin(), whole.end(),
                                        [](wchar_t ch) { return std::iswspace(static_cast<wint_t>(ch)); });
    if (start != whole.end() && *start == L'!')
        text = whole.substr(std::size_t(start - whole.begin()) + 1);

    runStartupFunction(false);
    OdSmartPtr<OdResBuf> value;
    const int status = m_lisp.protect(
        [&]
        {
            bool any = false;
            const CTqLispValue last = m_lisp.evaluateText(text, &any, &line);
            if (!any)
                return;
            if (resultWanted)
            {
                // An entity name or a selection set answers a prompt as the object or
                // the set itself (a selection, a pick), as it does through command.
                if (last.type() == CTqLispValue::Type::Ename && m_lisp.api() != nullptr)
                {
                    CTqLispKsxChain chain(*m_lisp.api());
                    chain.append(last, CTqLispKsxChain::Use::Command);
                    OdSmartPtr<OdResBuf> converted;
                    if (m_lisp.api()->GetResBufDDW(chain.head(), converted, 0) == 5100 &&
                        !converted.isNull())
                    {
                        value = converted;
                        return;
                    }
                }
                value = CTqLispResultChain::make(last);
                return;
            }
            // A long text that needs no escape is echoed between its quotes as it
            // lies, not copied into its printed form.
            constexpr std::size_t kLongText = std::size_t(1) << 16;
            const std::wstring_view shown =
                last.type() == CTqLispValue::Type::String ? last.textView() : std::wstring_view();
            if (shown.size() > kLongText && m_lisp.api() != nullptr &&
                std::none_of(shown.begin(), shown.end(), [](wchar_t ch)
                             { return ch == L'\\' || ch == L'"' || (ch >= 0 && ch < 32); }))
            {
                m_lisp.api()->ksx_printfW(L"\"%.*ls\"\n", int(shown.size()), shown.data());
                return;
            }
            std::wstring echo;
            CTqLispPrinter::prin1To(last, echo);
            if (!echo.empty())
            {
                echo += L'\n';
                m_lisp.write(echo);
            }
        });
    if (status == 0)
        result = value;
    return status;
}

void CTqLISPEngine::GetLoadedLispApps(std::vector<CTqString>& apps)
{
    apps = m_loadedFiles;
}
