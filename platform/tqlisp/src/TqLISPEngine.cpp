#include "TqLISPEngine.h"

#include <StandIn/CallLog.h>

#include <QString>

#include <string>

namespace
{
constexpr const char* kLogName = "lisp";
constexpr int kEvaluationError = 65516;
} // namespace

bool CTqLISPEngine::Loaded()
{
    return m_started;
}

void CTqLISPEngine::RunStartup()
{
    m_started = true;
    standin::CallLog::add(kLogName, "RunStartup");
}

void CTqLISPEngine::Shutdown()
{
    m_started = false;
    standin::CallLog::add(kLogName, "Shutdown");
}

CTqString CTqLISPEngine::GetFunctionName()
{
    return CTqString();
}

int CTqLISPEngine::Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result, bool)
{
    result = OdSmartPtr<OdResBuf>();
    standin::CallLog::add(kLogName, "Evaluate " + expression.toQString().toStdString());
    return kEvaluationError;
}

void CTqLISPEngine::GetLoadedLispApps(std::vector<CTqString>& apps)
{
    apps.clear();
}
