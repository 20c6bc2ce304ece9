#include <OdRoot/OdRxClass.h>

#include <OdRoot/OdRxDictionary.h>

#include "RxInternals.h"

namespace
{
// Descriptor made by newOdRxClass.
class OdRxClassImpl : public OdRxClass
{
public:
    OdRxClassImpl(const OdString& name, OdRxClass* pParent, int dwgVer, int maintVer,
                  int proxyFlags, const OdString& dxfName, const OdString& appName, int customFlags)
        : m_name(name), m_dxfName(dxfName), m_appName(appName), m_pParent(pParent),
          m_dwgVer(dwgVer), m_maintVer(maintVer), m_proxyFlags(OdUInt32(proxyFlags)),
          m_customFlags(OdUInt32(customFlags))
    {
    }

    const OdString& appName() const override { return m_appName; }
    const OdString& dxfName() const override { return m_dxfName; }
    const OdString& name() const override { return m_name; }
    OdDb::DwgVersion getClassVersion(OdDb::MaintReleaseVer* pMaintReleaseVer) const override
    {
        if (pMaintReleaseVer)
            *pMaintReleaseVer = OdDb::MaintReleaseVer(m_maintVer);
        return OdDb::DwgVersion(m_dwgVer);
    }
    OdUInt32 proxyFlags() const override { return m_proxyFlags; }
    OdRxClass* myParent() const override { return m_pParent; }
    OdRxModule* module() const override { return nullptr; }
    OdUInt32 customFlags() const override { return m_customFlags; }

private:
    OdString m_name;
    OdString m_dxfName;
    OdString m_appName;
    OdRxClass* m_pParent;
    int m_dwgVer;
    int m_maintVer;
    OdUInt32 m_proxyFlags;
    OdUInt32 m_customFlags;
};
} // namespace

OdRxClass::OdRxClass() = default;
OdRxClass::~OdRxClass() = default;

OdRxObjectPtr OdRxClass::addX(const OdRxClass* pProtocolClass, OdRxObject* pProtocolObject)
{
    OdRxObjectPtr previous;
    auto it = m_extensions.find(pProtocolClass);
    if (it != m_extensions.end())
        previous = it->second;
    if (pProtocolObject)
        m_extensions[pProtocolClass] = OdRxObjectPtr(pProtocolObject);
    else if (it != m_extensions.end())
        m_extensions.erase(it);
    return previous;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* pProtocolClass)
{
    // Every failed cast asks each class of the object's hierarchy; most classes have
    // no extensions at all.
    for (const OdRxClass* c = this; c != nullptr; c = c->myParent())
    {
        if (c->m_extensions.empty())
            continue;
        const auto it = c->m_extensions.find(pProtocolClass);
        if (it != c->m_extensions.end())
            return it->second;
    }
    return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* pProtocolClass)
{
    OdRxObjectPtr previous;
    auto it = m_extensions.find(pProtocolClass);
    if (it != m_extensions.end())
    {
        previous = it->second;
        m_extensions.erase(it);
    }
    return previous;
}

OdRxObjectPtr OdRxClass::create() const
{
    OdPseudoConstructorType fn = const_cast<OdRxClass*>(this)->constructor();
    return fn ? fn() : OdRxObjectPtr();
}

bool OdRxClass::isDerivedFrom(const OdRxClass* pClass) const
{
    if (!pClass)
        return false;
    for (const OdRxClass* cls = this; cls; cls = cls->myParent())
    {
        if (cls == pClass)
            return true;
    }
    return false;
}

OdPseudoConstructorType OdRxClass::constructor()
{
    return m_constructor;
}

void OdRxClass::setConstructor(OdPseudoConstructorType pseudoConstr)
{
    m_constructor = pseudoConstr;
}

OdRxDictionary* odrxClassDictionary()
{
    // Lives for the process: descriptors registered by the program outlive a stop
    // and start of the library only if their owners forget to unregister them.
    static OdRxDictionaryPtr s_classes = odrxCreateRxDictionary();
    return s_classes.get();
}

OdRxClass* newOdRxClass(const OdString& className, OdRxClass* pParentClass,
                        OdPseudoConstructorType pseudoConstructor, int dwgVer, int maintVer,
                        int proxyFlags, const OdString& dxfName, const OdString& appName,
                        int customFlags)
{
    OdRxDictionary* classes = odrxClassDictionary();
    if (classes->has(className))
        throw OdError(eExtendedError);
    OdSmartPtr<OdRxClass> cls(
        new OdRxObjectImpl<OdRxClassImpl, OdRxClass>(className, pParentClass, dwgVer, maintVer,
                                                     proxyFlags, dxfName, appName, customFlags),
        kOdRxObjAttach);
    cls->setConstructor(pseudoConstructor);
    classes->putAt(className, cls.get());
    return cls.get();
}

void deleteOdRxClass(OdRxClass* pClass)
{
    if (!pClass)
        throw OdError(eNotInitializedYet);
    OdRxDictionary* classes = odrxClassDictionary();
    const OdString name = pClass->name();
    OdRxObjectPtr registered = classes->getAt(name);
    if (registered.get() != pClass)
        throw OdError(eNotInitializedYet);
    odroot::internal::forgetOverrules(pClass);
    classes->remove(name);
}

OdRxObjectPtr odrxCreateObject(const OdString& className)
{
    OdRxObjectPtr entry = odrxClassDictionary()->getAt(className);
    if (entry.isNull())
        return OdRxObjectPtr();
    OdRxClass* cls = static_cast<OdRxClass*>(entry.get());
    return cls->create();
}
