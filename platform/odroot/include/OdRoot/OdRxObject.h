#pragma once
// Root of every run-time object of the CAD library: reference counting left to
// OdRxObjectImpl/OdStaticRxObject, class identity (isA/desc), casting through
// queryX/x, and storage from the CAD library's heap. Program and stand-in classes
// derive from it; smart pointers (OdSmartPtr.h) hold it.

#include <OdRoot/OdAlloc.h>
#include <OdRoot/OdRx.h>

#include <cstddef>
#include <new>

class OdRxClass;
template <class T> class OdSmartPtr;
class OdRxObject;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

// Gives a class its run-time members: the descriptor g_pDesc and desc(), isA(),
// queryX(), cast(), createObject(), pseudoConstructor(), rxInit() and rxUninit().
// The definitions come from one of the ODRX_*DEFINE_MEMBERS macros (OdRxClass.h).
#define ODRX_DECLARE_MEMBERS(ClassName)                                                            \
public:                                                                                            \
    static OdSmartPtr<ClassName> cast(const OdRxObject* pObj)                                      \
    {                                                                                              \
        if (!pObj)                                                                                 \
            return OdSmartPtr<ClassName>();                                                        \
        return OdSmartPtr<ClassName>(static_cast<ClassName*>(pObj->queryX(ClassName::desc())),     \
                                     kOdRxObjAttach);                                              \
    }                                                                                              \
    static OdRxClass* g_pDesc;                                                                     \
    static OdRxClass* desc();                                                                      \
    OdRxClass* isA() const override;                                                               \
    OdRxObject* queryX(const OdRxClass* pProtocolClass) const override;                            \
    static OdRxObjectPtr pseudoConstructor();                                                      \
    static OdSmartPtr<ClassName> createObject()                                                    \
    {                                                                                              \
        return OdSmartPtr<ClassName>(odrxCreateFromClass(ClassName::desc()));                      \
    }                                                                                              \
    static void rxInit();                                                                          \
    static void rxUninit()

class OdRxObject
{
public:
    OdRxObject() = default;
    OdRxObject(const OdRxObject&) = delete;
    OdRxObject& operator=(const OdRxObject&) = delete;

    // Virtual slots, in this order.
    virtual ~OdRxObject();
    // The object itself (with a reference added) when it is of the class, else the
    // protocol extension of its class for pClass, else null.
    virtual OdRxObject* queryX(const OdRxClass* pClass) const;
    // queryX that raises OdError_NotThatKindOfClass instead of answering null.
    virtual OdRxObjectPtr x(const OdRxClass* pClass) const;
    virtual OdRxClass* isA() const;
    virtual void addRef() = 0;
    virtual void release() = 0;
    virtual long numRefs() const;
    // A new object of the same class (through its class's constructor) with this
    // object's contents copied in; null when the class makes no objects.
    virtual OdRxObjectPtr clone() const;
    // Raises OdError(eNotApplicable) unless a class overrides it.
    virtual void copyFrom(const OdRxObject* pSource);
    virtual OdRx::Ordering comparedTo(const OdRxObject* pOther) const;
    virtual bool isEqualTo(const OdRxObject* pOther) const;

    static OdRxClass* g_pDesc;
    static OdRxClass* desc();
    static OdRxObjectPtr cast(const OdRxObject* pObj);
    static void rxInit();
    static void rxUninit();

    bool isKindOf(const OdRxClass* pClass) const;

    // Storage from odrxAlloc; std::bad_alloc when the heap gives none.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static void* operator new(std::size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}
};

// A new object of the class through its constructor; raises
// OdError(eNotInitializedYet) when the class is not registered (null).
OdRxObjectPtr odrxCreateFromClass(const OdRxClass* pClass);

#include <OdRoot/OdSmartPtr.h>
