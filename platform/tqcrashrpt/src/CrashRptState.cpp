#include "CrashRptState.h"

#include <TqCrashRpt/StandInHooks.h>

#include <StandIn/Reset.h>

namespace tqcrashrpt
{

State& state()
{
    static State s;
    return s;
}

namespace
{
const bool g_resetRegistered = standin::registerReset([] { state() = State(); });
} // namespace

} // namespace tqcrashrpt

namespace standin::crashrpt
{

bool& managerAvailable()
{
    return tqcrashrpt::state().managerAvailable;
}

} // namespace standin::crashrpt
