#include <OdDb/OdDbSpline.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoBSpline.h"
#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoNurbs.h"
#include "GeoPointChain.h"

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbSpline, OdDbCurve, L"SPLINE")

using namespace oddbgeo;

namespace
{
const OdChar* const kSplineMarker = OdDbSpline::kMarker;
const OdDbFieldDef kSplineFlags{kSplineMarker, 70, 8};
const OdDbFieldDef kDegree{kSplineMarker, 71, 3};
const OdDbFieldTable s_splineFields(kSplineMarker, {{kSplineMarker, 210, 0.0, 0.0, 1.0},
                                        kSplineFlags,
                                        kDegree,
                                        {kSplineMarker, 72, 0},
                                        {kSplineMarker, 73, 0},
                                        {kSplineMarker, 74, 0}});

// Chain points per control-polygon span.
constexpr int kSamplesPerSpan = 16;

std::vector<OdGePoint3d> pointsOf(const OdDbObject& object, int code)
{
    std::vector<OdGePoint3d> result;
    for (int i = 0;; ++i)
    {
        const OdDbDxfItem* item = object.findField(kSplineMarker, code, i);
        if (item == nullptr)
            return result;
        result.push_back(item->point());
    }
}

// Replaces the items of code in the section, placed before the first item of
// beforeCode (or at the end of the section), and the count item.
void replacePoints(OdDbObject& object, int code, int beforeCode, int countCode,
                   const std::vector<OdGePoint3d>& points)
{
    object.assertWriteEnabled();
    object.appendSubclassMarker(kSplineMarker);
    size_t begin = 0;
    size_t end = 0;
    object.sectionRange(kSplineMarker, begin, end);
    OdDbDxfItems& all = object.itemsForUpdate();
    constexpr size_t kNone = size_t(-1);
    size_t insertAt = kNone;
    size_t sectionEnd = kNone;
    OdDbDxfItems kept;
    for (size_t i = 0; i < all.size(); ++i)
    {
        if (i == end)
            sectionEnd = kept.size();
        const bool inSection = i >= begin && i < end;
        if (inSection && all[i].code() == code)
            continue;
        if (inSection && all[i].code() == beforeCode && insertAt == kNone)
            insertAt = kept.size();
        kept.push_back(all[i]);
    }
    if (sectionEnd == kNone)
        sectionEnd = kept.size();
    if (insertAt == kNone)
        insertAt = sectionEnd;
    OdDbDxfItems added;
    for (const OdGePoint3d& p : points)
        added.emplace_back(code, p);
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
    all.swap(kept);
    object.putField(kSplineMarker, OdDbDxfItem(countCode, OdInt64(points.size())));
}

} // namespace

OdDbSpline::OdDbSpline()
{
    appendSubclassMarker(kSplineMarker);
}

int OdDbSpline::degree() const
{
    return static_cast<int>(fieldInt(kDegree));
}

bool OdDbSpline::isClosed() const
{
    return (fieldInt(kSplineFlags) & 1) != 0;
}

bool OdDbSpline::isPeriodic() const
{
    return (fieldInt(kSplineFlags) & 2) != 0;
}

bool OdDbSpline::isRational() const
{
    return (fieldInt(kSplineFlags) & 4) != 0;
}

int OdDbSpline::numFitPoints() const
{
    return static_cast<int>(pointsOf(*this, 11).size());
}

OdGePoint3d OdDbSpline::fitPointAt(int index) const
{
    const OdDbDxfItem* item = index >= 0 ? findField(kSplineMarker, 11, index) : nullptr;
    if (item == nullptr)
        throw OdError(eInvalidIndex);
    return item->point();
}

int OdDbSpline::numControlPoints() const
{
    return static_cast<int>(pointsOf(*this, 10).size());
}

OdGePoint3d OdDbSpline::controlPointAt(int index) const
{
    const OdDbDxfItem* item = index >= 0 ? findField(kSplineMarker, 10, index) : nullptr;
    if (item == nullptr)
        throw OdError(eInvalidIndex);
    return item->point();
}

void OdDbSpline::setFitPoints(const std::vector<OdGePoint3d>& points)
{
    replacePoints(*this, 11, -1, 74, points);
}

