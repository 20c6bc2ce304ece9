#pragma once
// Registration of one of the program's vertex classes in place of the CAD library's:
// the class dictionary entry under the library's key and the library class's
// creation function are taken over at registration and given back at removal.
// Used by the four vertex classes' rxInit and rxUninit.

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
