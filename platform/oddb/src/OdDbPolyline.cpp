#include <OdDb/OdDbPolyline.h>

#include <OdDb/OdDb2dPolyline.h>

#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeLineSeg3d.h>

#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"
#include "GiDrawUtil.h"

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve, L"LWPOLYLINE")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kPolylineCount{OdDbPolyline::kMarker, 90, 0};
const OdDbFieldDef kPolylineFlags{OdDbPolyline::kMarker, 70, 0};
const OdDbFieldDef kConstWidth{OdDbPolyline::kMarker, 43, 0.0};
const OdDbFieldDef kPolylineElevation{OdDbPolyline::kMarker, 38, 0.0};
const OdDbFieldDef kPolylineThickness{OdDbPolyline::kMarker, 39, 0.0};
const OdDbFieldDef kPolylineNormal{OdDbPolyline::kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_polylineFields(OdDbPolyline::kMarker,
                              {kPolylineCount, kPolylineFlags, kConstWidth, kPolylineElevation, kPolylineThickness, kPolylineNormal});

constexpr int kClosedFlag = 1;
constexpr int kPlinegenFlag = 128;

bool isVertexCode(int code)
{
    return code == 10 || code == 40 || code == 41 || code == 42 || code == 91;
}

// One segment in object coordinates: a straight piece, or an arc from its bulge.
struct Segment2d
{
    OdGePoint2d from;
    OdGePoint2d to;
    double bulge = 0.0;
    OdGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0; // signed, counter-clockwise positive

    Segment2d(const OdGePoint2d& a, const OdGePoint2d& b, double bulgeValue)
        : from(a), to(b), bulge(bulgeValue)
    {
        const double chord = a.distanceTo(b);
        if (bulge == 0.0 || chord == 0.0)
        {
            bulge = 0.0;
            return;
        }
        sweep = 4.0 * std::atan(bulge);
        radius = chord / (2.0 * std::fabs(std::sin(sweep / 2.0)));
        // Centre on the perpendicular bisector, left of the chord for a positive bulge.
        const OdGeVector2d dir = (b - a) / chord;
        const OdGeVector2d left(-dir.y, dir.x);
        const double offset = radius * std::cos(sweep / 2.0) * (bulge > 0.0 ? 1.0 : -1.0);
        center = a + (b - a) * 0.5 + left * offset;
        startAngle = std::atan2(a.y - center.y, a.x - center.x);
    }

    bool isArc() const { return bulge != 0.0; }
    double length() const { return isArc() ? radius * std::fabs(sweep) : from.distanceTo(to); }
    OdGePoint2d at(double f) const
    {
        if (!isArc())
            return from + (to - from) * f;
        const double a = startAngle + sweep * f;
        return center + OdGeVector2d(std::cos(a), std::sin(a)) * radius;
    }
    OdGeVector2d firstDeriv(double f) const
    {
        if (!isArc())
            return to - from;
        const double a = startAngle + sweep * f;
        return OdGeVector2d(-std::sin(a), std::cos(a)) * (radius * sweep);
    }
    OdGeVector2d secondDeriv(double f) const
    {
        if (!isArc())
            return {};
        const double a = startAngle + sweep * f;
        return OdGeVector2d(-std::cos(a), -std::sin(a)) * (radius * sweep * sweep);
    }
};

} // namespace

OdDbPolyline::OdDbPolyline()
{
    appendSubclassMarker(kMarker);
}

