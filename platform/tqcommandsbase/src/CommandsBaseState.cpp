#include "CommandsBaseState.h"

#include <StandIn/Reset.h>

namespace tqcommandsbase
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

} // namespace tqcommandsbase

namespace standin::commandsbase
{

SetVarRule& setVarRule()
{
    return tqcommandsbase::state().setVarRule;
}

LastTemplate& lastTemplate()
{
    return tqcommandsbase::state().lastTemplate;
}

ProxyDetailInput& proxyDetailInput()
{
    return tqcommandsbase::state().proxyDetailInput;
}

FontStyleInput& fontStyleInput()
{
    return tqcommandsbase::state().fontStyleInput;
}

} // namespace standin::commandsbase
