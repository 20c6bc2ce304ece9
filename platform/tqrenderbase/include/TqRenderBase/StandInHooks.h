#pragma once
// Test hooks of the render-base stand-in (namespace standin::renderbase). Program
// code never includes this header; standin::resetAll() restores the defaults.

#include <QString>

namespace standin::renderbase
{

// What a CTqDriverBlacklist constructed afterwards reports. The default is a driver
// without problems.
struct DriverVerdict
{
    bool blacklisted = false;
    int flags = 0;
    QString info;
    bool backBufferProblem = false;
    bool intelProblem = false;
    bool intelAtomProblem = false;
};
DriverVerdict& driver();

// True between InitializeTqRenderBase() and UninitializeTqRenderBase().
bool isInitialized();

} // namespace standin::renderbase
