#include "TqLISPEngine.h"

#include "TqLispError.h"
#include "TqLispPrinter.h"
#include "TqLispResultChain.h"

#include <algorithm>
#include <cwctype>

namespace
{
constexpr int kLISPEngineError = 65516;
} // namespace

int CTqLISPEngine::LoadLisp(const CTqString& path)
{
    std::wstring text;
    if (!CTqLispEvaluator::readFile(path.std_wstr(), text))
    {
        m_lisp.write(L"; error: " + CTqLispError::loadFailed(path.std_wstr()).message() + L"\n");
        return kLISPEngineError;
    }
    if (std::find(m_loadedFiles.begin(), m_loadedFiles.end(), path) == m_loadedFiles.end())
        m_loadedFiles.push_back(path);
    return m_lisp.protect([&] { m_lisp.evaluateText(text); }) == 0 ? 0 : kLISPEngineError;
}

bool CTqLISPEngine::Loaded()
{
    return m_started;
}

void CTqLISPEngine::Attach(CTqLISPKernel* kernel)
{
    m_lisp.attach(kernel);
}

void CTqLISPEngine::RunStartup()
{
    const CTqLispValue startup = m_lisp.value(L"S::STARTUP");
    if (startup.isCallable())
        m_lisp.protect([&] { m_lisp.call(startup, {}); });
    m_started = true;
}

void CTqLISPEngine::Shutdown()
{
    m_started = false;
}

CTqString CTqLISPEngine::GetFunctionName()
{
    return CTqString(m_lisp.functionName());
}

int CTqLISPEngine::Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                            bool resultWanted)
{
    result = OdSmartPtr<OdResBuf>();
    std::wstring text = expression.std_wstr();
    // "!name" at a prompt asks for the value of what follows.
    const auto start = std::find_if_not(text.begin(), text.end(),
                                        [](wchar_t ch) { return std::iswspace(static_cast<wint_t>(ch)); });
    if (start != text.end() && *start == L'!')
        text.erase(text.begin(), start + 1);

    OdSmartPtr<OdResBuf> value;
    const int status = m_lisp.protect(
        [&]
        {
            bool any = false;
            const CTqLispValue last = m_lisp.evaluateText(text, &any);
            if (!any)
                return;
            if (resultWanted)
            {
                value = CTqLispResultChain::make(last);
                return;
            }
            const std::wstring echo = CTqLispPrinter::prin1(last);
            if (!echo.empty())
                m_lisp.write(echo + L"\n");
        });
    if (status == 0)
        result = value;
    return status;
}

void CTqLISPEngine::GetLoadedLispApps(std::vector<CTqString>& apps)
{
    apps = m_loadedFiles;
}
