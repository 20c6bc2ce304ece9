#include "RenderBaseState.h"

#include <StandIn/Reset.h>

#include <utility>

namespace tqrenderbase
{

State& state()
{
    static State s;
    return s;
}

namespace
{
// Gate objects live as long as their owners, not a test: they survive a reset.
const bool g_resetRegistered = standin::registerReset(
    []
    {
        std::vector<CTqRenderBaseGate*> gates = std::move(state().gates);
        state() = State();
        state().gates = std::move(gates);
    });
} // namespace

} // namespace tqrenderbase

namespace standin::renderbase
{

DriverVerdict& driver()
{
    return tqrenderbase::state().driver;
}

bool isInitialized()
{
    return tqrenderbase::state().initialized;
}

} // namespace standin::renderbase