std::vector<OdDbPolyline::Vertex> OdDbPolyline::vertices() const
{
    std::vector<Vertex> result;
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kMarker, begin, end))
        return result;
    const OdDbDxfItems& all = items();
    for (size_t i = begin; i < end; ++i)
    {
        const OdDbDxfItem& item = all[i];
        if (item.code() == 10)
        {
            Vertex v;
            v.point.set(item.coords()[0], item.coords()[1]);
            result.push_back(v);
            continue;
        }
        if (result.empty())
            continue;
        Vertex& v = result.back();
        switch (item.code())
        {
        case 40:
            v.startWidth = item.real();
            v.hasWidths = true;
            break;
        case 41:
            v.endWidth = item.real();
            v.hasWidths = true;
            break;
        case 42:
            v.bulge = item.real();
            v.hasBulge = true;
            break;
        case 91:
            v.id = item.integer();
            v.hasId = true;
            break;
        default:
            break;
        }
    }
    return result;
}

void OdDbPolyline::setVertices(const std::vector<Vertex>& vertices)
{
    assertWriteEnabled();
    appendSubclassMarker(kMarker);
    size_t begin = 0;
    size_t end = 0;
    sectionRange(kMarker, begin, end);
    OdDbDxfItems& all = itemsForUpdate();
    // The vertex groups go where the first one was, else before the normal.
    size_t insertAt = end;
    for (size_t i = begin; i < end; ++i)
    {
        if (all[i].code() == 10 || (all[i].code() == 210 && insertAt == end))
        {
            insertAt = i;
            if (all[i].code() == 10)
                break;
        }
    }
    OdDbDxfItems kept;
    for (size_t i = 0; i < insertAt; ++i)
        if (i < begin || !isVertexCode(all[i].code()))
            kept.push_back(all[i]);
    for (const Vertex& v : vertices)
    {
        kept.emplace_back(10, v.point);
        if (v.hasWidths || v.startWidth != 0.0 || v.endWidth != 0.0)
        {
            kept.emplace_back(40, v.startWidth);
            kept.emplace_back(41, v.endWidth);
        }
        if (v.hasBulge || v.bulge != 0.0)
            kept.emplace_back(42, v.bulge);
        if (v.hasId)
            kept.emplace_back(91, v.id);
    }
    for (size_t i = insertAt; i < all.size(); ++i)
    {
        if (i >= end || !isVertexCode(all[i].code()))
            kept.push_back(all[i]);
    }
    all.swap(kept);
    putField(kMarker, OdDbDxfItem(90, OdInt64(vertices.size())));
}

OdResult OdDbPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
    const OdResult result = OdDbCurve::dxfInFields(pFiler);
    if (result != eOk)
        return result;
    // The vertices read go together and the count follows them: a list that adds or
    // drops a vertex and leaves the count as it was must not make a drawing whose
    // count and vertices disagree.
    setVertices(vertices());
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kMarker, begin, end))
        return result;
    // The count goes before the vertices, where readers look for it.
    OdDbDxfItems& all = itemsForUpdate();
    size_t count = end;
    size_t first = end;
    for (size_t i = begin; i < end; ++i)
    {
        if (all[i].code() == 90 && count == end)
            count = i;
        else if (isVertexCode(all[i].code()) && first == end)
            first = i;
    }
    if (count != end && first < count)
    {
        const OdDbDxfItem moved = all[count];
        all.erase(all.begin() + long(count));
        all.insert(all.begin() + long(first), moved);
    }
    return result;
}

unsigned int OdDbPolyline::numVerts() const
{
    return static_cast<unsigned int>(vertices().size());
}

namespace
{

const OdDbPolyline::Vertex& vertexAt(const std::vector<OdDbPolyline::Vertex>& all,
                                     unsigned int index)
{
    if (index >= all.size())
        throw OdError(eInvalidIndex);
    return all[index];
}

std::vector<Segment2d> segmentsOf(const std::vector<OdDbPolyline::Vertex>& all, bool closed)
{
    std::vector<Segment2d> result;
    if (all.size() < 2)
        return result;
    const size_t count = closed ? all.size() : all.size() - 1;
    result.reserve(count);
    for (size_t i = 0; i < count; ++i)
        result.emplace_back(all[i].point, all[(i + 1) % all.size()].point, all[i].bulge);
    return result;
}

std::vector<Segment2d> segmentsOf(const OdDbPolyline& pl)
{
    return segmentsOf(pl.vertices(), pl.isClosed());
}

// A vertex or segment point in world coordinates, for a polyline of normal n at
// elevation z.
OdGePoint3d pointInWorld(const OdGePoint2d& p, const OdGeVector3d& n, double z)
{
    return ocsToWcs(n, OdGePoint3d(p.x, p.y, z));
}

} // namespace

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
    point = vertexAt(vertices(), index).point;
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const
{
    const OdGePoint2d p = vertexAt(vertices(), index).point;
    point = pointInWorld(p, normal(), elevation());
}

