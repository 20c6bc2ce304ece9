/*
 * Finds the world box of drawables by letting them draw into a geometry that paints nothing and
 * adds the points it receives to an extents. Each draw call resets traits and transforms and then
 * runs the drawable's attribute and draw steps; nested drawables come back through
 * ExtentsGeometry::draw and land in the same box. That box keeps growing over successive draws
 * until resetExtents empties it. The functions at the end describe circles and arcs by two axis
 * vectors and work out the box of an elliptic arc from such axes.
 */
#include <OdGi/OdGiFastExtCalc.h>

#include <OdGe/OdGeEllipArc3d.h>
#include <OdGi/OdGiContext.h>
#include <OdGi/OdGiDrawable.h>
#include <OdGi/OdGiEllipticGeometry.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdRoot/OdStaticRxObject.h>

#include "SyntheticText.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace
{
constexpr double kGiFastExtCalcTwoPi = 6.283185307179586;

// Geometry that adds world points of everything drawn to a box.
class ExtentsGeometry : public odgi::EllipticWorldGeometry<ExtentsGeometry>
{
public:
    OdGeExtents3d extents;
    // Set by the OdGiFastExtCalc constructor; draw() casts it to ExtentsDraw, so it must point to
    // one.
    OdGiCommonDraw* pDraw = nullptr;

    // Uses the innermost transform, so the stack must hold at least one entry.
    void add(const OdGePoint3d& modelPoint) { extents.addPoint(m_transforms.back() * modelPoint); }

    void elliptic(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v,
                  double start, double sweep)
    {
        odgi::addEllipticExtents(extents, m_transforms.back(), center, u, v, start, sweep);
    }

    // Back to the identity alone, for the next drawable.
    void resetTransforms() { m_transforms.assign(1, OdGeMatrix3d::kIdentity); }

    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle,
                     OdGiArcType arcType) override
    {
        EllipticWorldGeometry::circularArc(center, radius, normal, startVector, sweepAngle,
                                           arcType);
        // A sector is a pie slice that reaches its centre. For a narrow slice, say 0 to 10
        // degrees, the centre lies well outside the box of the arc itself.
        if (arcType == kOdGiArcSector)
            add(center);
    }

    void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d*,
                  OdGsMarker) override
    {
        for (OdInt32 i = 0; i < numVertices; ++i)
            add(vertexList[i]);
    }

    void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override
    {
        // The closing edge runs between two points already added, so it cannot enlarge the box.
        polyline(numVertices, vertexList, nullptr, -1);
    }

    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                  OdGiArcType arcType) override
    {
        EllipticWorldGeometry::ellipArc(arc, endPointOverrides, arcType);
        // When given, the array must hold two points. They are added on top of the computed arc,
        // whose own ends may differ from them.
        if (endPointOverrides != nullptr)
        {
            add(endPointOverrides[0]);
            add(endPointOverrides[1]);
        }
        if (arcType == kOdGiArcSector)
            add(arc.center());
    }

    // Text reaches as far as its box.
    void drawText(const OdGePoint3d& position, const OdGeVector3d& normal,
                  const OdGeVector3d& direction, const odgi::SyntheticTextBox& box,
                  const OdChar*, int, const OdGiTextStyle*)
    {
        OdGePoint3d corners[4];
        // Text without characters has no corners and leaves the box as it was.
        if (odgi::syntheticTextCorners(position, normal, direction, box, corners))
            polyline(4, corners, nullptr, -1);
    }

    // No extents: infinite.
    void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ray(const OdGePoint3d&, const OdGePoint3d&) override {}

    void image(const OdGiRasterImage*, const OdGePoint3d& origin, const OdGeVector3d& u,
               const OdGeVector3d& v) override
    {
        add(origin);
        add(origin + u);
        add(origin + v);
        add(origin + u + v);
    }

    void draw(const OdGiDrawable* pDrawable) override;
};

