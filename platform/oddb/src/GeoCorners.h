#pragma once
// The four corners (10 to 13) shared by the face, solid and trace entities, in world
// coordinates or in the object system of a normal, and what is built on them.

#include <OdDb/OdDbEntity.h>

#include "GeoEntityUtil.h"

namespace oddbgeo
{

// Corner index 0-3; others raise OdError(eInvalidIndex).
OdGePoint3d cornerAt(const OdDbObject& object, const OdChar* marker, int index,
                     const OdGeVector3d* pNormal);
void setCornerAt(OdDbObject& object, const OdChar* marker, int index, const OdGePoint3d& point,
                 const OdGeVector3d* pNormal);
OdResult cornerExtents(const OdDbObject& object, const OdChar* marker, const OdGeVector3d* pNormal,
                       OdGeExtents3d& extents);
void transformCorners(OdDbObject& object, const OdChar* marker, const OdGeMatrix3d& xform,
                      const OdGeVector3d* pOldNormal, const OdGeVector3d* pNewNormal);
// Distinct corners (a triangle repeats its third corner as the fourth).
OdGePoint3dArray distinctCorners(const OdDbObject& object, const OdChar* marker,
                                 const OdGeVector3d* pNormal);

} // namespace oddbgeo
