#pragma once
// Process-wide state of the crash-reporter stand-in, shared by its sources.

#include <TqCrashRpt/CTqCrashManager.h>

#include <memory>

namespace tqcrashrpt
{

struct State
{
    bool managerAvailable = false;
    std::unique_ptr<CTqCrashManager> manager;
};

State& state();

// Name of this library in the call log.
inline constexpr const char* kLogName = "crashrpt";

} // namespace tqcrashrpt
