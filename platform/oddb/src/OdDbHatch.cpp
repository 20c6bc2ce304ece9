#include <OdDb/OdDbHatch.h>
#include <OdDb/TqDbExtension.h>

#include <OdDb/OdDbBaseHostAppServices.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdHatchPatternManager.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoEntityUtil.h"
#include "GeoHatchFill.h"
#include "GeoHatchGradient.h"
#include "GeoNurbs.h"
#include "GiDrawUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, L"HATCH")

using namespace oddbgeo;

namespace
{
const OdChar* const kHatchMarker = OdDbHatch::kMarker;
const OdDbFieldDef kHatchElevation{kHatchMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kHatchNormal{kHatchMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kPattern{kHatchMarker, 2, L"SOLID"};
const OdDbFieldDef kSolid{kHatchMarker, 70, 1};
const OdDbFieldDef kAssociative{kHatchMarker, 71, 0};
const OdDbFieldDef kLoopCount{kHatchMarker, 91, 0};
const OdDbFieldTable s_hatchFields(kHatchMarker,
                              {kHatchElevation, kHatchNormal, kPattern, kSolid, kAssociative, kLoopCount});

struct Edge
{
    int type = 0;
    std::vector<OdGePoint2d> points; // 10 then 11 items, in order
    double radius = 0.0;             // 40
    double start = 0.0;              // 50, degrees
    double end = 0.0;                // 51, degrees
    bool ccw = true;                 // 73
    // Spline edges: 94 degree, 40 knots, 10 control points, 42 weights, 11 fit points.
    int degree = 3;
    std::vector<double> knots;
    std::vector<OdGePoint3d> controls;
    std::vector<double> weights;
    std::vector<OdGePoint3d> fits;
};

struct Loop
{
    OdInt32 flags = 0;
    bool closed = true;
    std::vector<OdGePoint2d> vertices;
    std::vector<double> bulges;
    std::vector<Edge> edges;
};

OdGePoint2d point2d(const OdDbDxfItem& item)
{
    return {item.coords()[0], item.coords()[1]};
}

// Reads the loops between the loop count (91) and the hatch style (75).
std::vector<Loop> loopsOf(const OdDbHatch& hatch)
{
    std::vector<Loop> loops;
    size_t begin = 0;
    size_t end = 0;
    if (!hatch.sectionRange(kHatchMarker, begin, end))
        return loops;
    const OdDbDxfItems& items = hatch.items();
    size_t i = begin;
    while (i < end && items[i].code() != 91)
        ++i;
    for (++i; i < end && items[i].code() != 75; ++i)
    {
        const OdDbDxfItem& item = items[i];
        if (item.code() == 92)
        {
            loops.emplace_back();
            loops.back().flags = static_cast<OdInt32>(item.integer());
            continue;
        }
        if (loops.empty())
            continue;
        Loop& loop = loops.back();
        if (loop.flags & OdDbHatch::kPolyline)
        {
            if (item.code() == 73)
                loop.closed = item.integer() != 0;
            else if (item.code() == 10)
            {
                loop.vertices.push_back(point2d(item));
                loop.bulges.push_back(0.0);
            }
            else if (item.code() == 42 && !loop.bulges.empty())
                loop.bulges.back() = item.real();
            continue;
        }
        if (item.code() == 72)
        {
            loop.edges.emplace_back();
            loop.edges.back().type = static_cast<int>(item.integer());
            continue;
        }
        if (loop.edges.empty())
            continue;
        Edge& edge = loop.edges.back();
        switch (item.code())
        {
        case 10:
        case 11:
            edge.points.push_back(point2d(item));
            if (edge.type == 4)
                (item.code() == 10 ? edge.controls : edge.fits)
                    .emplace_back(item.coords()[0], item.coords()[1], 0.0);
            break;
        case 40:
            if (edge.type != 4)
                edge.radius = item.real();
            else
                edge.knots.push_back(item.real());
            break;
        case 42:
            if (edge.type == 4)
                edge.weights.push_back(item.real());
            break;
        case 94:
            if (edge.type == 4)
                edge.degree = static_cast<int>(item.integer());
            break;
        case 50:
            edge.start = item.real();
            break;
        case 51:
            edge.end = item.real();
            break;
        case 73:
            if (edge.type == 2 || edge.type == 3)
                edge.ccw = item.integer() != 0;
            break;
        default:
            break;
        }
    }
    return loops;
}

// Sweep of an arc edge in radians, start below end; clockwise edges store negated angles.
void hatchSweepOf(const Edge& edge, double& t0, double& t1)
{
    t0 = toRadians(edge.ccw ? edge.start : -edge.end);
    t1 = toRadians(edge.ccw ? edge.end : -edge.start);
    t1 = t0 + normalizedAngle(t1 - t0);
    if (t1 <= t0)
        t1 += kTwoPi;
}

// Points per full turn of arc and elliptic edges, per knot span of spline edges.
constexpr int kSegmentsPerTurn = 64;
constexpr int kHatchSplineSamplesPerSpan = 8;

// The points of an arc or elliptic edge along its direction of travel.
std::vector<OdGePoint2d> ellipticEdge(const Edge& edge, const OdGeVector2d& major,
                                      const OdGeVector2d& minor)
{
    double t0 = 0.0;
    double t1 = 0.0;
    hatchSweepOf(edge, t0, t1);
    const int count = std::max(2, int(std::ceil((t1 - t0) / kTwoPi * kSegmentsPerTurn)));
    const OdGePoint2d c = edge.points[0];
    std::vector<OdGePoint2d> points;
    for (int i = 0; i <= count; ++i)
    {
        // Clockwise edges run from the end of the sweep back to its start.
        const double t = edge.ccw ? t0 + (t1 - t0) * i / count : t1 - (t1 - t0) * i / count;
        points.emplace_back(c.x + major.x * std::cos(t) + minor.x * std::sin(t),
                            c.y + major.y * std::cos(t) + minor.y * std::sin(t));
    }
    return points;
}

std::vector<OdGePoint2d> edgePoints(const Edge& edge)
{
    if (edge.points.empty())
        return {};
    switch (edge.type)
    {
    case 2:
        return ellipticEdge(edge, OdGeVector2d(edge.radius, 0.0), OdGeVector2d(0.0, edge.radius));
    case 3:
    {
        if (edge.points.size() < 2)
            return {};
        const OdGeVector2d major(edge.points[1].x, edge.points[1].y);
        return ellipticEdge(edge, major, OdGeVector2d(-major.y, major.x) * edge.radius);
    }
    case 4:
    {
        NurbsData curve;
        curve.degree = edge.degree;
        curve.knots = edge.knots;
        curve.controls = edge.controls;
        curve.weights = edge.weights;
        std::vector<OdGePoint3d> points = nurbsPoints(curve, kHatchSplineSamplesPerSpan);
        if (points.empty())
            points = edge.fits.size() >= 2 ? fitPointCurve(edge.fits, false, kHatchSplineSamplesPerSpan)
                                           : edge.controls;
        std::vector<OdGePoint2d> flat;
        for (const OdGePoint3d& p : points)
            flat.emplace_back(p.x, p.y);
        return flat;
    }
    default:
        return edge.points.size() >= 2 ? std::vector<OdGePoint2d>{edge.points[0], edge.points[1]}
                                       : std::vector<OdGePoint2d>{};
    }
}

// Each loop as a closed chain of points in the hatch's plane. Edges follow on from
// the nearer end of the chain so far, whichever way a file stored them.
std::vector<Loop2d> flatLoops(const std::vector<Loop>& loops)
{
    std::vector<Loop2d> flat;
    for (const Loop& loop : loops)
    {
        Loop2d points;
        if (loop.flags & OdDbHatch::kPolyline)
        {
            const size_t n = loop.vertices.size();
            if (n == 0)
                continue;
            points.push_back(loop.vertices[0]);
            for (size_t i = 0; i < n; ++i)
            {
                if (i + 1 == n && !loop.closed)
                    break;
                appendBulgeArc(points, loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i]);
            }
        }
        else
            for (const Edge& edge : loop.edges)
            {
                std::vector<OdGePoint2d> span = edgePoints(edge);
                if (span.empty())
                    continue;
                if (!points.empty() && points.back().distanceTo(span.back()) <
                                           points.back().distanceTo(span.front()))
                    std::reverse(span.begin(), span.end());
                points.insert(points.end(), span.begin(), span.end());
            }
        if (points.size() >= 3)
            flat.push_back(std::move(points));
    }
    return flat;
}

// The pattern lines stored after the pattern definition count (78): 53 angle in
// degrees, 43/44 base point, 45/46 offset, 79 dash count and 49 dashes, in drawing
// units (scaled and turned as the hatch shows them).
OdHatchPattern patternOf(const OdDbHatch& hatch)
{
    OdHatchPattern pattern;
    size_t begin = 0;
    size_t end = 0;
    if (!hatch.sectionRange(kHatchMarker, begin, end))
        return pattern;
    const OdDbDxfItems& items = hatch.items();
    size_t i = begin;
    while (i < end && items[i].code() != 78)
        ++i;
    for (++i; i < end; ++i)
    {
        const OdDbDxfItem& item = items[i];
        switch (item.code())
        {
        case 53:
            pattern.append(OdHatchPatternLine());
            pattern.last().m_dLineAngle = toRadians(item.real());
            break;
        case 43:
        case 44:
        case 45:
        case 46:
        case 49:
        {
            if (pattern.empty())
                break;
            OdHatchPatternLine& line = pattern.last();
            const double v = item.real();
            if (item.code() == 43)
                line.m_basePoint.x = v;
            else if (item.code() == 44)
                line.m_basePoint.y = v;
            else if (item.code() == 45)
                line.m_patternOffset.x = v;
            else if (item.code() == 46)
                line.m_patternOffset.y = v;
            else
                line.m_dashes.append(v);
            break;
        }
        case 79:
            break;
        default:
            // The pattern lines end at the first other item (seed points, gradient).
            return pattern;
        }
    }
    return pattern;
}

OdGeVector2d turned(const OdGeVector2d& v, double angle)
{
    return OdGeVector2d(v.x * std::cos(angle) - v.y * std::sin(angle),
                        v.x * std::sin(angle) + v.y * std::cos(angle));
}

// The named pattern from the drawing's pattern file (acad.pat, acadiso.pat for
// metric drawings), turned by the hatch's angle (52) and scaled by its scale (41);
// empty when there is no such file or pattern.
OdHatchPattern patternFromFile(const OdDbHatch& hatch)
{
    OdHatchPattern result;
    const OdDbDatabase* database = hatch.database();
    OdDbBaseHostAppServices* services = database != nullptr ? database->appServices() : nullptr;
    const OdString name = hatch.patternName();
    if (services == nullptr || name.isEmpty() || name.iCompare(L"SOLID") == 0)
        return result;
    const OdString file = database->getMEASUREMENT() == OdDb::kMetric ? L"acadiso.pat" : L"acad.pat";
    const OdString path = services->findFile(file, const_cast<OdDbDatabase*>(database),
                                             OdDbBaseHostAppServices::kPatternFile);
    OdHatchPatternManagerPtr manager = services->patternManager();
    OdHatchPattern own;
    if (path.isEmpty() || manager.isNull() || manager->retrievePattern(path, name, own) != eOk)
        return result;
    const OdDbDxfItem* angleItem = hatch.findField(kHatchMarker, 52);
    const OdDbDxfItem* scaleItem = hatch.findField(kHatchMarker, 41);
    const double angle = angleItem != nullptr ? toRadians(angleItem->real()) : 0.0;
    const double scale = scaleItem != nullptr && scaleItem->real() > 0.0 ? scaleItem->real() : 1.0;
    for (unsigned int i = 0; i < own.size(); ++i)
    {
        const OdHatchPatternLine& line = own[i];
        OdHatchPatternLine placed;
        placed.m_dLineAngle = line.m_dLineAngle + angle;
        const OdGeVector2d base =
            turned(OdGeVector2d(line.m_basePoint.x, line.m_basePoint.y), angle) * scale;
        placed.m_basePoint.set(base.x, base.y);
        placed.m_patternOffset = turned(line.m_patternOffset, placed.m_dLineAngle) * scale;
        for (unsigned int d = 0; d < line.m_dashes.size(); ++d)
            placed.m_dashes.append(line.m_dashes[d] * scale);
        result.append(placed);
    }
    return result;
}

// The transform as the hatch's plane sees it: object coordinates of the old normal
// and elevation to those of the new ones.
class PlaneMap
{
public:
    PlaneMap(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal, double oldElevation,
             double scale)
        : m_xform(xform), m_oldNormal(oldNormal), m_oldElevation(oldElevation), m_scale(scale)
    {
        m_normal = (xform * oldNormal).normal();
        m_elevation = wcsToOcs(m_normal, xform * ocsToWcs(oldNormal, {0, 0, oldElevation})).z;
        m_ex = vector({1, 0});
        const OdGeVector2d ey = vector({0, 1});
        m_mirrored = m_ex.crossProduct(ey) < 0.0;
        // Whole degrees stay whole: a quarter turn would otherwise leave 89.99999999999999.
        m_turn = toDegrees(std::atan2(m_ex.y, m_ex.x));
        if (std::fabs(m_turn - std::round(m_turn)) < 1e-9)
            m_turn = std::round(m_turn);
    }

    const OdGeVector3d& normal() const { return m_normal; }
    double elevation() const { return m_elevation; }
    double scale() const { return m_scale; }
    bool mirrored() const { return m_mirrored; }
    bool turns() const { return m_mirrored || m_turn != 0.0; }

    OdGePoint2d point(const OdGePoint2d& p) const
    {
        const OdGePoint3d moved =
            wcsToOcs(m_normal, m_xform * ocsToWcs(m_oldNormal, {p.x, p.y, m_oldElevation}));
        return {moved.x, moved.y};
    }
    OdGeVector2d vector(const OdGeVector2d& v) const
    {
        const OdGeVector3d world = m_xform * (ocsToWcs(m_oldNormal, {v.x, v.y, 0.0}).asVector());
        const OdGePoint3d local = wcsToOcs(m_normal, OdGePoint3d::kOrigin + world);
        return {local.x, local.y};
    }
    // Where a direction at this angle (degrees) points afterwards, in 0 <= a < 360; the
    // angle itself when the plane does not turn.
    double degrees(double angle) const
    {
        if (!turns())
            return angle;
        return wrapped(m_mirrored ? m_turn - angle : m_turn + angle);
    }
    double radians(double angle) const
    {
        if (!turns())
            return angle;
        return normalizedAngle(m_mirrored ? toRadians(m_turn) - angle : toRadians(m_turn) + angle);
    }

    static double wrapped(double degrees)
    {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
        return degrees >= 360.0 ? 0.0 : degrees;
    }

private:
    OdGeMatrix3d m_xform;
    OdGeVector3d m_oldNormal;
    double m_oldElevation = 0.0;
    double m_scale = 1.0;
    OdGeVector3d m_normal;
    double m_elevation = 0.0;
    OdGeVector2d m_ex;
    double m_turn = 0.0; // degrees the plane's x axis turns by
    bool m_mirrored = false;
};

// A point item moved, as 2D when it was.
OdDbDxfItem movedPoint(const OdDbDxfItem& item, const OdGePoint2d& p)
{
    return item.is2d() ? OdDbDxfItem(item.code(), p.x, p.y)
                       : OdDbDxfItem(item.code(), p.x, p.y, item.coords()[2]);
}

OdDbDxfItem movedVector(const OdDbDxfItem& item, const PlaneMap& map)
{
    return movedPoint(item, OdGePoint2d::kOrigin +
                                map.vector(OdGeVector2d(item.coords()[0], item.coords()[1])));
}

// Rewrites the hatch's items for the plane map: a copy of the items changed in place,
// with the few items a file may leave out (where the new values need them) put in.
class HatchItemsMover
{
public:
    HatchItemsMover(const OdDbDxfItems& items, const PlaneMap& map)
        : m_in(items), m_out(items), m_map(map)
    {
    }

    OdDbDxfItems take(size_t begin, size_t end)
    {
        size_t i = begin;
        for (auto it = m_in.begin() + static_cast<std::ptrdiff_t>(begin); i < end; ++it, ++i)
            visit(i, *it);
        endEdge(end);
        endPair();
        if (!m_sawNormal && m_map.normal() != OdGeVector3d::kZAxis)
            m_inserts.emplace_back(m_elevationAt != kNone ? m_elevationAt + 1 : begin,
                                   OdDbDxfItem(210, m_map.normal()));
        if (m_elevationAt == kNone && m_map.elevation() != 0.0)
            m_inserts.emplace_back(begin, OdDbDxfItem(10, 0.0, 0.0, m_map.elevation()));
        // From the back, so that each position still means what it meant when it was noted.
        std::stable_sort(m_inserts.begin(), m_inserts.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [at, item] : m_inserts)
            m_out.insert(m_out.cbegin() + static_cast<std::ptrdiff_t>(at), item);
        return std::move(m_out);
    }

private:
    static constexpr size_t kNone = size_t(-1);
    enum class Part
    {
        Head,
        Loops,
        Pattern,
        Seeds
    };

    void visit(size_t at, const OdDbDxfItem& item)
    {
        const int code = item.code();
        switch (m_part)
        {
        case Part::Head:
            if (code == 10 && m_elevationAt == kNone)
            {
                const auto c = item.coords();
                m_out.set(at, OdDbDxfItem(10, c[0], c[1], m_map.elevation()));
                m_elevationAt = at;
            }
            else if (code == 210)
            {
                m_out.set(at, OdDbDxfItem(210, m_map.normal()));
                m_sawNormal = true;
            }
            else if (code == 91)
                m_part = Part::Loops;
            return;
        case Part::Loops:
            visitLoopItem(at, item);
            return;
        case Part::Pattern:
        case Part::Seeds:
            visitTailItem(at, item);
            return;
        }
    }

    void visitLoopItem(size_t at, const OdDbDxfItem& item)
    {
        const int code = item.code();
        if (code == 75 || code == 92 || (code == 72 && !m_polylineLoop) ||
            (code == 97 && m_edge != 4))
            endEdge(at);
        if (code == 75)
        {
            m_part = Part::Pattern;
            return;
        }
        if (code == 92)
        {
            m_polylineLoop = (item.integer() & OdDbHatch::kPolyline) != 0;
            m_edge = 0;
            return;
        }
        if (m_polylineLoop)
        {
            if (code == 10)
                m_out.set(at, movedPoint(item, m_map.point(point2d(item))));
            else if (code == 42 && m_map.mirrored())
                m_out.set(at, OdDbDxfItem(42, -item.real()));
            return;
        }
        if (code == 72)
        {
            m_edge = static_cast<int>(item.integer());
            return;
        }
        switch (m_edge)
        {
        case 1: // line: start and end points
            if (code == 10 || code == 11)
                m_out.set(at, movedPoint(item, m_map.point(point2d(item))));
            break;
        case 2: // circular arc: centre, radius, angles, direction
        case 3: // elliptic arc: centre, major axis end from the centre, ratio, parameters
            if (code == 10)
                m_out.set(at, movedPoint(item, m_map.point(point2d(item))));
            else if (code == 11 && m_edge == 3)
                m_out.set(at, movedVector(item, m_map));
            else if (code == 40 && m_edge == 2)
                m_out.set(at, OdDbDxfItem(40, item.real() * m_map.scale()));
            else if (code == 50 || code == 51 || code == 73)
                m_arcItems[code == 50 ? 0 : code == 51 ? 1 : 2] = {at, item};
            break;
        case 4: // spline: control and fit points, start and end tangents
            if (code == 10 || code == 11)
                m_out.set(at, movedPoint(item, m_map.point(point2d(item))));
            else if (code == 12 || code == 13)
                m_out.set(at, movedVector(item, m_map));
            break;
        default:
            break;
        }
    }

    // An arc edge's angles turn with the plane. Clockwise edges keep their angles negated;
    // a mirror turns the edge's direction, so the edge still starts at its old start's image.
    void endEdge(size_t at)
    {
        const int edge = m_edge;
        const auto [angleStart, angleEnd, direction] = m_arcItems;
        m_arcItems = {none(), none(), none()};
        m_edge = 0;
        if ((edge != 2 && edge != 3) || !m_map.turns())
            return;
        const bool ccw = direction.first == kNone || direction.second.integer() != 0;
        const bool newCcw = ccw != m_map.mirrored();
        if (newCcw != ccw)
        {
            if (direction.first != kNone)
                m_out.set(direction.first, OdDbDxfItem(73, newCcw ? 1 : 0));
            else
                m_inserts.emplace_back(at, OdDbDxfItem(73, newCcw ? 1 : 0));
        }
        // Elliptic edges keep their parameters, measured from the major axis that moves
        // with the plane; a mirror only turns their direction.
        if (edge == 3)
            return;
        const double start = angleStart.first != kNone ? angleStart.second.real() : 0.0;
        const double end = angleEnd.first != kNone ? angleEnd.second.real() : 0.0;
        const double sign = ccw ? 1.0 : -1.0;
        const double newSign = newCcw ? 1.0 : -1.0;
        // The sweep is kept as it was: a full circle stays a full circle.
        const double newStart = PlaneMap::wrapped(newSign * m_map.degrees(sign * start));
        if (angleStart.first != kNone)
            m_out.set(angleStart.first, OdDbDxfItem(50, newStart));
        if (angleEnd.first != kNone)
            m_out.set(angleEnd.first, OdDbDxfItem(51, newStart + (end - start)));
    }

    void visitTailItem(size_t at, const OdDbDxfItem& item)
    {
        const int code = item.code();
        if (code != 44 && code != 46)
            endPair();
        switch (code)
        {
        case 52: // pattern angle
            m_out.set(at, OdDbDxfItem(52, m_map.degrees(item.real())));
            break;
        case 41: // pattern scale or spacing
            m_out.set(at, OdDbDxfItem(41, item.real() * m_map.scale()));
            break;
        case 53: // pattern line angle
            m_out.set(at, OdDbDxfItem(53, m_map.degrees(item.real())));
            break;
        case 43: // pattern line base point, then its y (44)
        case 45: // pattern line offset, then its y (46)
            m_pair = {at, item};
            break;
        case 44:
        case 46:
        {
            if (m_pair.first != kNone && m_pair.second.code() != code - 1)
                endPair();
            const bool base = code == 44;
            const double x = m_pair.first != kNone ? m_pair.second.real() : 0.0;
            OdGeVector2d moved = base ? m_map.point(OdGePoint2d(x, item.real())).asVector()
                                      : m_map.vector(OdGeVector2d(x, item.real()));
            const OdDbDxfItem first(code - 1, moved.x);
            if (m_pair.first != kNone)
                m_out.set(m_pair.first, first);
            else
                m_inserts.emplace_back(at, first);
            m_out.set(at, OdDbDxfItem(code, moved.y));
            m_pair = none();
            break;
        }
        case 49: // dash length
            m_out.set(at, OdDbDxfItem(49, item.real() * m_map.scale()));
            break;
        case 98:
            m_part = Part::Seeds;
            break;
        case 10:
            if (m_part == Part::Seeds)
                m_out.set(at, movedPoint(item, m_map.point(point2d(item))));
            break;
        case 460: // gradient angle, radians
            m_out.set(at, OdDbDxfItem(460, m_map.radians(item.real())));
            break;
        default:
            break;
        }
    }

    // A base point or offset whose y never came: its x alone, with y taken as 0.
    void endPair()
    {
        if (m_pair.first == kNone)
            return;
        const bool base = m_pair.second.code() == 43;
        const double x = m_pair.second.real();
        const OdGeVector2d moved =
            base ? m_map.point(OdGePoint2d(x, 0.0)).asVector() : m_map.vector(OdGeVector2d(x, 0.0));
        m_out.set(m_pair.first, OdDbDxfItem(m_pair.second.code(), moved.x));
        m_inserts.emplace_back(m_pair.first + 1, OdDbDxfItem(m_pair.second.code() + 1, moved.y));
        m_pair = none();
    }

    using Noted = std::pair<size_t, OdDbDxfItem>;
    static Noted none() { return {kNone, OdDbDxfItem()}; }

    const OdDbDxfItems& m_in;
    OdDbDxfItems m_out;
    const PlaneMap& m_map;
    Part m_part = Part::Head;
    size_t m_elevationAt = kNone;
    bool m_sawNormal = false;
    bool m_polylineLoop = false;
    int m_edge = 0;
    std::array<Noted, 3> m_arcItems{none(), none(), none()};
    Noted m_pair = none();
    std::vector<Noted> m_inserts;
};

// Puts pattern lines into a hatch that has none of its own: after its pattern count (78),
// else after the pattern settings that follow the loops (75, 76, 52, 41, 77), with a count.
void keepPatternLines(OdDbHatch& hatch, const OdHatchPattern& pattern)
{
    size_t begin = 0;
    size_t end = 0;
    if (!hatch.sectionRange(kHatchMarker, begin, end))
        return;
    const OdDbDxfItems& items = hatch.items();
    size_t i = begin;
    while (i < end && items[i].code() != 91)
        ++i;
    while (i < end && items[i].code() != 75)
        ++i;
    if (i == end)
        return;
    size_t count = end;
    size_t after = i;
    for (; i < end; ++i)
    {
        const int code = items[i].code();
        if (code != 75 && code != 76 && code != 52 && code != 41 && code != 77 && code != 78)
            break;
        after = i;
        if (code == 78)
            count = i;
    }
    OdDbDxfItems lines;
    if (count == end)
        lines.emplace_back(78, OdInt64(pattern.size()));
    for (unsigned int k = 0; k < pattern.size(); ++k)
    {
        const OdHatchPatternLine& line = pattern[k];
        lines.emplace_back(53, toDegrees(line.m_dLineAngle));
        lines.emplace_back(43, line.m_basePoint.x);
        lines.emplace_back(44, line.m_basePoint.y);
        lines.emplace_back(45, line.m_patternOffset.x);
        lines.emplace_back(46, line.m_patternOffset.y);
        lines.emplace_back(79, OdInt64(line.m_dashes.size()));
        for (unsigned int d = 0; d < line.m_dashes.size(); ++d)
            lines.emplace_back(49, line.m_dashes[d]);
    }
    hatch.assertWriteEnabled();
    OdDbDxfItems& all = hatch.itemsForUpdate();
    if (count != end)
        all.set(count, OdDbDxfItem(78, OdInt64(pattern.size())));
    all.insert(all.cbegin() + static_cast<std::ptrdiff_t>(after + 1), lines.begin(), lines.end());
}

} // namespace

OdDbHatch::OdDbHatch()
{
    appendSubclassMarker(kHatchMarker);
}

OdString OdDbHatch::patternName() const
{
    return fieldString(kPattern);
}

bool OdDbHatch::isSolidFill() const
{
    return fieldInt(kSolid) != 0;
}

bool OdDbHatch::associative() const
{
    return fieldInt(kAssociative) != 0;
}

double OdDbHatch::elevation() const
{
    return fieldPoint(kHatchElevation).z;
}

OdGeVector3d OdDbHatch::normal() const
{
    return safeNormal(fieldVector(kHatchNormal));
}

int OdDbHatch::numLoops() const
{
    return static_cast<int>(loopsOf(*this).size());
}

OdInt32 OdDbHatch::loopTypeAt(int index) const
{
    const std::vector<Loop> loops = loopsOf(*this);
    if (index < 0 || index >= static_cast<int>(loops.size()))
        throw OdError(eInvalidIndex);
    return loops[index].flags;
}

OdResult OdDbHatch::getLoopAt(int index, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const
{
    const std::vector<Loop> loops = loopsOf(*this);
    if (index < 0 || index >= static_cast<int>(loops.size()))
        return eInvalidIndex;
    const Loop& loop = loops[index];
    if (!(loop.flags & kPolyline))
        return eNotApplicable;
    for (size_t i = 0; i < loop.vertices.size(); ++i)
    {
        vertices.append(loop.vertices[i]);
        bulges.append(loop.bulges[i]);
    }
    return eOk;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const
{
    // The box is gathered in object coordinates, then its corners go to the world.
    const OdGeVector3d n = normal();
    const double z = elevation();
    OdGeExtents3d local;
    const auto add = [&](const OdGePoint2d& p) { local.addPoint(OdGePoint3d(p.x, p.y, z)); };
    for (const Loop& loop : loopsOf(*this))
    {
        if (loop.flags & kPolyline)
        {
            // The outline takes every vertex at once: one at a time rewrites them all each time.
            std::vector<OdDbPolyline::Vertex> outlineVertices(loop.vertices.size());
            for (size_t i = 0; i < loop.vertices.size(); ++i)
            {
                outlineVertices[i].point = loop.vertices[i];
                outlineVertices[i].bulge = loop.bulges[i];
            }
            OdDbPolylinePtr outline = OdDbPolylinePtr(new OdDbPolyline, kOdRxObjAttach);
            outline->setVertices(outlineVertices);
            outline->setClosed(loop.closed);
            outline->setElevation(z);
            OdGeExtents3d box;
            if (outline->getGeomExtents(box) == eOk)
                local.addExt(box);
            continue;
        }
        for (const Edge& edge : loop.edges)
        {
            if (edge.points.empty())
                continue;
            const OdGePoint3d c(edge.points[0].x, edge.points[0].y, z);
            double t0 = 0.0;
            double t1 = 0.0;
            switch (edge.type)
            {
            case 2:
                hatchSweepOf(edge, t0, t1);
                addArcExtents(local, c, OdGeVector3d(edge.radius, 0, 0),
                              OdGeVector3d(0, edge.radius, 0), t0, t1);
                break;
            case 3:
                if (edge.points.size() > 1)
                {
                    const OdGeVector3d major(edge.points[1].x, edge.points[1].y, 0.0);
                    const OdGeVector3d minor =
                        OdGeVector3d::kZAxis.crossProduct(major) * edge.radius;
                    hatchSweepOf(edge, t0, t1);
                    addArcExtents(local, c, major, minor, t0, t1);
                }
                break;
            default:
                for (const OdGePoint2d& p : edge.points)
                    add(p);
                break;
            }
        }
    }
    extents = OdGeExtents3d();
    if (!local.isValidExtents())
        return eInvalidExtents;
    extents = local;
    if (n != OdGeVector3d::kZAxis)
        extents.transformBy(OdGeMatrix3d::planeToWorld(n));
    return eOk;
}

// A solid hatch fills its loops, a gradient hatch shades them with its gradient; a pattern hatch draws its pattern
// lines (its own, else those of the pattern file) clipped to them, its loops only
// when it has no pattern lines to draw.
bool OdDbHatch::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const std::vector<Loop2d> loops = flatLoops(loopsOf(*this));
    if (loops.empty())
        return true;
    const double z = elevation();
    const auto toPoint = [z](const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, z); };
    OdGiWorldGeometry& geometry = pWd->geometry();
    geometry.pushModelTransform(normal());
    const OdDbDxfItem* gradient = findField(kHatchMarker, 450);
    std::vector<Segment2d> segments;
    OdHatchPattern pattern = patternOf(*this);
    if (pattern.empty() && !isSolidFill())
        pattern = patternFromFile(*this);
    // The application may refuse a pattern it cannot draw; the loops are drawn instead.
    if (!pattern.empty())
        if (CTqDbExtension* hook = GetTqDbExtension();
            hook != nullptr && !hook->CheckPattern(&pattern, 1.0))
            pattern.clear();
    const bool filled = isSolidFill() || (gradient != nullptr && gradient->integer() != 0);
    if (filled || pattern.empty() || !clipPatternLines(loops, pattern, segments))
    {
        std::vector<OdInt32> counts;
        std::vector<OdGePoint3d> points;
        for (const Loop2d& loop : loops)
        {
            counts.push_back(OdInt32(loop.size()));
            for (const OdGePoint2d& p : loop)
                points.push_back(toPoint(p));
        }
        const auto draw = [&](OdGiWorldGeometry& g)
        { g.polypolygon(OdUInt32(counts.size()), counts.data(), points.data()); };
        OdGiGradientFill gradientFill;
        const bool shaded = filled && hatchGradient(*this, gradientFill);
        if (shaded)
            pWd->subEntityTraits().setGradientFill(&gradientFill);
        if (filled)
            oddbgi::drawFilled(pWd, draw);
        else
            draw(geometry);
        if (shaded)
            pWd->subEntityTraits().setGradientFill(nullptr);
    }
    for (const Segment2d& segment : segments)
    {
        const OdGePoint3d ends[2] = {toPoint(segment.first), toPoint(segment.second)};
        geometry.polyline(segment.first == segment.second ? 1 : 2, ends, nullptr, -1);
    }
    geometry.popModelTransform();
    return true;
}

// The hatch follows any matrix that keeps shapes; its pattern lines move with it, so the
// pattern stays where it lies on the hatch. Associative links (the source handles) stay.
OdResult OdDbHatch::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    // A pattern taken from the pattern file lies on the plane's origin, wherever the hatch
    // goes: the hatch keeps those lines as its own, so that they go with it.
    if (!isSolidFill() && patternOf(*this).empty())
    {
        const OdHatchPattern fromFile = patternFromFile(*this);
        if (!fromFile.empty())
            keepPatternLines(*this, fromFile);
    }
    const PlaneMap map(xform, normal(), elevation(), scale);
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kHatchMarker, begin, end))
        return eOk;
    OdDbDxfItems moved = HatchItemsMover(items(), map).take(begin, end);
    assertWriteEnabled();
    itemsForUpdate().swap(moved);
    return eOk;
}
