#pragma once
// String-keyed dictionary of run-time objects, kept in insertion order: the system
// registry (odrxSysRegistry), the class dictionary and the system-variable
// dictionary "ODDB_SYSVARDICT" are such dictionaries. Keys compare exactly, except in
// "ODDB_SYSVARDICT", where look-up ignores case and the registered spelling is kept.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRx.h>
#include <OdRoot/OdRxDictionaryIterator.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdRxDictionary : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxDictionary);

public:
    // The object under the key, null when none.
    virtual OdRxObjectPtr getAt(const OdString& key) const = 0;
    // Stores the object under the key (an existing entry keeps its place) and
    // returns the object stored there before; *pRetId receives the entry's index.
    virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pRetId = 0) = 0;
    // Takes the entry out and returns its object, null when none.
    virtual OdRxObjectPtr remove(const OdString& key) = 0;
    virtual bool has(const OdString& key) const = 0;
    virtual OdUInt32 numEntries() const = 0;
    virtual OdRxDictionaryIteratorPtr
    newIterator(OdRx::DictIterType type = OdRx::kDictCollated) = 0;
};

using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;

// A new empty dictionary with exact keys.
OdRxDictionaryPtr odrxCreateRxDictionary();
// The system registry: "ClassDictionary", "ODDB_SYSVARDICT" and what the database
// library registers ("OdEditor", "OdRxEvent") while the CAD library runs.
OdRxDictionaryPtr odrxSysRegistry();
