#pragma once
// Hatch pattern manager that the host services make in their constructor and hand
// out with patternManager(). createObject raises OdError(eNotInitializedYet) while the
// class is not registered (before odInitialize).

#include <OdRoot/OdRxObject.h>

class OdHatchPatternManager : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdHatchPatternManager);
};

using OdHatchPatternManagerPtr = OdSmartPtr<OdHatchPatternManager>;
