#include <OdDb/OdDbHatch.h>

#include <OdDb/OdDbPolyline.h>

#include "GeoEntityUtil.h"

#include <vector>

ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, L"HATCH")

using namespace oddbgeo;

namespace
{
const OdChar* const kMarker = OdDbHatch::kMarker;
const OdDbFieldDef kElevation{kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kNormal{kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kPattern{kMarker, 2, L"SOLID"};
const OdDbFieldDef kSolid{kMarker, 70, 1};
const OdDbFieldDef kAssociative{kMarker, 71, 0};
const OdDbFieldDef kLoopCount{kMarker, 91, 0};
const OdDbFieldTable s_fields(kMarker,
                              {kElevation, kNormal, kPattern, kSolid, kAssociative, kLoopCount});

struct Edge
{
    int type = 0;
    std::vector<OdGePoint2d> points; // 10 then 11 items, in order
    double radius = 0.0;             // 40
    double start = 0.0;              // 50, degrees
    double end = 0.0;                // 51, degrees
    bool ccw = true;                 // 73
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
    if (!hatch.sectionRange(kMarker, begin, end))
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
            break;
        case 40:
            if (edge.type != 4)
                edge.radius = item.real();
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
void sweepOf(const Edge& edge, double& t0, double& t1)
{
    t0 = toRadians(edge.ccw ? edge.start : -edge.end);
    t1 = toRadians(edge.ccw ? edge.end : -edge.start);
    t1 = t0 + normalizedAngle(t1 - t0);
    if (t1 <= t0)
        t1 += kTwoPi;
}

} // namespace

OdDbHatch::OdDbHatch()
{
    appendSubclassMarker(kMarker);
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
    return fieldPoint(kElevation).z;
}

OdGeVector3d OdDbHatch::normal() const
{
    return safeNormal(fieldVector(kNormal));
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
            OdDbPolylinePtr outline = OdDbPolylinePtr(new OdDbPolyline, kOdRxObjAttach);
            for (size_t i = 0; i < loop.vertices.size(); ++i)
                outline->addVertexAt(static_cast<unsigned int>(i), loop.vertices[i],
                                     loop.bulges[i]);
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
                sweepOf(edge, t0, t1);
                addArcExtents(local, c, OdGeVector3d(edge.radius, 0, 0),
                              OdGeVector3d(0, edge.radius, 0), t0, t1);
                break;
            case 3:
                if (edge.points.size() > 1)
                {
                    const OdGeVector3d major(edge.points[1].x, edge.points[1].y, 0.0);
                    const OdGeVector3d minor =
                        OdGeVector3d::kZAxis.crossProduct(major) * edge.radius;
                    sweepOf(edge, t0, t1);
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
