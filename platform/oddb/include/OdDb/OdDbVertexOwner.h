#pragma once
// The ordered vertex ids and closing SEQEND of an old-style polyline or mesh. The
// DXF reader attaches what it read; appendVertex adds new vertices to the database.

#include <OdDb/OdDbBlockTableRecord.h>

#include <vector>

class OdDbVertexOwner
{
public:
    const std::vector<OdDbObjectId>& vertexIds() const { return m_vertices; }
    // For readers: attaches a vertex already in the database.
    void attachVertexId(const OdDbObjectId& id) { m_vertices.push_back(id); }
    OdDbObjectId sequenceEndId() const { return m_sequenceEnd; }
    void setSequenceEndId(const OdDbObjectId& id) { m_sequenceEnd = id; }
    // Vertices in order (erased ones skipped).
    OdDbObjectIteratorPtr vertexIterator() const;

protected:
    // Adds the vertex to the owner's database under the owner; a polyline that is not
    // in a database raises OdError(eNullObjectId).
    OdDbObjectId appendVertexOf(OdDbObject* pOwner, OdDbObject* pVertex);
    std::vector<OdDbObjectId>& vertexIdsForUpdate() { return m_vertices; }

private:
    std::vector<OdDbObjectId> m_vertices;
    OdDbObjectId m_sequenceEnd;
};
