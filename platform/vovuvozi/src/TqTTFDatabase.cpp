#include <Tq/CTqTTFDatabase.h>
#include <Tq/TqSHXUtils.h>

#include "KernelState.h"

#include <StandIn/CallLog.h>

#include <fontconfig/fontconfig.h>

bool CTqTTFDatabase::loadFontConfig()
{
    if (tqkernel::state().fontConfigFails)
        return false;
    return FcInit() == FcTrue;
}

void TqSHXUtils::LoadBigFontsCodepages()
{
    // The stand-in has no big fonts; the call is recorded so that its place in the
    // start can be checked.
    standin::CallLog::add("kernel", "LoadBigFontsCodepages");
}
