// Curve questions of add-ons and the LISP engine: area, parameters, points, distances,
// derivatives and nearest points of a curve entity named by its entity name, answered
// by the entity's own curve operations.

#include "api/TqAPIImpl.h"

#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbDatabase.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdError.h>

#include <cmath>
#include <functional>

namespace
{

// Opens the curve that name stands for, asks it, closes it again. Erased entities do
// not open; an entity that is no curve, or a refusal of the CAD library, fails.
int curvesAsk(const CTqAPIImpl& api, const unsigned long* name, const void* result,
              const std::function<OdResult(const OdDbCurve&)>& question)
{
    if (api.GetTqDatabase() == nullptr || result == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk || id.isNull())
        return tqres::kFailed;
    try
    {
        const OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(id.openObject(OdDb::kForRead));
        if (curve.isNull())
            return tqres::kFailed;
        return question(*curve) == eOk ? tqres::kOk : tqres::kFailed;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

// A point result is written only when the curve answered.
OdResult curvesPointOut(OdResult status, const OdGePoint3d& point, double* out)
{
    if (status == eOk)
        CTqAPI::GetPointKSX(point, out);
    return status;
}

OdResult curvesVectorOut(OdResult status, const OdGeVector3d& vector, double* out)
{
    if (status == eOk)
    {
        out[0] = vector.x;
        out[1] = vector.y;
        out[2] = vector.z;
    }
    return status;
}

// A parameter, distance or point a curve can be asked about: no number that is
// infinite or none, whatever kind of curve answers.
bool curvesFinite(double value)
{
    return std::isfinite(value);
}

bool curvesFinite(const double* point)
{
    return point != nullptr && std::isfinite(point[0]) && std::isfinite(point[1]) &&
           std::isfinite(point[2]);
}

OdGePoint3d curvesPointIn(const double* values)
{
    OdGePoint3d point;
    CTqAPI::GetPoint3D(point, values);
    return point;
}
} // namespace

int CTqAPIImpl::ksx_curve_getarea(const unsigned long* name, double* area)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, area, [&](const OdDbCurve& c) { return c.getArea(*area); });
}

int CTqAPIImpl::ksx_curve_getclosestpointto(const unsigned long* name, const double* point, int extend, double* out)
{
    ResetZVERRNO();
    if (!curvesFinite(point))
        return tqres::kFailed;
    if (point == nullptr)
        return tqres::kFailed;
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGePoint3d found;
        return curvesPointOut(c.getClosestPointTo(curvesPointIn(point), found, extend != 0), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getclosestpointtoprojection(const unsigned long* name, const double* point,
                                                      const double* direction, int extend, double* out)
{
    ResetZVERRNO();
    if (!curvesFinite(point))
        return tqres::kFailed;
    if (point == nullptr || direction == nullptr)
        return tqres::kFailed;
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGePoint3d found;
        const OdGeVector3d along(direction[0], direction[1], direction[2]);
        return curvesPointOut(c.getClosestPointTo(curvesPointIn(point), along, found, extend != 0), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getdistatparam(const unsigned long* name, double param, double* dist)
{
    ResetZVERRNO();
    if (!curvesFinite(param))
        return tqres::kFailed;
    return curvesAsk(*this, name, dist, [&](const OdDbCurve& c) { return c.getDistAtParam(param, *dist); });
}

int CTqAPIImpl::ksx_curve_getdistatpoint(const unsigned long* name, const double* point, double* dist)
{
    ResetZVERRNO();
    if (!curvesFinite(point))
        return tqres::kFailed;
    if (point == nullptr)
        return tqres::kFailed;
    return curvesAsk(*this, name, dist,
                     [&](const OdDbCurve& c) { return c.getDistAtPoint(curvesPointIn(point), *dist); });
}

int CTqAPIImpl::ksx_curve_getendparam(const unsigned long* name, double* param)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, param, [&](const OdDbCurve& c) { return c.getEndParam(*param); });
}

int CTqAPIImpl::ksx_curve_getendpoint(const unsigned long* name, double* out)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGePoint3d found;
        return curvesPointOut(c.getEndPoint(found), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getstartparam(const unsigned long* name, double* param)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, param, [&](const OdDbCurve& c) { return c.getStartParam(*param); });
}

int CTqAPIImpl::ksx_curve_getstartpoint(const unsigned long* name, double* out)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGePoint3d found;
        return curvesPointOut(c.getStartPoint(found), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getparamatdist(const unsigned long* name, double dist, double* param)
{
    ResetZVERRNO();
    if (!curvesFinite(dist))
        return tqres::kFailed;
    return curvesAsk(*this, name, param, [&](const OdDbCurve& c) { return c.getParamAtDist(dist, *param); });
}

int CTqAPIImpl::ksx_curve_getpointatdist(const unsigned long* name, double dist, double* out)
{
    ResetZVERRNO();
    if (!curvesFinite(dist))
        return tqres::kFailed;
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGePoint3d found;
        return curvesPointOut(c.getPointAtDist(dist, found), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getpointatparam(const unsigned long* name, double param, double* out)
{
    ResetZVERRNO();
    if (!curvesFinite(param))
        return tqres::kFailed;
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGePoint3d found;
        return curvesPointOut(c.getPointAtParam(param, found), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getparamatpoint(const unsigned long* name, const double* point, double* param)
{
    ResetZVERRNO();
    if (!curvesFinite(point))
        return tqres::kFailed;
    if (point == nullptr)
        return tqres::kFailed;
    return curvesAsk(*this, name, param,
                     [&](const OdDbCurve& c) { return c.getParamAtPoint(curvesPointIn(point), *param); });
}

int CTqAPIImpl::ksx_curve_getfirstderiv(const unsigned long* name, double param, double* out)
{
    ResetZVERRNO();
    if (!curvesFinite(param))
        return tqres::kFailed;
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGeVector3d found;
        return curvesVectorOut(c.getFirstDeriv(param, found), found, out);
    });
}

int CTqAPIImpl::ksx_curve_getsecondderiv(const unsigned long* name, double param, double* out)
{
    ResetZVERRNO();
    if (!curvesFinite(param))
        return tqres::kFailed;
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        OdGeVector3d found;
        return curvesVectorOut(c.getSecondDeriv(param, found), found, out);
    });
}

int CTqAPIImpl::ksx_curve_isclosed(const unsigned long* name, int* out)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        *out = c.isClosed() ? 1 : 0;
        return eOk;
    });
}

int CTqAPIImpl::ksx_curve_isperiodic(const unsigned long* name, int* out)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        *out = c.isPeriodic() ? 1 : 0;
        return eOk;
    });
}

int CTqAPIImpl::ksx_curve_isplanar(const unsigned long* name, int* out)
{
    ResetZVERRNO();
    return curvesAsk(*this, name, out, [&](const OdDbCurve& c) {
        *out = c.isPlanar() ? 1 : 0;
        return eOk;
    });
}
