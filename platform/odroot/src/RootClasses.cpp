// Run-time members of the root library's own classes and their registration at
// odInitialize, parents before children.

#include <OdRoot/OdErrorContext.h>
#include <OdRoot/OdFlatMemStream.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRdFileBuf.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDLinkerReactor.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxModule.h>
#include <OdRoot/OdRxOverrule.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdRxThreadPoolService.h>
#include <OdRoot/OdWrFileBuf.h>

#include "RxInternals.h"

// Each line names a class and its parent. OdRxObject, the root, has no parent to name and gets
// hand-written functions below. A class added here also needs a row in kRootClasses, or
// registerRootClasses will not call its rxInit.
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxClass, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdErrorContext, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxIterator, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDictionaryIterator, OdRxIterator)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDictionary, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxModule, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxThreadPoolService, OdRxModule)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDLinkerReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxOverrule, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxSystemServices, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdStreamBuf, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdMemoryStream, OdStreamBuf)
ODRX_NO_CONS_DEFINE_MEMBERS(OdFlatMemStream, OdStreamBuf)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRdFileBuf, OdStreamBuf)
ODRX_NO_CONS_DEFINE_MEMBERS(OdWrFileBuf, OdStreamBuf)
ODRX_CONS_DEFINE_MEMBERS(OdResBuf, OdRxObject, RXIMPL_CONSTR)

void OdRxObject::rxInit()
{
    // The null second argument stands where a parent would go: this is the top of the class tree,
    // so it has to run before the rxInit of the classes derived from it.
    g_pDesc = newOdRxClass(OdString(L"OdRxObject"), nullptr);
}

void OdRxObject::rxUninit()
{
    // The pointer is cleared after the deletion so that nobody finds a dangling descriptor, and a
    // later rxInit can set it again.
    deleteOdRxClass(g_pDesc);
    g_pDesc = nullptr;
}

namespace
{
// Pairs the start and stop functions of one class, so that a single table serves both directions
// and the two cannot get out of step.
struct RootClass
{
    void (*init)();
    void (*uninit)();
};

// Parents first.
constexpr RootClass kRootClasses[] = {
    {&OdRxObject::rxInit, &OdRxObject::rxUninit},
    {&OdRxClass::rxInit, &OdRxClass::rxUninit},
    {&OdErrorContext::rxInit, &OdErrorContext::rxUninit},
    {&OdRxIterator::rxInit, &OdRxIterator::rxUninit},
    {&OdRxDictionaryIterator::rxInit, &OdRxDictionaryIterator::rxUninit},
    {&OdRxDictionary::rxInit, &OdRxDictionary::rxUninit},
    {&OdRxModule::rxInit, &OdRxModule::rxUninit},
    {&OdRxThreadPoolService::rxInit, &OdRxThreadPoolService::rxUninit},
    {&OdRxDLinkerReactor::rxInit, &OdRxDLinkerReactor::rxUninit},
    {&OdRxDynamicLinker::rxInit, &OdRxDynamicLinker::rxUninit},
    {&OdRxOverrule::rxInit, &OdRxOverrule::rxUninit},
    {&OdRxSystemServices::rxInit, &OdRxSystemServices::rxUninit},
    {&OdStreamBuf::rxInit, &OdStreamBuf::rxUninit},
    {&OdMemoryStream::rxInit, &OdMemoryStream::rxUninit},
    {&OdFlatMemStream::rxInit, &OdFlatMemStream::rxUninit},
    {&OdRdFileBuf::rxInit, &OdRdFileBuf::rxUninit},
    {&OdWrFileBuf::rxInit, &OdWrFileBuf::rxUninit},
    {&OdResBuf::rxInit, &OdResBuf::rxUninit},
};
} // namespace

// Runs the table from top to bottom, so a class's row must stand below its parent's:
// OdRxDictionaryIterator comes after OdRxIterator, and OdRxThreadPoolService after OdRxModule.
void odroot::internal::registerRootClasses()
{
    for (const RootClass& cls : kRootClasses)
        cls.init();
}

// Runs the same table from bottom to top, so that a class goes before the parent it refers to:
// OdResBuf is first and OdRxObject last.
void odroot::internal::unregisterRootClasses()
{
    for (auto it = std::rbegin(kRootClasses); it != std::rend(kRootClasses); ++it)
        it->uninit();
}