double OdDbPolyline::getBulgeAt(unsigned int index) const
{
    return vertexAt(vertices(), index).bulge;
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    const Vertex& v = vertexAt(vertices(), index);
    startWidth = v.startWidth;
    endWidth = v.endWidth;
}

unsigned int OdDbPolyline::numSegments() const
{
    return static_cast<unsigned int>(segmentsOf(*this).size());
}

OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const
{
    const std::vector<Vertex> all = vertices();
    if (all.empty())
        return kEmpty;
    if (all.size() == 1)
        return kPoint;
    const std::vector<Segment2d> segments = segmentsOf(*this);
    if (index >= segments.size())
        return kEmpty;
    if (segments[index].from.isEqualTo(segments[index].to))
        return kCoincident;
    return segments[index].isArc() ? kArc : kLine;
}

namespace
{
// A segment in world coordinates.
void lineInWorld(const Segment2d& s, const OdGeVector3d& n, double z, OdGeLineSeg3d& segment)
{
    segment.set(pointInWorld(s.from, n, z), pointInWorld(s.to, n, z));
}

void arcInWorld(const Segment2d& s, const OdGeVector3d& n, double z, OdGeCircArc3d& arc)
{
    const OdGePoint3d center = pointInWorld(s.center, n, z);
    const OdGeVector3d x = ocsXAxis(n);
    // A clockwise segment is the counter-clockwise arc about the reversed normal.
    if (s.sweep > 0.0)
        arc.set(center, n, x, s.radius, s.startAngle, s.startAngle + s.sweep);
    else
        arc.set(center, -n, x, s.radius, -s.startAngle, -s.startAngle - s.sweep);
}
} // namespace

void OdDbPolyline::getSegments(std::vector<std::unique_ptr<OdGeCurve3d>>& pieces) const
{
    const OdGeVector3d n = normal();
    const double z = elevation();
    for (const Segment2d& segment : segmentsOf(*this))
    {
        if (segment.isArc())
        {
            auto arc = std::make_unique<OdGeCircArc3d>();
            arcInWorld(segment, n, z, *arc);
            pieces.push_back(std::move(arc));
        }
        else
        {
            auto line = std::make_unique<OdGeLineSeg3d>();
            lineInWorld(segment, n, z, *line);
            pieces.push_back(std::move(line));
        }
    }
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& segment) const
{
    const std::vector<Segment2d> segments = segmentsOf(*this);
    if (index >= segments.size())
        return eInvalidIndex;
    const Segment2d& s = segments[index];
    if (s.isArc())
        return eNotApplicable;
    lineInWorld(s, normal(), elevation(), segment);
    return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const
{
    const std::vector<Segment2d> segments = segmentsOf(*this);
    if (index >= segments.size())
        return eInvalidIndex;
    const Segment2d& s = segments[index];
    if (!s.isArc())
        return eNotApplicable;
    arcInWorld(s, normal(), elevation(), arc);
    return eOk;
}

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge,
                               double startWidth, double endWidth)
{
    std::vector<Vertex> all = vertices();
    if (index > all.size())
        throw OdError(eInvalidIndex);
    Vertex v;
    v.point = point;
    v.bulge = bulge;
    v.startWidth = std::max(0.0, startWidth);
    v.endWidth = std::max(0.0, endWidth);
    all.insert(all.begin() + index, v);
    setVertices(all);
}

