#pragma once
// What the polygon mesh and the polyface mesh share: vertices with world positions
// that move with the mesh and bound its box.
//
// A C++ base only, not a class of the run-time class tree: both meshes stay direct
// children of OdDbEntity there, and neither is a kind of the other.

#include <OdDb/OdDbVertexOwner.h>
#include <OdDb/OdDbEntity.h>

class OdDbVertexMesh : public OdDbEntity, public OdDbVertexOwner
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // The vertices of the mesh's own kind (the corners of a polyface mesh).
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    using VertexExtentsFn = OdResult (*)(const OdDbVertexOwner& owner, OdGeExtents3d& extents);
    // vertexExtents: the box of the owner's vertices of the mesh's kind.
    explicit OdDbVertexMesh(VertexExtentsFn vertexExtents) : m_vertexExtents(vertexExtents) {}

private:
    VertexExtentsFn m_vertexExtents;
};
