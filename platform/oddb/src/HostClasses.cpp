// Run-time members of the host-services, font and hatch-pattern classes.

#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdHatchPatternManager.h>
#include <OdDb/OdTrueTypeFont.h>

// Defines the run-time class members of the host-services, font and hatch-pattern classes. The
// first four go through a macro that takes only the class and its parent. OdHatchPatternManager
// also supplies a function that creates an instance, and a static object passes its init, uninit
// and descriptor functions to the class registration.
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbBaseHostAppServices, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbHostAppServices, OdDbBaseHostAppServices)
ODDB_NO_CONS_DEFINE_MEMBERS(OdFont, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdTrueTypeFont, OdFont)

OdRxObjectPtr OdHatchPatternManager::pseudoConstructor()
{
    return OdRxObjectPtr(RXIMPL_CONSTR(OdHatchPatternManager));
}
// The creation function is handed over by name rather than called here.
ODRX_DEFINE_MEMBERS2(OdHatchPatternManager, OdRxObject, OdHatchPatternManager::pseudoConstructor, 0,
                     0, 0, OdString(L"OdHatchPatternManager"), OdString::kEmpty, OdString::kEmpty,
                     0)
static const OdDbClassRegistration s_odDbReg_OdHatchPatternManager(&OdHatchPatternManager::rxInit,
                                                                   &OdHatchPatternManager::rxUninit,
                                                                   &OdRxObject::desc,
                                                                   &OdHatchPatternManager::desc);
