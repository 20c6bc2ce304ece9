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
