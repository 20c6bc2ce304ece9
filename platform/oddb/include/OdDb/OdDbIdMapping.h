#pragma once
// Map of source ids to their copies made by a deep clone (deepCloneObjects, wblock);
// handed to endDeepClone reactors.

#include <OdDb/OdDbIdPair.h>
#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxObject.h>

#include <vector>

class OdDbDatabase;

class OdDbIdMapping
{
public:
    OdDbIdMapping() = default;
    virtual ~OdDbIdMapping() = default;

    // Adds or replaces the pair of its key.
    virtual void assoc(const OdDbIdPair& pair);
    // Fills in the value of pair.key(); false when the key is not mapped.
    virtual bool compute(OdDbIdPair& pair) const;
    virtual bool del(const OdDbObjectId& key);
    const std::vector<OdDbIdPair>& pairs() const { return m_pairs; }
    OdDbDatabase* origDb() const { return m_pOrig; }
    OdDbDatabase* destDb() const { return m_pDest; }
    void setOrigDb(OdDbDatabase* pDb) { m_pOrig = pDb; }
    void setDestDb(OdDbDatabase* pDb) { m_pDest = pDb; }

private:
    std::vector<OdDbIdPair> m_pairs;
    OdDbDatabase* m_pOrig = nullptr;
    OdDbDatabase* m_pDest = nullptr;
};
