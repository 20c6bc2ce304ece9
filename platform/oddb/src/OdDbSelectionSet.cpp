#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbSelectionSet.h>

#include <algorithm>

ODDB_NO_CONS_DEFINE_MEMBERS(OdSelectionSetIterator, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdSelectionSet, OdRxObject)
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbSelectionSetIterator, OdSelectionSetIterator)
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbSelectionSet, OdSelectionSet)

bool OdDbSelectionSetIterator::next()
{
    if (!done())
        ++m_index;
    return !done();
}

OdDbStub* OdDbSelectionSetIterator::id() const
{
    return done() ? nullptr : static_cast<OdDbStub*>(m_ids[m_index]);
}

OdSmartPtr<OdDbSelectionSet> OdDbSelectionSet::createObject(OdDbDatabase* pDb)
{
    OdSmartPtr<OdDbSelectionSet> set(new OdRxObjectImpl<OdDbSelectionSet>, kOdRxObjAttach);
    set->m_pDb = pDb;
    return set;
}

OdSelectionSetIteratorPtr OdDbSelectionSet::newIterator() const
{
    OdDbSelectionSetIteratorPtr it = OdDbSelectionSetIterator::createObject();
    it->setIds(m_ids);
    return OdSelectionSetIteratorPtr(it.get());
}

bool OdDbSelectionSet::isMember(const OdDbStub* id) const
{
    return std::find(m_ids.begin(), m_ids.end(), OdDbObjectId(const_cast<OdDbStub*>(id))) !=
           m_ids.end();
}

void OdDbSelectionSet::append(OdDbStub* id)
{
    if (id && !isMember(id))
        m_ids.push_back(OdDbObjectId(id));
}

void OdDbSelectionSet::remove(OdDbStub* id)
{
    m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), OdDbObjectId(id)), m_ids.end());
}

OdDbObjectIdArray OdDbSelectionSet::objectIdArray() const
{
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : m_ids)
        ids.append(id);
    return ids;
}
