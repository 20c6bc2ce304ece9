/*
 * Puts a new class descriptor into the class dictionary and its creation function into the base
 * class, keeping what both displaced so that Unregister can restore it. A non-null m_class marks
 * the registered state; Register sets it last, and the two calls must alternate.
 */
#include "documents/TqVertexRegistration.h"

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>

OdRxClass* CTqVertexRegistration::Register(const OdString& className, const OdString& dictionaryKey,
                                           OdRxClass* baseClass,
                                           OdPseudoConstructorType constructor)
{
    // A second registration would overwrite the saved originals with this class's own values.
    if (m_class)
        throw OdError(eExtendedError);
    OdRxClass* created = ::newOdRxClass(className, baseClass, constructor);
    OdRxDictionary* classes = odrxClassDictionary();
    // Keeps the displaced entry; null means the key was free, and Unregister then removes it.
    m_replacedEntry = classes->putAt(dictionaryKey, created);
    m_key = dictionaryKey;
    m_baseClass = baseClass;
    // Kept so that removal gives the library's class its own creation function back;
    // otherwise it would go on making objects of a class that no longer exists.
    m_baseConstructor = baseClass->constructor();
    baseClass->setConstructor(constructor);
    m_class = created;
    return created;
}

void CTqVertexRegistration::Unregister()
{
    if (!m_class)
        throw OdError(eNotInitializedYet);
    OdRxDictionary* classes = odrxClassDictionary();
    classes->putAt(m_baseClass->name(), m_baseClass);
    // When key and class name agree apart from case, the putAt above has already restored the
    // entry.
    if (m_key.iCompare(m_baseClass->name().c_str()) != 0)
    {
        if (m_replacedEntry.isNull())
            classes->remove(m_key);
        else
            classes->putAt(m_key, m_replacedEntry.get());
    }
    m_baseClass->setConstructor(m_baseConstructor);
    ::deleteOdRxClass(m_class);
    m_class = nullptr;
    m_baseClass = nullptr;
    m_replacedEntry.release();
    m_baseConstructor = nullptr;
}
