// Test hooks of the kernel stand-in and its reset.

#include <Tq/StandInHooks.h>

#include "KernelState.h"

#include <Tq/CTqFileLockManager.h>
#include <Tq/CTqIncrementalTimer.h>

#include <StandIn/Reset.h>

#include <QByteArray>
#include <QtGlobal>

#include <map>

namespace
{

bool defaultScriptedMode()
{
    return qgetenv("QT_QPA_PLATFORM") == "offscreen";
}

struct HookState
{
    standin::kernel::ResourceValues resources;
    bool scriptedMode = defaultScriptedMode();
    standin::Answers<int> messageBoxAnswers;
    std::map<QString, standin::Answers<int>> dialogAnswers;
};

HookState& hooks()
{
    static HookState s;
    return s;
}

void resetKernel()
{
    hooks() = HookState();
    tqkernel::state() = tqkernel::State();
    CTqIncrementalTimerManager::enable(false);
    CTqIncrementalTimerManager::clear();
    CTqFileLockManager::Instance()->uninitialize();
}

[[maybe_unused]] const bool g_registered = standin::registerReset(&resetKernel);

} // namespace

namespace standin::kernel
{

ResourceValues& resources()
{
    return hooks().resources;
}

void setScriptedMode(bool on)
{
    hooks().scriptedMode = on;
}

bool isScriptedMode()
{
    return hooks().scriptedMode || tqkernel::state().unattended;
}

standin::Answers<int>& messageBoxAnswers()
{
    return hooks().messageBoxAnswers;
}

standin::Answers<int>& dialogAnswers(const QString& objectName)
{
    return hooks().dialogAnswers[objectName];
}

void setJWAPIManager(CTqJWAPIManager* manager)
{
    ::tqkernel::state().jwapiManager = manager;
}

void setCIP(CTqCIP* service)
{
    ::tqkernel::state().cip = service;
}

void setConstraintUtils(CTqConstraintUtils* utils)
{
    ::tqkernel::state().constraintUtils = utils;
}

void setFontConfigFails(bool fails)
{
    tqkernel::state().fontConfigFails = fails;
}

} // namespace standin::kernel
