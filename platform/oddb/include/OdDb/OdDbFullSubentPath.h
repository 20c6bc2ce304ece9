#pragma once
// The path to an entity picked inside block references: the containing references,
// outer first, then the entity itself, and the sub-entity it names (none here).

#include <OdDb/OdDbObjectId.h>

class OdDbFullSubentPath
{
public:
    OdDbFullSubentPath() = default;
    explicit OdDbFullSubentPath(const OdDbObjectIdArray& objectIds) : m_objectIds(objectIds) {}

    OdDbObjectIdArray& objectIds() { return m_objectIds; }
    const OdDbObjectIdArray& objectIds() const { return m_objectIds; }

private:
    OdDbObjectIdArray m_objectIds;
};
