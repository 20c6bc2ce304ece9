/*
 * Hands out the library's one shared state object. The hook accessors return references into it,
 * so what a test assigns through them is what the library's sources read.
 */
#include "CommandsBaseState.h"

#include <StandIn/Reset.h>

namespace tqcommandsbase
{

State& state()
{
    return standin::resettableState<State>();
}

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
