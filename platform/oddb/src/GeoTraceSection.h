#pragma once
// The "AcDbTrace" section that OdDbSolid and OdDbTrace share: 10 to 13 corners in the object
// system of 210, 39 thickness, 210 normal. Both classes forward their members here, so the
// section's rules live in one place; the accessors work in world coordinates.

#include <OdDb/OdDbEntity.h>

namespace oddbgeo::tracesection
{

// Index 0-3; others raise OdError(eInvalidIndex).
OdGePoint3d pointAt(const OdDbEntity& entity, OdUInt16 index);
void setPointAt(OdDbEntity& entity, OdUInt16 index, const OdGePoint3d& point);
double thickness(const OdDbEntity& entity);
void setThickness(OdDbEntity& entity, double thickness);
OdGeVector3d normal(const OdDbEntity& entity);
// Keeps the world corners.
void setNormal(OdDbEntity& entity, const OdGeVector3d& normal);

OdResult transformBy(OdDbEntity& entity, const OdGeMatrix3d& xform);
OdResult getGeomExtents(const OdDbEntity& entity, OdGeExtents3d& extents);
OdResult getGripPoints(const OdDbEntity& entity, OdGePoint3dArray& gripPoints);
// End: the corners.
OdResult getOsnapPoints(const OdDbEntity& entity, OdDb::OsnapMode osnapMode,
                        OdGePoint3dArray& snapPoints);

} // namespace oddbgeo::tracesection
