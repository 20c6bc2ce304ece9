#pragma once
// Registration of the database library's run-time classes: every class defined with
// ODDB_DEFINE_MEMBERS / ODDB_NO_CONS_DEFINE_MEMBERS is registered at odInitialize
// (parents before children, whatever the order of static construction) and
// unregistered at odUninitialize in reverse.

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>

class OdDbClassRegistration
{
public:
    using InitFn = void (*)();
    using DescFn = OdRxClass* (*)();
    OdDbClassRegistration(InitFn init, InitFn uninit, DescFn parentDesc, DescFn ownDesc);

    // Called by the library's start and stop hooks.
    static void initAll();
    static void uninitAll();
};

// Opens the body of a C++ base that sibling classes share without it being a class
// of the run-time tree: it has no descriptor of its own, so a cast or smart pointer
// to it (which would answer for the base's registered parent) does not compile.
#define ODDB_DECLARE_UNREGISTERED_BASE                                                             \
public:                                                                                            \
    static OdRxClass* desc() = delete;                                                             \
    static void cast(const OdRxObject*) = delete

// Objects of database classes count their own references (the database holds one),
// so the pseudo-constructor makes them with plain new.
#define ODDB_DEFINE_MEMBERS(ClassName, ParentClass, szDxfName)                                     \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                   \
    {                                                                                              \
        return OdRxObjectPtr(static_cast<OdRxObject*>(new ClassName), kOdRxObjAttach);             \
    }                                                                                              \
    ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, ClassName::pseudoConstructor, 0, 0, 0,            \
                         OdString(L"" #ClassName), OdString(szDxfName), OdString::kEmpty, 0)       \
    static const OdDbClassRegistration s_odDbReg_##ClassName(                                      \
        &ClassName::rxInit, &ClassName::rxUninit, &ParentClass::desc, &ClassName::desc);

#define ODDB_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                                        \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                   \
    {                                                                                              \
        return OdRxObjectPtr();                                                                    \
    }                                                                                              \
    ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, 0, 0, 0, 0, OdString(L"" #ClassName),             \
                         OdString::kEmpty, OdString::kEmpty, 0)                                    \
    static const OdDbClassRegistration s_odDbReg_##ClassName(                                      \
        &ClassName::rxInit, &ClassName::rxUninit, &ParentClass::desc, &ClassName::desc);

// Plain reference-counted helper classes (filers, controllers): made through
// OdRxObjectImpl, registered like the database classes.
#define ODDB_RXIMPL_DEFINE_MEMBERS(ClassName, ParentClass)                                         \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                   \
    {                                                                                              \
        return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<ClassName>),              \
                             kOdRxObjAttach);                                                      \
    }                                                                                              \
    ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, ClassName::pseudoConstructor, 0, 0, 0,            \
                         OdString(L"" #ClassName), OdString::kEmpty, OdString::kEmpty, 0)          \
    static const OdDbClassRegistration s_odDbReg_##ClassName(                                      \
        &ClassName::rxInit, &ClassName::rxUninit, &ParentClass::desc, &ClassName::desc);