void OdDbPolyline::removeVertexAt(unsigned int index)
{
    std::vector<Vertex> all = vertices();
    vertexAt(all, index);
    all.erase(all.begin() + index);
    setVertices(all);
}

void OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point)
{
    std::vector<Vertex> all = vertices();
    vertexAt(all, index);
    all[index].point = point;
    setVertices(all);
}

void OdDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    std::vector<Vertex> all = vertices();
    vertexAt(all, index);
    all[index].bulge = bulge;
    setVertices(all);
}

void OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
    std::vector<Vertex> all = vertices();
    vertexAt(all, index);
    all[index].startWidth = startWidth;
    all[index].endWidth = endWidth;
    all[index].hasWidths = true;
    setVertices(all);
    removeField(kMarker, 43);
}

void OdDbPolyline::reset(bool reuse, unsigned int numVerts)
{
    std::vector<Vertex> all = reuse ? vertices() : std::vector<Vertex>();
    all.resize(std::min<size_t>(all.size(), numVerts));
    setVertices(all);
}

bool OdDbPolyline::isClosed() const
{
    return (fieldInt(kPolylineFlags) & kClosedFlag) != 0;
}

void OdDbPolyline::setClosed(bool closed)
{
    const OdInt64 flags = fieldInt(kPolylineFlags);
    setFieldInt(kPolylineFlags, closed ? (flags | kClosedFlag) : (flags & ~OdInt64(kClosedFlag)));
}

bool OdDbPolyline::hasPlinegen() const
{
    return (fieldInt(kPolylineFlags) & kPlinegenFlag) != 0;
}

void OdDbPolyline::setPlinegen(bool plinegen)
{
    const OdInt64 flags = fieldInt(kPolylineFlags);
    setFieldInt(kPolylineFlags, plinegen ? (flags | kPlinegenFlag) : (flags & ~OdInt64(kPlinegenFlag)));
}

bool OdDbPolyline::getConstantWidth(double& width) const
{
    width = fieldReal(kConstWidth);
    for (const Vertex& v : vertices())
    {
        if (v.hasWidths && (v.startWidth != width || v.endWidth != width))
            return false;
    }
    return true;
}

void OdDbPolyline::setConstantWidth(double width)
{
    std::vector<Vertex> all = vertices();
    for (Vertex& v : all)
    {
        v.startWidth = v.endWidth = 0.0;
        v.hasWidths = false;
    }
    setVertices(all);
    setFieldReal(kConstWidth, width);
}

double OdDbPolyline::elevation() const
{
    return fieldReal(kPolylineElevation);
}

void OdDbPolyline::setElevation(double elevation)
{
    setFieldReal(kPolylineElevation, elevation);
}

ODDBGEO_DEFINE_THICKNESS_NORMAL(OdDbPolyline, kPolylineThickness, kPolylineNormal)

bool OdDbPolyline::hasBulges() const
{
    const std::vector<Vertex> all = vertices();
    return std::any_of(all.begin(), all.end(), [](const Vertex& v) { return v.bulge != 0.0; });
}

bool OdDbPolyline::hasWidth() const
{
    if (fieldReal(kConstWidth) != 0.0)
        return true;
    const std::vector<Vertex> all = vertices();
    return std::any_of(all.begin(), all.end(),
                       [](const Vertex& v) { return v.startWidth != 0.0 || v.endWidth != 0.0; });
}

OdResult OdDbPolyline::getStartParam(double& param) const
{
    if (vertices().empty())
        return eInvalidInput;
    param = 0.0;
    return eOk;
}

OdResult OdDbPolyline::getEndParam(double& param) const
{
    if (vertices().empty())
        return eInvalidInput;
    param = static_cast<double>(numSegments());
    return eOk;
}

