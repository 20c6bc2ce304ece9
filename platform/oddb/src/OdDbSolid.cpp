#include <OdDb/OdDbSolid.h>

#include "GeoTraceSection.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity, L"SOLID")

namespace section = oddbgeo::tracesection;

OdDbSolid::OdDbSolid()
{
    appendSubclassMarker(kMarker);
}

void OdDbSolid::getPointAt(OdUInt16 index, OdGePoint3d& point) const
{
    point = section::pointAt(*this, index);
}

void OdDbSolid::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
    section::setPointAt(*this, index, point);
}

double OdDbSolid::thickness() const
{
    return section::thickness(*this);
}

void OdDbSolid::setThickness(double thickness)
{
    section::setThickness(*this, thickness);
}

OdGeVector3d OdDbSolid::normal() const
{
    return section::normal(*this);
}

void OdDbSolid::setNormal(const OdGeVector3d& normal)
{
    section::setNormal(*this, normal);
}

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& xform)
{
    return section::transformBy(*this, xform);
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& extents) const
{
    return section::getGeomExtents(*this, extents);
}

OdResult OdDbSolid::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    return section::getGripPoints(*this, gripPoints);
}

OdResult OdDbSolid::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    return section::getOsnapPoints(*this, osnapMode, snapPoints);
}

bool OdDbSolid::subWorldDraw(OdGiWorldDraw* pWd) const
{
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i)
        getPointAt(i, corners[i]);
    oddbgi::drawQuadrilateral(pWd, corners, thickness(), normal());
    return true;
}
