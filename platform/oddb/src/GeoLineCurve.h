#pragma once
// Shared body of OdDbRay and OdDbXline, which store the same base point (10) and unit
// direction (11) and differ only in where the parameter range starts (0 for the ray, minus
// infinity for the xline). Each class keeps one instance in its source and forwards to it.

#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbFieldDef.h>
#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeRay3d.h>

#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace oddbgeo
{

template <class Line> class LineCurve
{
public:
    explicit LineCurve(double lowerParam)
        : m_lowerParam(lowerParam), m_fields(Line::kMarker, {kBase, kDir})
    {
    }

    OdGePoint3d basePoint(const Line& line) const { return line.fieldPoint(kBase); }
    void setBasePoint(Line& line, const OdGePoint3d& point) const
    {
        line.setFieldPoint(kBase, point);
    }
    OdGeVector3d unitDir(const Line& line) const { return line.fieldVector(kDir).normal(); }
    void setUnitDir(Line& line, const OdGeVector3d& direction) const
    {
        if (direction.isZeroLength())
            throw OdError(eInvalidInput);
        line.setFieldVector(kDir, direction.normal());
    }

    OdResult getStartParam(double& param) const
    {
        param = m_lowerParam;
        return eOk;
    }

    OdResult getEndParam(double& param) const
    {
        param = std::numeric_limits<double>::infinity();
        return eOk;
    }

    OdResult getPointAtParam(const Line& line, double param, OdGePoint3d& point) const
    {
        if (param < m_lowerParam)
            return eInvalidInput;
        point = basePoint(line) + unitDir(line) * param;
        return eOk;
    }

    OdResult getParamAtPoint(const Line& line, const OdGePoint3d& point, double& param) const
    {
        const OdGePoint3d base = basePoint(line);
        const OdGeVector3d dir = unitDir(line);
        const double t = (point - base).dotProduct(dir);
        if (t < m_lowerParam - 1e-9 ||
            !(base + dir * t).isEqualTo(point, OdGeTol(1e-9 * (1.0 + std::fabs(t)))))
            return eInvalidInput;
        param = std::max(t, m_lowerParam);
        return eOk;
    }

    // The parameter is the distance from the base point.
    OdResult getDistAtParam(double param, double& dist) const
    {
        dist = param;
        return eOk;
    }

    OdResult getParamAtDist(double dist, double& param) const
    {
        param = dist;
        return eOk;
    }

    OdResult getFirstDeriv(const Line& line, OdGeVector3d& deriv) const
    {
        deriv = unitDir(line);
        return eOk;
    }

    OdResult getSecondDeriv(OdGeVector3d& deriv) const
    {
        deriv = OdGeVector3d::kIdentity;
        return eOk;
    }

    OdResult getClosestPointTo(const Line& line, const OdGePoint3d& givenPoint,
                               OdGePoint3d& pointOnCurve, bool extend) const
    {
        if (extend || m_lowerParam < 0.0)
            pointOnCurve = OdGeLine3d(basePoint(line), unitDir(line)).closestPointTo(givenPoint);
        else
            pointOnCurve = OdGeRay3d(basePoint(line), unitDir(line)).closestPointTo(givenPoint);
        return eOk;
    }

    OdResult getArea(double& area) const
    {
        area = 0.0;
        return eOk;
    }

    OdResult transformBy(Line& line, const OdGeMatrix3d& xform) const
    {
        const OdGeVector3d dir = xform * unitDir(line);
        if (dir.isZeroLength())
            return eInvalidInput;
        line.assertWriteEnabled();
        OdGePoint3d base = basePoint(line);
        line.setFieldPoint(kBase, base.transformBy(xform));
        line.setFieldVector(kDir, dir.normal());
        return eOk;
    }

    OdResult getGeomExtents(const Line& line, OdGeExtents3d& extents) const
    {
        return extentsThroughHook(&line, extents,
                                  [](OdGeExtents3d& box)
                                  {
                                      box = OdGeExtents3d();
                                      return eInvalidExtents;
                                  });
    }

    OdResult getGripPoints(const Line& line, OdGePoint3dArray& gripPoints) const
    {
        gripPoints.append(basePoint(line));
        gripPoints.append(basePoint(line) + unitDir(line));
        return eOk;
    }

    OdResult getOsnapPoints(const Line& line, OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                            const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const
    {
        // The base point is the ray's end and the infinite line's middle.
        if (osnapMode == (m_lowerParam < 0.0 ? OdDb::kOsModeMid : OdDb::kOsModeEnd))
        {
            snapPoints.append(basePoint(line));
            return eOk;
        }
        if (osnapMode == OdDb::kOsModeNear || osnapMode == OdDb::kOsModePerp)
            return line.OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                                  viewXform, snapPoints);
        return eOk;
    }

    OdResult intersectWith(const Line& line, const OdDbEntity* pEntity, OdDb::Intersect intType,
                           OdGePoint3dArray& points) const
    {
        return intersectEntities(&line, pEntity, intType, points);
    }

private:
    static constexpr OdDbFieldDef kBase{Line::kMarker, 10, 0.0, 0.0, 0.0};
    static constexpr OdDbFieldDef kDir{Line::kMarker, 11, 1.0, 0.0, 0.0};

    double m_lowerParam;
    OdDbFieldTable m_fields;
};

} // namespace oddbgeo