namespace
{

// Segment index and fraction of a parameter; false when out of range.
bool splitParam(const std::vector<Segment2d>& segments, double param, size_t& index,
                double& fraction)
{
    const double last = static_cast<double>(segments.size());
    if (segments.empty() || param < -1e-12 || param > last + 1e-12)
        return false;
    param = std::clamp(param, 0.0, last);
    index = std::min(static_cast<size_t>(param), segments.size() - 1);
    fraction = param - static_cast<double>(index);
    return true;
}

} // namespace

OdResult OdDbPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
    const std::vector<Segment2d> segments = segmentsOf(*this);
    if (segments.empty())
    {
        if (numVerts() == 1 && std::fabs(param) <= 1e-12)
        {
            getPointAt(0, point);
            return eOk;
        }
        return eInvalidInput;
    }
    size_t index = 0;
    double fraction = 0.0;
    if (!splitParam(segments, param, index, fraction))
        return eInvalidInput;
    const OdGePoint2d p = segments[index].at(fraction);
    point = pointInWorld(p, normal(), elevation());
    return eOk;
}

OdResult OdDbPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const std::vector<Segment2d> segments = segmentsOf(*this);
    const OdGePoint3d local = wcsToOcs(normal(), point);
    const double tol = 1e-9 * (1.0 + local.asVector().length());
    if (std::fabs(local.z - elevation()) > tol)
        return eInvalidInput;
    const OdGePoint2d p(local.x, local.y);
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const Segment2d& s = segments[i];
        double fraction = 0.0;
        if (!s.isArc())
        {
            const OdGeVector2d d = s.to - s.from;
            if (d.lengthSqrd() == 0.0)
                continue;
            fraction = (p - s.from).dotProduct(d) / d.lengthSqrd();
        }
        else
        {
            double angle = std::atan2(p.y - s.center.y, p.x - s.center.x) - s.startAngle;
            angle = s.sweep > 0.0 ? normalizedAngle(angle) : -normalizedAngle(-angle);
            fraction = angle / s.sweep;
        }
        if (fraction >= -1e-12 && fraction <= 1.0 + 1e-12 &&
            s.at(std::clamp(fraction, 0.0, 1.0)).distanceTo(p) <= tol)
        {
            param = static_cast<double>(i) + std::clamp(fraction, 0.0, 1.0);
            return eOk;
        }
    }
    return eInvalidInput;
}

OdResult OdDbPolyline::getDistAtParam(double param, double& dist) const
{
    const std::vector<Segment2d> segments = segmentsOf(*this);
    size_t index = 0;
    double fraction = 0.0;
    if (!splitParam(segments, param, index, fraction))
        return eInvalidInput;
    dist = 0.0;
    for (size_t i = 0; i < index; ++i)
        dist += segments[i].length();
    dist += segments[index].length() * fraction;
    return eOk;
}

OdResult OdDbPolyline::getParamAtDist(double dist, double& param) const
{
    const std::vector<Segment2d> segments = segmentsOf(*this);
    if (segments.empty() || dist < 0.0)
        return eInvalidInput;
    double walked = 0.0;
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const double len = segments[i].length();
        if (dist <= walked + len || i + 1 == segments.size())
        {
            if (dist > walked + len * (1.0 + 1e-12) + 1e-12)
                return eInvalidInput;
            param =
                static_cast<double>(i) + (len > 0.0 ? std::min(1.0, (dist - walked) / len) : 0.0);
            return eOk;
        }
        walked += len;
    }
    return eInvalidInput;
}