class ExtentsDraw : public OdGiWorldDraw
{
public:
    // Mutable because the const accessors below hand out non-const access to it.
    mutable OdStaticRxObject<ExtentsGeometry> geom;
    mutable OdStaticRxObject<OdGiSubEntityTraits> traits;
    OdGiContext* pContext = nullptr;

    OdGiGeometry* rawGeometry() const override { return &geom; }
    OdGiSubEntityTraits& subEntityTraits() const override { return traits; }
    OdGiContext* context() const override { return pContext; }
    // Lets a drawable see that it is being drawn for its extents.
    OdGiRegenType regenType() const override { return kOdGiForExtents; }
    bool regenAbort() const override { return false; }
    bool isDragging() const override { return false; }
    OdGiWorldGeometry& geometry() const override { return geom; }

    void drawDrawable(const OdGiDrawable* pDrawable)
    {
        if (pDrawable == nullptr)
            return;
        // Attributes come first, so that the drawing starts with the drawable's own traits in
        // place.
        pDrawable->subSetAttributes(&traits);
        pDrawable->subWorldDraw(this);
    }
};

void ExtentsGeometry::draw(const OdGiDrawable* pDrawable)
{
    // Attributes do not change extents, so the nested drawable may keep its own.
    static_cast<ExtentsDraw*>(pDraw)->drawDrawable(pDrawable);
}
} // namespace

class OdGiFastExtCalc::Accumulator : public OdStaticRxObject<ExtentsDraw>
{
};

OdGiFastExtCalc::OdGiFastExtCalc() : m_pImpl(std::make_unique<Accumulator>())
{
    // Needed before the first draw, as nested drawables are reached through this pointer.
    m_pImpl->geom.pDraw = m_pImpl.get();
}

// Defined here because the unique_ptr can delete an Accumulator only where its type is complete.
OdGiFastExtCalc::~OdGiFastExtCalc() = default;

void OdGiFastExtCalc::setContext(OdGiContext* pContext)
{
    m_pImpl->pContext = pContext;
}

OdGiContext* OdGiFastExtCalc::context() const
{
    return m_pImpl->pContext;
}

void OdGiFastExtCalc::draw(const OdGiDrawable* pDrawable)
{
    // Traits and transforms start fresh, so nothing a former drawable left behind shifts this one.
    // The extents are deliberately not reset: drawing two drawables gives the box around both.
    m_pImpl->traits.resetTraits();
    m_pImpl->geom.resetTransforms();
    m_pImpl->drawDrawable(pDrawable);
}

void OdGiFastExtCalc::getExtents(OdGeExtents3d& extents) const
{
    // With nothing drawn since the last reset this is a default box, which is not valid extents.
    extents = m_pImpl->geom.extents;
}

void OdGiFastExtCalc::resetExtents()
{
    m_pImpl->geom.extents = OdGeExtents3d();
}

