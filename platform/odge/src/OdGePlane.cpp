/*
 * Keeps a plane as an origin, two in-plane axes and a unit normal. Given a normal alone, it takes
 * the axes from the arbitrary-axis rule in OdGeMatrix3d; given two axes, it derives the normal
 * from them.
 */
#include <OdGe/OdGePlane.h>

#include <OdGe/OdGeMatrix3d.h>

#include <OdRoot/OdError.h>

OdGePlane::OdGePlane()
    : m_xAxis(OdGeVector3d::kXAxis), m_yAxis(OdGeVector3d::kYAxis), m_normal(OdGeVector3d::kZAxis)
{
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    set(origin, normal);
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis,
                     const OdGeVector3d& vAxis)
{
    set(origin, uAxis, vAxis);
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
    OdGePoint3d unused;
    toWorld.getCoordSystem(unused, m_xAxis, m_yAxis, m_normal);
    m_origin = origin;
    return *this;
}

// The axes keep their given length and angle: (2,0,0) and (0,3,0) are stored as they are, with
// normal (0,0,1). Parallel or zero axes throw before a member changes.
OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis,
                          const OdGeVector3d& vAxis)
{
    const OdGeVector3d normal = uAxis.crossProduct(vAxis);
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    m_origin = origin;
    m_xAxis = uAxis;
    m_yAxis = vAxis;
    m_normal = normal.normal();
    return *this;
}

void OdGePlane::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    origin = m_origin;
    xAxis = m_xAxis;
    yAxis = m_yAxis;
}
