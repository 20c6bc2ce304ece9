#pragma once
// Named container of objects (named-objects dictionary, layouts, groups, plot
// settings, table styles, extension dictionaries). Entries live in the items as
// 3 (name) / 350 or 360 (id) pairs; names compare without case.

#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbObject.h>
#include <OdRoot/OdRx.h>

class OdDbDictionary : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbDictionary);

public:
    static constexpr const OdChar* kMarker = L"AcDbDictionary";

    OdDbDictionary();

    OdDbObjectId getAt(const OdString& name) const;
    OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
    // Adds the object under the name (into the database when not yet there, owned by
    // this dictionary); a taken name replaces the entry and erases the old object.
    OdDbObjectId setAt(const OdString& name, OdDbObject* pObject);
    // Removes the entry (the object stays); null id when absent.
    OdDbObjectId remove(const OdString& name);
    bool remove(const OdDbObjectId& id);
    bool setName(const OdString& oldName, const OdString& newName);
    bool has(const OdString& name) const;
    bool has(const OdDbObjectId& id) const;
    OdUInt32 numEntries() const;
    OdString nameAt(const OdDbObjectId& id) const;
    OdDbDictionaryIteratorPtr newIterator(OdRx::DictIterType type = OdRx::kDictCollated) const;
    bool isHardOwner() const;
    void setHardOwnership(bool hard);
    // Entries in insertion order (erased objects excluded).
    std::vector<std::pair<OdString, OdDbObjectId>> entries() const;

    void subErase(bool erasing) override;
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
