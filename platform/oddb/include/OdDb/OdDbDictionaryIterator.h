#pragma once
// Iterator over a dictionary's entries (a snapshot of names and ids taken when made),
// in insertion order or sorted by name. Made by OdDbDictionary::newIterator.

#include <OdDb/OdDbObject.h>

#include <utility>
#include <vector>

class OdDbDictionaryIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbDictionaryIterator);

public:
    void setEntries(std::vector<std::pair<OdString, OdDbObjectId>> entries);

    OdString name() const;
    OdDbObjectId objectId() const;
    OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead);
    bool done() const { return m_index >= m_entries.size(); }
    bool next();
    // Moves to the entry of the id; false when absent.
    bool setPosition(const OdDbObjectId& id);

private:
    std::vector<std::pair<OdString, OdDbObjectId>> m_entries;
    size_t m_index = 0;
};

using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;
