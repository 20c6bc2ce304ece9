#pragma once
// Iterator of an OdDbSelectionSet: the ids in the order they were added.

#include <OdDb/OdSelectionSetIterator.h>

#include <vector>

class OdDbSelectionSetIterator : public OdSelectionSetIterator
{
    ODRX_DECLARE_MEMBERS(OdDbSelectionSetIterator);

public:
    void setIds(std::vector<OdDbObjectId> ids) { m_ids = std::move(ids); }
    bool done() const override { return m_index >= m_ids.size(); }
    bool next() override;
    OdDbStub* id() const override;
    OdDbObjectId objectId() const { return OdDbObjectId(id()); }

private:
    std::vector<OdDbObjectId> m_ids;
    size_t m_index = 0;
};

using OdDbSelectionSetIteratorPtr = OdSmartPtr<OdDbSelectionSetIterator>;
