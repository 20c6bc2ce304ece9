#pragma once
// Process-wide state of the render-base stand-in, shared by its sources.

#include <TqRenderBase/StandInHooks.h>

#include <vector>

class CTqRenderBaseGate;

namespace tqrenderbase
{

struct State
{
    bool initialized = false;
    // Gate objects alive, oldest first; the newest answers GetTqRenderBaseGate().
    std::vector<CTqRenderBaseGate*> gates;
    standin::renderbase::DriverVerdict driver;
};

State& state();

// Name of this library in the call log.
inline constexpr const char* kLogName = "renderbase";

} // namespace tqrenderbase
