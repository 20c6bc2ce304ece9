#include "CrashRptState.h"

#include <TqCrashRpt/StandInHooks.h>

#include <StandIn/Reset.h>

namespace tqcrashrpt
{

State& state()
{
    return standin::resettableState<State>();
}

} // namespace tqcrashrpt

namespace standin::crashrpt
{

bool& managerAvailable()
{
    return tqcrashrpt::state().managerAvailable;
}

} // namespace standin::crashrpt
