#pragma once
// Everything of the crash-reporter library in one include.

#include <TqCrashRpt/CTqCrashHandler.h>
#include <TqCrashRpt/CTqCrashManager.h>