namespace
{

OdGeVector3d toWorld(const OdGeVector3d& normal, const OdGeVector2d& v)
{
    return OdGeMatrix3d::planeToWorld(normal) * OdGeVector3d(v.x, v.y, 0.0);
}

// The derivative (of, the segment's first or second) at param, in world coordinates.
OdResult segmentDeriv(const OdDbPolyline& pl, double param, OdGeVector3d& deriv,
                      OdGeVector2d (Segment2d::*of)(double) const)
{
    const std::vector<Segment2d> segments = segmentsOf(pl);
    size_t index = 0;
    double fraction = 0.0;
    if (!splitParam(segments, param, index, fraction))
        return eInvalidInput;
    deriv = toWorld(pl.normal(), (segments[index].*of)(fraction));
    return eOk;
}

} // namespace

OdResult OdDbPolyline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    return segmentDeriv(*this, param, deriv, &Segment2d::firstDeriv);
}

OdResult OdDbPolyline::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    return segmentDeriv(*this, param, deriv, &Segment2d::secondDeriv);
}

OdResult OdDbPolyline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                         bool) const
{
    std::vector<std::unique_ptr<OdGeCurve3d>> pieces;
    getSegments(pieces);
    if (pieces.empty())
    {
        const std::vector<Vertex> all = vertices();
        if (all.empty())
            return eInvalidInput;
        pointOnCurve = pointInWorld(all[0].point, normal(), elevation());
        return eOk;
    }
    double best = -1.0;
    for (const std::unique_ptr<OdGeCurve3d>& piece : pieces)
    {
        const OdGePoint3d candidate = piece->closestPointTo(givenPoint);
        const double d = candidate.distanceTo(givenPoint);
        if (best < 0.0 || d < best)
        {
            best = d;
            pointOnCurve = candidate;
        }
    }
    return eOk;
}

OdResult OdDbPolyline::getArea(double& area) const
{
    const std::vector<Vertex> all = vertices();
    double twice = 0.0;
    for (size_t i = 0; i < all.size(); ++i)
    {
        const OdGePoint2d& a = all[i].point;
        const OdGePoint2d& b = all[(i + 1) % all.size()].point;
        twice += a.x * b.y - b.x * a.y;
    }
    double signedArea = 0.5 * twice;
    for (const Segment2d& s : segmentsOf(*this))
    {
        if (s.isArc())
        {
            const double sweep = std::fabs(s.sweep);
            const double piece = 0.5 * s.radius * s.radius * (sweep - std::sin(sweep));
            signedArea += s.sweep > 0.0 ? piece : -piece;
        }
    }
    area = std::fabs(signedArea);
    return eOk;
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    const OdGeVector3d oldNormal = normal();
    const OdGeVector3d newNormal = (xform * oldNormal).normal();
    const OdGeVector3d x = ocsXAxis(oldNormal);
    const bool mirrored =
        (xform * x).crossProduct(xform * oldNormal.crossProduct(x)).dotProduct(newNormal) < 0.0;
    std::vector<Vertex> all = vertices();
    double newElevation = elevation();
    for (Vertex& v : all)
    {
        OdGePoint3d p = pointInWorld(v.point, oldNormal, elevation());
        p.transformBy(xform);
        const OdGePoint3d local = wcsToOcs(newNormal, p);
        v.point.set(local.x, local.y);
        newElevation = local.z;
        v.startWidth *= scale;
        v.endWidth *= scale;
        if (mirrored)
            v.bulge = -v.bulge;
    }
    if (all.empty())
        newElevation = wcsToOcs(newNormal, xform * ocsToWcs(oldNormal, {0, 0, elevation()})).z;
    assertWriteEnabled();
    setVertices(all);
    setFieldVector(kPolylineNormal, newNormal);
    setFieldReal(kPolylineElevation, newElevation);
    if (findField(kMarker, 43) != nullptr)
        setFieldReal(kConstWidth, fieldReal(kConstWidth) * scale);
    return eOk;
}

OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(
        this, extents,
        [this](OdGeExtents3d& box)
        {
            box = OdGeExtents3d();
            const std::vector<Vertex> all = vertices();
            const OdGeVector3d n = normal();
            const double z = elevation();
            for (const Vertex& v : all)
                box.addPoint(pointInWorld(v.point, n, z));
            for (const Segment2d& segment : segmentsOf(all, isClosed()))
            {
                if (segment.isArc())
                {
                    OdGeCircArc3d arc;
                    arcInWorld(segment, n, z, arc);
                    const OdGeVector3d y = arc.normal().crossProduct(arc.refVec());
                    addArcExtents(box, arc.center(), arc.refVec() * arc.radius(), y * arc.radius(),
                                  arc.startAng(), arc.endAng());
                }
            }
            if (!box.isValidExtents())
                return eInvalidExtents;
            addThickness(box, thickness(), normal());
            return eOk;
        });
}

OdResult OdDbPolyline::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const OdGeVector3d n = normal();
    const double z = elevation();
    for (const Vertex& v : vertices())
        gripPoints.append(pointInWorld(v.point, n, z));
    return eOk;
}

OdResult OdDbPolyline::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                      const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                      const OdGeMatrix3d& viewXform,
                                      OdGePoint3dArray& snapPoints) const
{
    // The segments are decoded once: one at a time would decode every vertex per segment.
    switch (osnapMode)
    {
    case OdDb::kOsModeEnd:
        return getGripPoints(snapPoints);
    case OdDb::kOsModeMid:
    {
        const OdGeVector3d n = normal();
        const double z = elevation();
        for (const Segment2d& segment : segmentsOf(*this))
        {
            snapPoints.append(pointInWorld(segment.at(0.5), n, z));
        }
        return eOk;
    }
    case OdDb::kOsModeCen:
    {
        const OdGeVector3d n = normal();
        const double z = elevation();
        for (const Segment2d& segment : segmentsOf(*this))
        {
            if (!segment.isArc())
                continue;
            OdGeCircArc3d arc;
            arcInWorld(segment, n, z, arc);
            snapPoints.append(arc.center());
        }
        return eOk;
    }
    default:
        return OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                         viewXform, snapPoints);
    }
}

OdResult OdDbPolyline::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                     OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return intersectEntities(this, pEntity, intType, points);
}

OdResult OdDbPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kPlanar;
    plane.set(ocsToWcs(normal(), {0.0, 0.0, elevation()}), normal());
    return eOk;
}

OdResult OdDbPolyline::convertTo(OdDb2dPolyline* pPoly, bool transferId)
{
    if (pPoly == nullptr)
        return eNullObjectId;
    if (transferId)
    {
        // The new polyline takes this one's id; its vertices need the database.
        if (database() == nullptr || pPoly->database() != nullptr)
            return eInvalidInput;
        if (!isWriteEnabled())
            return eNotOpenForWrite;
        pPoly->setPropertiesFrom(this);
        handOverTo(pPoly);
    }
    else
    {
        if (pPoly->database() == nullptr)
            return eNullObjectId;
        pPoly->assertWriteEnabled();
        pPoly->setPropertiesFrom(this);
    }
    pPoly->setNormal(normal());
    pPoly->setElevation(elevation());
    pPoly->setThickness(thickness());
    if (isClosed())
        pPoly->makeClosed();
    else
        pPoly->makeOpen();
    double constant = 0.0;
    const bool hasConstant = getConstantWidth(constant);
    for (const Vertex& v : vertices())
    {
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition({v.point.x, v.point.y, elevation()});
        vertex->setBulge(v.bulge);
        vertex->setStartWidth(hasConstant ? constant : v.startWidth);
        vertex->setEndWidth(hasConstant ? constant : v.endWidth);
        pPoly->appendVertex(vertex.get());
    }
    return eOk;
}

