#pragma once
// Run-time class descriptor: name, parent, constructor, DXF name and application,
// and the protocol extensions registered on the class. The root library makes
// descriptors through newOdRxClass and keeps them in the class dictionary
// (odrxClassDictionary); the program may derive its own descriptor classes.

#include <OdRoot/OdDbBaseEnums.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdString.h>

#include <map>

class OdRxModule;
class OdRxDictionary;

using OdPseudoConstructorType = OdRxObjectPtr (*)();

class OdRxClass : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxClass);

public:
    OdRxClass();
    ~OdRxClass() override;

    // Virtual slots after those of OdRxObject, in this order.
    // Registers pProtocolObject as this class's extension for pProtocolClass and
    // returns the extension it replaces.
    virtual OdRxObjectPtr addX(const OdRxClass* pProtocolClass, OdRxObject* pProtocolObject);
    // The extension for pProtocolClass registered on this class or, failing that, on
    // the nearest parent that has one.
    virtual OdRxObjectPtr getX(const OdRxClass* pProtocolClass);
    // Removes this class's own extension and returns it.
    virtual OdRxObjectPtr delX(const OdRxClass* pProtocolClass);
    // A new object through the constructor; null when the class has none.
    virtual OdRxObjectPtr create() const;
    virtual const OdString& appName() const = 0;
    virtual const OdString& dxfName() const = 0;
    virtual const OdString& name() const = 0;
    virtual OdDb::DwgVersion getClassVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = 0) const = 0;
    virtual OdUInt32 proxyFlags() const = 0;
    // True for this class and every class below it.
    virtual bool isDerivedFrom(const OdRxClass* pClass) const;
    virtual OdRxClass* myParent() const = 0;
    virtual OdRxModule* module() const = 0;
    virtual OdPseudoConstructorType constructor();
    virtual void setConstructor(OdPseudoConstructorType pseudoConstr);
    virtual OdUInt32 customFlags() const = 0;

private:
    std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;
    OdPseudoConstructorType m_constructor = nullptr;
};

// Makes a class descriptor and registers it in the class dictionary under its
// name; a name that is already registered raises OdError(eExtendedError) (313).
OdRxClass* newOdRxClass(const OdString& className, OdRxClass* pParentClass,
                        OdPseudoConstructorType pseudoConstructor = 0, int dwgVer = 0,
                        int maintVer = 0, int proxyFlags = 0,
                        const OdString& dxfName = OdString::kEmpty,
                        const OdString& appName = OdString::kEmpty, int customFlags = 0);
// Removes the descriptor from the class dictionary (which frees a descriptor made
// by newOdRxClass); a descriptor that is not registered raises
// OdError(eNotInitializedYet) (254).
void deleteOdRxClass(OdRxClass* pClass);

// Classes in registration order, keyed by class name.
OdRxDictionary* odrxClassDictionary();
// A new object of the named class, null when the class is unknown or makes none.
OdRxObjectPtr odrxCreateObject(const OdString& className);

// queryX of ODRX_DEFINE_MEMBERS2: the class itself, then its protocol extensions,
// then the parent class's answer.
template <class TClass, class TParent>
OdRxObject* odrxQueryXImpl(const TClass* pObj, const OdRxClass* pClass)
{
    if (!pClass)
        return nullptr;
    OdRxClass* own = TClass::desc();
    if (own)
    {
        if (pClass == own)
        {
            const_cast<TClass*>(pObj)->addRef();
            return const_cast<TClass*>(pObj);
        }
        OdRxObjectPtr extension = own->getX(pClass);
        if (!extension.isNull())
            return extension.detach();
    }
    return pObj->TParent::queryX(pClass);
}

#define ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                           \
    OdRxClass* ClassName::g_pDesc = 0;                                                             \
    OdRxClass* ClassName::desc()                                                                   \
    {                                                                                              \
        return g_pDesc;                                                                            \
    }                                                                                              \
    OdRxClass* ClassName::isA() const                                                              \
    {                                                                                              \
        return g_pDesc;                                                                            \
    }                                                                                              \
    OdRxObject* ClassName::queryX(const OdRxClass* pClass) const                                   \
    {                                                                                              \
        return ::odrxQueryXImpl<ClassName, ParentClass>(this, pClass);                             \
    }

#define ODRX_DEFINE_INIT_MEMBERS(ClassName, ParentClass, pseudoConsFn, DwgVer, MaintVer,           \
                                 nProxyFlags, szClassName, szDxfName, szAppName, nCustomFlags)     \
    void ClassName::rxInit()                                                                       \
    {                                                                                              \
        ClassName::g_pDesc =                                                                       \
            ::newOdRxClass(szClassName, ParentClass::desc(), pseudoConsFn, DwgVer, MaintVer,       \
                           nProxyFlags, szDxfName, szAppName, nCustomFlags);                       \
    }                                                                                              \
    void ClassName::rxUninit()                                                                     \
    {                                                                                              \
        ::deleteOdRxClass(ClassName::g_pDesc);                                                     \
        ClassName::g_pDesc = 0;                                                                    \
    }

// Full definition: the class registers under szClassName with the given parent,
// constructor, versions, flags, DXF name and application name.
#define ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, pseudoConsFn, DwgVer, MaintVer, nProxyFlags,  \
                             szClassName, szDxfName, szAppName, nCustomFlags)                      \
    ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                               \
    ODRX_DEFINE_INIT_MEMBERS(ClassName, ParentClass, pseudoConsFn, DwgVer, MaintVer, nProxyFlags,  \
                             szClassName, szDxfName, szAppName, nCustomFlags)

// A class that makes no objects through its descriptor.
#define ODRX_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                                        \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                   \
    {                                                                                              \
        return OdRxObjectPtr();                                                                    \
    }                                                                                              \
    ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, 0, 0, 0, 0, OdString(L"" #ClassName),             \
                         OdString::kEmpty, OdString::kEmpty, 0)

// A class whose descriptor makes objects with DOCREATE(ClassName), for example
// RXIMPL_CONSTR.
#define ODRX_CONS_DEFINE_MEMBERS(ClassName, ParentClass, DOCREATE)                                 \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                   \
    {                                                                                              \
        return OdRxObjectPtr(DOCREATE(ClassName));                                                 \
    }                                                                                              \
    ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, ClassName::pseudoConstructor, 0, 0, 0,            \
                         OdString(L"" #ClassName), OdString::kEmpty, OdString::kEmpty, 0)

#define RXIMPL_CONSTR(ClassName) OdRxObjectImpl<ClassName>::createObject()