void odgi::addEllipticExtents(OdGeExtents3d& extents, const OdGeMatrix3d& toWorld,
                              const OdGePoint3d& center, const OdGeVector3d& u,
                              const OdGeVector3d& v, double start, double sweep)
{
    // A coordinate a cos t + b sin t turns back where (cos t, sin t) runs along
    // +-(a, b): those points come from the axes alone, and whether they lie inside
    // the sweep from the sides of its two ends, so that only the ends need an angle.
    const OdGePoint3d c = toWorld * center;
    const OdGeVector3d wu = toWorld * u;
    const OdGeVector3d wv = toWorld * v;
    const auto length = [](double a, double b)
    {
        // The plain root is tried first; for values such as 1e200 the squares overflow to
        // infinity, and hypot then gives the finite length.
        const double r = std::sqrt(a * a + b * b);
        return std::isfinite(r) ? r : std::hypot(a, b);
    };
    // The box does not depend on the direction of travel, so a negative sweep is turned round:
    // start 1 with sweep -0.5 becomes start 0.5 with sweep 0.5.
    if (sweep < 0.0)
    {
        start += sweep;
        sweep = -sweep;
    }
    if (sweep >= kGiFastExtCalcTwoPi)
    {
        OdGePoint3d low = c;
        OdGePoint3d high = c;
        for (unsigned axis = 0; axis < 3; ++axis)
        {
            // Largest swing of a cos t + b sin t. Axis components 3 and 4 give 5, so the full
            // ellipse reaches 5 to either side of the centre on this axis.
            const double r = length(wu[axis], wv[axis]);
            low[axis] -= r;
            high[axis] += r;
        }
        extents.addPoint(low);
        extents.addPoint(high);
        return;
    }
    const double cs = std::cos(start);
    const double ss = std::sin(start);
    const double ce = std::cos(start + sweep);
    const double se = std::sin(start + sweep);
    extents.addPoint(c + wu * cs + wv * ss);
    extents.addPoint(c + wu * ce + wv * se);
    // A zero sweep is a single point, which has just been added.
    if (!(sweep > 0.0))
        return;
    // s + e points into the shorter of the two arcs the ends cut the turn into.
    const double midX = cs + ce;
    const double midY = ss + se;
    const bool wide = sweep > kGiFastExtCalcTwoPi / 2.0;
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        const double a = wu[axis];
        const double b = wv[axis];
        // The ellipse does not move along this axis, and r would be a zero divisor.
        if (a == 0.0 && b == 0.0)
            continue;
        const double r = length(a, b);
        for (const double side : {1.0, -1.0})
        {
            // Unit direction of a turning point: side 1 gives the greatest coordinate on this
            // axis, side -1 the least.
            const double px = side * a / r;
            const double py = side * b / r;
            const double fromStart = cs * py - ss * px; // sin of the angle from the start
            const double toEnd = px * se - py * ce;     // sin of the angle to the end
            const double along = px * midX + py * midY;
            // Up to half a turn, the point must lie between the ends. Beyond that, it is easier to
            // rule out the gap between them. For unit axes in X and Y and a sweep from 0 to 90
            // degrees, (1, 0) gives sines 0 and 1 and is kept, while (-1, 0) gives 0 and -1 and is
            // dropped. The sign of along tells the near side from the far side when both sines are
            // close to zero.
            const bool inside = wide ? !(fromStart < 0.0 && toEnd < 0.0 && along > 0.0)
                                     : fromStart >= 0.0 && toEnd >= 0.0 && along >= 0.0;
            if (inside)
                extents.addPoint(c + wu * px + wv * py);
        }
    }
}

// The results fit addEllipticExtents: centre + u cos t + v sin t runs round the circle.
void odgi::circleAxes(const OdGeVector3d& normal, double radius, OdGeVector3d& u,
                      OdGeVector3d& v)
{
    // Most circles lie in the world's plane, whose axes are the world's own: the same
    // axes the plane's matrix gives, without building it for each circle.
    if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0)
    {
        u = OdGeVector3d::kXAxis * radius;
        v = OdGeVector3d::kYAxis * radius;
        return;
    }
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
    u = (toWorld * OdGeVector3d::kXAxis) * radius;
    v = (toWorld * OdGeVector3d::kYAxis) * radius;
}

void odgi::circularArcAxes(const OdGeVector3d& normal, const OdGeVector3d& startVector,
                           double radius, OdGeVector3d& u, OdGeVector3d& v)
{
    const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
    // Drops the part of the start vector along the normal, so the arc stays in its plane. With
    // normal Z, start vector (1, 0, 5) and radius 2, u becomes (2, 0, 0) and v (0, 2, 0).
    OdGeVector3d along = startVector - n * startVector.dotProduct(n);
    if (along.isZeroLength())
        along = OdGeMatrix3d::planeToWorld(n) * OdGeVector3d::kXAxis;
    along = along.normal();
    u = along * radius;
    // This order of the cross product makes angles grow counterclockwise about the normal.
    v = n.crossProduct(along) * radius;
}
