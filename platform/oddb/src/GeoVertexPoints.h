#pragma once
// Positions and transforms of the world-coordinate vertices that meshes own.

#include <OdDb/OdDbVertexOwner.h>

namespace oddbgeo
{

// Writes a flag or count item that a new object must carry in files (those without
// subclass markers tell the kinds apart by it) unless it is there already.
inline void ensureField(OdDbObject& object, const OdChar* marker, int code, OdInt64 value)
{
    if (object.findField(marker, code) == nullptr)
        object.putField(marker, OdDbDxfItem(code, value));
}

template <class VertexClass>
OdResult vertexExtents(const OdDbVertexOwner& owner, OdGeExtents3d& extents)
{
    extents = OdGeExtents3d();
    for (const OdDbObjectId& id : owner.vertexIds())
    {
        OdDbObjectPtr object = id.openObject();
        if (const auto* pVertex = dynamic_cast<const VertexClass*>(object.get()))
            extents.addPoint(pVertex->position());
    }
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

inline void transformVertices(const OdDbVertexOwner& owner, const OdGeMatrix3d& xform)
{
    for (const OdDbObjectId& id : owner.vertexIds())
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (auto* pVertex = dynamic_cast<OdDbEntity*>(object.get()))
            pVertex->transformBy(xform);
    }
}

} // namespace oddbgeo
