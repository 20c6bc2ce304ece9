#include <OdDb/OdDbVertexOwner.h>

#include <OdDb/OdDbDatabase.h>

OdDbObjectIteratorPtr OdDbVertexOwner::vertexIterator() const
{
    OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
    it->setIds(m_vertices, true);
    it->start(true, true);
    return it;
}

OdDbObjectId OdDbVertexOwner::appendVertexOf(OdDbObject* pOwner, OdDbObject* pVertex)
{
    OdDbDatabase* pDb = pOwner->database();
    if (pDb == nullptr || pVertex == nullptr)
        throw OdError(eNullObjectId);
    pOwner->assertWriteEnabled();
    const OdDbObjectId id = pDb->addOdDbObject(pVertex, pOwner->objectId());
    m_vertices.push_back(id);
    return id;
}
