#pragma once
// Global state of the kernel stand-in: registrations, switches and hook values.
// One instance per process; standin::resetAll() restores it (Hooks.cpp).

#include <Tq/CTqString.h>

class CTqSystemServices;
class CTqResources;
class CTqJWAPIHelper;
class CTqJWAPIManager;
class CTqCIP;
class CTqConstraintUtils;

namespace tqkernel
{

struct State
{
    CTqSystemServices* services = nullptr;
    CTqResources* resources = nullptr;
    CTqJWAPIHelper* jwapiHelper = nullptr;
    CTqJWAPIManager* jwapiManager = nullptr;
    CTqCIP* cip = nullptr;
    CTqConstraintUtils* constraintUtils = nullptr;
    CTqString applicationDirPath{L""};
    CTqString applicationFilePath{L""};
    CTqString workingDirPath{L""};
    bool ignoreAllAsserts = false;
    bool customAssert = false;
    bool fontConfigFails = false;
    // No person watches the run (a batch run): boxes and dialogs answer at once.
    bool unattended = false;
};

State& state();

} // namespace tqkernel
