#pragma once
// Registration of one of the program's vertex classes in place of the CAD library's:
// the class dictionary entry under the library's key and the library class's
// creation function are taken over at registration and given back at removal.
// Used by the four vertex classes' rxInit and rxUninit, which
// TQ_DEFINE_VERTEX_MEMBERS writes for each of them.

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

class CTqVertexRegistration
{
public:
    // Raises OdError 313 when already registered.
    OdRxClass* Register(const OdString& className, const OdString& dictionaryKey,
                        OdRxClass* baseClass, OdPseudoConstructorType constructor);
    // Raises OdError 254 when not registered.
    void Unregister();
    OdRxClass* Class() const { return m_class; }

private:
    OdRxClass* m_class = nullptr;
    OdRxClass* m_baseClass = nullptr;
    OdString m_key;
    OdRxObjectPtr m_replacedEntry;
    OdPseudoConstructorType m_baseConstructor = nullptr;
};

// The registration of one vertex class, made on first use.
template <class Vertex> CTqVertexRegistration& TqVertexRegistrationOf()
{
    static CTqVertexRegistration s_registration;
    return s_registration;
}

// The class members of a vertex class: its run-time class under the CAD library's
// dictionary key, and a creation function that makes the program's class.
#define TQ_DEFINE_VERTEX_MEMBERS(ClassName, BaseClass, DictionaryKey)                              \
    ODRX_DEFINE_RTTI_MEMBERS(ClassName, BaseClass)                                                 \
    OdRxObjectPtr ClassName::pseudoConstructor()                                                   \
    {                                                                                              \
        /* Database objects count their own references. */                                        \
        return OdRxObjectPtr(static_cast<OdRxObject*>(new ClassName), kOdRxObjAttach);             \
    }                                                                                              \
    void ClassName::rxInit()                                                                       \
    {                                                                                              \
        g_pDesc = TqVertexRegistrationOf<ClassName>().Register(                                    \
            OdString(L"" #ClassName), OdString(DictionaryKey), BaseClass::desc(),                  \
            &ClassName::pseudoConstructor);                                                        \
    }                                                                                              \
    void ClassName::rxUninit()                                                                     \
    {                                                                                              \
        TqVertexRegistrationOf<ClassName>().Unregister();                                          \
        g_pDesc = nullptr;                                                                         \
    }