namespace
{
// Samples per full turn of a wide arc segment's band.
constexpr int kBandSegmentsPerTurn = 64;

// The filled band of a segment whose width runs from startWidth to endWidth.
std::vector<OdGePoint3d> lineBand(const OdGeLineSeg3d& line, const OdGeVector3d& normal,
                                  double startWidth, double endWidth)
{
    const OdGeVector3d along = line.endPoint() - line.startPoint();
    if (along.isZeroLength())
        return {};
    const OdGeVector3d side = normal.crossProduct(along).normal();
    return {line.startPoint() + side * (startWidth / 2.0), line.endPoint() + side * (endWidth / 2.0),
            line.endPoint() - side * (endWidth / 2.0), line.startPoint() - side * (startWidth / 2.0)};
}

std::vector<OdGePoint3d> arcBand(const OdGeCircArc3d& arc, double startWidth, double endWidth)
{
    const double sweep = arc.endAng() - arc.startAng();
    const int count =
        std::max(4, int(std::ceil(std::fabs(sweep) / oddbgeo::kTwoPi * kBandSegmentsPerTurn)));
    const OdGeVector3d x = arc.refVec().normal();
    const OdGeVector3d y = arc.normal().crossProduct(x).normal();
    std::vector<OdGePoint3d> outer;
    std::vector<OdGePoint3d> inner;
    for (int i = 0; i <= count; ++i)
    {
        const double s = double(i) / count;
        const double t = arc.startAng() + sweep * s;
        const OdGeVector3d radial = x * std::cos(t) + y * std::sin(t);
        const double half = (startWidth + (endWidth - startWidth) * s) / 2.0;
        outer.push_back(arc.center() + radial * (arc.radius() + half));
        inner.push_back(arc.center() + radial * std::max(arc.radius() - half, 0.0));
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}
} // namespace

// Segments with a width are filled bands; the others are their centre lines.
bool OdDbPolyline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    // The vertices are decoded once: a segment at a time would decode them all per segment.
    const std::vector<Vertex> all = vertices();
    const std::vector<Segment2d> segments = segmentsOf(all, isClosed());
    const unsigned int count = static_cast<unsigned int>(segments.size());
    const double constantWidth = fieldReal(kConstWidth);
    const OdGeVector3d n = normal();
    const double z = elevation();
    oddbgi::drawWithThickness(
        pWd, thickness(), n,
        [&](OdGiWorldGeometry& g)
        {
            if (count == 0 && !all.empty())
            {
                OdGePoint3d p = pointInWorld(all[0].point, n, z);
                g.polyline(1, &p, nullptr, -1);
            }
            for (unsigned int i = 0; i < count; ++i)
            {
                const Vertex& v = all[i];
                const double startWidth = v.hasWidths ? v.startWidth : constantWidth;
                const double endWidth = v.hasWidths ? v.endWidth : constantWidth;
                const bool wide = startWidth > 0.0 || endWidth > 0.0;
                OdGeCircArc3d arc;
                OdGeLineSeg3d line;
                std::vector<OdGePoint3d> band;
                if (segments[i].isArc())
                {
                    arcInWorld(segments[i], n, z, arc);
                    if (wide)
                        band = arcBand(arc, startWidth, endWidth);
                    else
                    {
                        const OdGeVector3d y = arc.normal().crossProduct(arc.refVec());
                        const OdGeVector3d startVector = arc.refVec() * std::cos(arc.startAng()) +
                                                         y * std::sin(arc.startAng());
                        g.circularArc(arc.center(), arc.radius(), arc.normal(), startVector,
                                      arc.endAng() - arc.startAng());
                    }
                }
                else
                {
                    lineInWorld(segments[i], n, z, line);
                    if (wide)
                        band = lineBand(line, n, startWidth, endWidth);
                    else
                    {
                        const OdGePoint3d points[2] = {line.startPoint(), line.endPoint()};
                        g.polyline(2, points, nullptr, OdGsMarker(i + 1));
                    }
                }
                if (!band.empty())
                    oddbgi::drawFilled(pWd, [&](OdGiWorldGeometry& filled)
                                       { filled.polygon(OdInt32(band.size()), band.data()); });
            }
        });
    return true;
}
