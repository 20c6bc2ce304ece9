#include <TqCommandsBase/CTqVIREOQTGate.h>
#include <TqCommandsBase/StandInHooks.h>

namespace
{
// Outside the reset state: the application sets it once, before any test runs.
CTqVIREOQTGate*& registeredGate()
{
    static CTqVIREOQTGate* gate = nullptr;
    return gate;
}
} // namespace

void SetTqVIREOQTGate(CTqVIREOQTGate* gate)
{
    registeredGate() = gate;
}

namespace standin::commandsbase
{

CTqVIREOQTGate* vireoqtGate()
{
    return registeredGate();
}

} // namespace standin::commandsbase