void OdDbSpline::setControlPoints(int degree, const std::vector<OdGePoint3d>& points)
{
    if (degree < 1)
        throw OdError(eInvalidInput);
    replacePoints(*this, 10, 11, 73, points);
    setFieldInt(kDegree, degree);
}

std::vector<OdGePoint3d> OdDbSpline::chain() const
{
    std::vector<OdGePoint3d> fit = pointsOf(*this, 11);
    if (fit.size() >= 2)
    {
        if (isClosed())
            fit.push_back(fit.front());
        return fit;
    }
    std::vector<OdGePoint3d> controls = pointsOf(*this, 10);
    if (isClosed() && controls.size() > 2)
        controls.push_back(controls.front());
    return clampedBSpline(controls, degree(), kSamplesPerSpan);
}

OdResult OdDbSpline::getStartParam(double& param) const
{
    param = 0.0;
    return chain().empty() ? eInvalidInput : eOk;
}

OdResult OdDbSpline::getEndParam(double& param) const
{
    const size_t count = chain().size();
    if (count == 0)
        return eInvalidInput;
    param = double(count - 1);
    return eOk;
}

OdResult OdDbSpline::getPointAtParam(double param, OdGePoint3d& point) const
{
    return chainPointAtParam(chain(), param, point);
}

OdResult OdDbSpline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return chainParamAtPoint(chain(), point, param);
}

OdResult OdDbSpline::getDistAtParam(double param, double& dist) const
{
    return chainDistAtParam(chain(), param, dist);
}

OdResult OdDbSpline::getParamAtDist(double dist, double& param) const
{
    return chainParamAtDist(chain(), dist, param);
}

OdResult OdDbSpline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    return chainFirstDeriv(chain(), param, deriv);
}

OdResult OdDbSpline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                       bool) const
{
    return chainClosestPoint(chain(), givenPoint, pointOnCurve);
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (int code : {10, 11})
    {
        std::vector<OdGePoint3d> points = pointsOf(*this, code);
        if (points.empty())
            continue;
        for (OdGePoint3d& p : points)
            p.transformBy(xform);
        replacePoints(*this, code, code == 10 ? 11 : -1, code == 10 ? 73 : 74, points);
    }
    const OdGeVector3d n = xform * safeNormal(fieldVector({kSplineMarker, 210, 0.0, 0.0, 1.0}));
    if (!n.isZeroLength())
        setFieldVector({kSplineMarker, 210, 0.0, 0.0, 1.0}, n.normal());
    return eOk;
}

OdResult OdDbSpline::getGeomExtents(OdGeExtents3d& extents) const
{
    return extentsThroughHook(this, extents,
                              [this](OdGeExtents3d& box)
                              {
                                  box = OdGeExtents3d();
                                  for (const OdGePoint3d& p : chain())
                                      box.addPoint(p);
                                  return box.isValidExtents() ? eOk : eInvalidExtents;
                              });
}

namespace
{
std::vector<double> realsOf(const OdDbObject& object, int code)
{
    std::vector<double> result;
    for (int i = 0;; ++i)
    {
        const OdDbDxfItem* item = object.findField(kSplineMarker, code, i);
        if (item == nullptr)
            return result;
        result.push_back(item->real());
    }
}
} // namespace

// Drawn on its knots, control points and weights when they make a curve; else
// through its fit points; else on its chain.
bool OdDbSpline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    oddbgeo::NurbsData curve;
    curve.degree = degree();
    curve.knots = realsOf(*this, 40);
    curve.controls = pointsOf(*this, 10);
    curve.weights = realsOf(*this, 41);
    std::vector<OdGePoint3d> points = nurbsPoints(curve, kSamplesPerSpan);
    if (points.empty())
    {
        const std::vector<OdGePoint3d> fits = pointsOf(*this, 11);
        points = fits.size() >= 2 ? fitPointCurve(fits, isClosed(), kSamplesPerSpan) : chain();
    }
    if (!points.empty())
        pWd->geometry().polyline(OdInt32(points.size()), points.data(), nullptr, -1);
    return true;
}
