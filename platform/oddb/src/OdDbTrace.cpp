#include <OdDb/OdDbTrace.h>

#include "GeoTraceSection.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbEntity, L"TRACE")

namespace section = oddbgeo::tracesection;

OdDbTrace::OdDbTrace()
{
    appendSubclassMarker(kMarker);
}

void OdDbTrace::getPointAt(OdUInt16 index, OdGePoint3d& point) const
{
    point = section::pointAt(*this, index);
}

void OdDbTrace::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
    section::setPointAt(*this, index, point);
}

double OdDbTrace::thickness() const
{
    return section::thickness(*this);
}

void OdDbTrace::setThickness(double thickness)
{
    section::setThickness(*this, thickness);
}

OdGeVector3d OdDbTrace::normal() const
{
    return section::normal(*this);
}

void OdDbTrace::setNormal(const OdGeVector3d& normal)
{
    section::setNormal(*this, normal);
}

OdResult OdDbTrace::transformBy(const OdGeMatrix3d& xform)
{
    return section::transformBy(*this, xform);
}

OdResult OdDbTrace::getGeomExtents(OdGeExtents3d& extents) const
{
    return section::getGeomExtents(*this, extents);
}

OdResult OdDbTrace::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    return section::getGripPoints(*this, gripPoints);
}

OdResult OdDbTrace::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    return section::getOsnapPoints(*this, osnapMode, snapPoints);
}

bool OdDbTrace::subWorldDraw(OdGiWorldDraw* pWd) const
{
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i)
        getPointAt(i, corners[i]);
    oddbgi::drawQuadrilateral(pWd, corners, thickness(), normal());
    return true;
}
