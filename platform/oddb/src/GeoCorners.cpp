/*
 * Reads, writes and transforms four corner points kept in an object's fields under a given marker.
 * Access to them goes through cornerField, which maps index 0 to 3 onto codes 10 to 13. A null
 * normal means the stored points are used as they are; otherwise they are converted between object
 * and world coordinates on the way.
 */
#include "GeoCorners.h"

namespace oddbgeo
{

namespace
{

OdDbFieldDef cornerField(const OdChar* marker, int index)
{
    // Without this check an index of 4 would address code 14, which is not a corner.
    if (index < 0 || index > 3)
        throw OdError(eInvalidIndex);
    return OdDbFieldDef(marker, 10 + index, 0.0, 0.0, 0.0);
}

} // namespace

OdGePoint3d cornerAt(const OdDbObject& object, const OdChar* marker, int index,
                     const OdGeVector3d* pNormal)
{
    const OdGePoint3d p = object.fieldPoint(cornerField(marker, index));
    return pNormal != nullptr ? ocsToWcs(*pNormal, p) : p;
}

void setCornerAt(OdDbObject& object, const OdChar* marker, int index, const OdGePoint3d& point,
                 const OdGeVector3d* pNormal)
{
    object.setFieldPoint(cornerField(marker, index),
                         pNormal != nullptr ? wcsToOcs(*pNormal, point) : point);
}

OdResult cornerExtents(const OdDbObject& object, const OdChar* marker, const OdGeVector3d* pNormal,
                       OdGeExtents3d& extents)
{
    // Starting from a fresh box drops whatever the caller's box held before.
    extents = OdGeExtents3d();
    for (int i = 0; i < 4; ++i)
        extents.addPoint(cornerAt(object, marker, i, pNormal));
    return eOk;
}

void transformCorners(OdDbObject& object, const OdChar* marker, const OdGeMatrix3d& xform,
                      const OdGeVector3d* pOldNormal, const OdGeVector3d* pNewNormal)
{
    OdGePoint3d corners[4];
    // Corners are read with the old normal and written back with the new one, since the same
    // stored numbers mean different world points once the normal changes.
    for (int i = 0; i < 4; ++i)
        corners[i] = cornerAt(object, marker, i, pOldNormal).transformBy(xform);
    for (int i = 0; i < 4; ++i)
        setCornerAt(object, marker, i, corners[i], pNewNormal);
}

OdGePoint3dArray distinctCorners(const OdDbObject& object, const OdChar* marker,
                                 const OdGeVector3d* pNormal)
{
    OdGePoint3dArray points;
    for (int i = 0; i < 4; ++i)
    {
        const OdGePoint3d p = cornerAt(object, marker, i, pNormal);
        // The first occurrence keeps its place, so A, B, C, C gives A, B, C.
        if (!points.contains(p))
            points.append(p);
    }
    return points;
}

} // namespace oddbgeo
