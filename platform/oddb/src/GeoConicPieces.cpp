#include "GeoConicPieces.h"

#include "GeoEntityUtil.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbPolyline.h>
#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdGe/OdGeLinearEnt3d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace oddbgeo
{

namespace
{

// Parameter slack at the ends of a bounded piece.
constexpr double kConicParamSlack = 1e-9;
// Samples per full turn when a root of a conic's function is looked for.
constexpr int kConicSamples = 1440;
constexpr int kConicBisections = 100;

bool conicIsFullTurn(const ConicPiece& piece)
{
    return !piece.straight && piece.high - piece.low >= kTwoPi - 1e-12;
}

// Where a scan of the piece's parameter from its low end stops: one turn of a full one.
double conicScanHigh(const ConicPiece& piece)
{
    return conicIsFullTurn(piece) ? piece.low + kTwoPi : piece.high;
}

bool conicPieceFromCurve(const OdGeCurve3d& curve, ConicPiece& piece)
{
    if (const auto* line = dynamic_cast<const OdGeLinearEnt3d*>(&curve))
    {
        piece.straight = true;
        piece.origin = line->evalPoint(0.0);
        piece.u = line->evalPoint(1.0) - piece.origin;
        piece.low = 0.0;
        piece.high = 1.0;
        piece.lowBounded = curve.type() != OdGe::kLine3d;
        piece.highBounded = curve.type() == OdGe::kLineSeg3d;
        return !piece.u.isZeroLength();
    }
    if (const auto* arc = dynamic_cast<const OdGeCircArc3d*>(&curve))
    {
        const OdGeVector3d ref = arc->refVec().normal();
        piece.straight = false;
        piece.origin = arc->center();
        piece.u = ref * arc->radius();
        piece.v = arc->normal().normal().crossProduct(ref) * arc->radius();
        piece.low = arc->startAng();
        piece.high = arc->endAng();
        return arc->radius() > 0.0;
    }
    if (const auto* ellipse = dynamic_cast<const OdGeEllipArc3d*>(&curve))
    {
        piece.straight = false;
        piece.origin = ellipse->center();
        piece.u = ellipse->majorAxis().normal() * ellipse->majorRadius();
        piece.v = ellipse->minorAxis().normal() * ellipse->minorRadius();
        piece.low = ellipse->startAng();
        piece.high = ellipse->endAng();
        if (piece.high <= piece.low)
            piece.high += kTwoPi;
        return ellipse->majorRadius() > 0.0 && ellipse->minorRadius() > 0.0;
    }
    return false;
}

void conicAddUnique(OdGePoint3dArray& points, const OdGePoint3d& point)
{
    for (const OdGePoint3d& listed : points)
        if (listed.isEqualTo(point, OdGeTol(1e-9)))
            return;
    points.append(point);
}

// The roots of f over [low, high]: sign changes of the samples, narrowed by halving,
// kept when f is near zero there (a jump of f is no root).
std::vector<double> conicRoots(const std::function<double(double)>& f,
                               const std::function<double(double)>& scale, double low,
                               double high)
{
    std::vector<double> roots;
    const int samples = std::max(16, int(std::ceil(kConicSamples * (high - low) / kTwoPi)));
    double a = low;
    double fa = f(a);
    if (std::fabs(fa) <= 1e-12 * scale(a))
        roots.push_back(a);
    for (int i = 1; i <= samples; ++i)
    {
        const double b = low + (high - low) * i / samples;
        const double fb = f(b);
        if (std::fabs(fb) <= 1e-12 * scale(b))
        {
            roots.push_back(b);
        }
        else if (fa * fb < 0.0 && std::fabs(fa) > 1e-12 * scale(a))
        {
            double lo = a;
            double hi = b;
            double flo = fa;
            for (int k = 0; k < kConicBisections; ++k)
            {
                const double mid = 0.5 * (lo + hi);
                const double fmid = f(mid);
                if ((fmid < 0.0) == (flo < 0.0))
                {
                    lo = mid;
                    flo = fmid;
                }
                else
                    hi = mid;
            }
            const double root = 0.5 * (lo + hi);
            if (std::fabs(f(root)) <= 1e-7 * scale(root))
                roots.push_back(root);
        }
        a = b;
        fa = fb;
    }
    return roots;
}

// A piece seen in a plane: coordinates along the plane's two axes.
struct ConicFlat
{
    bool straight = true;
    double ox = 0.0, oy = 0.0, ux = 0.0, uy = 0.0, vx = 0.0, vy = 0.0;

    void at(double t, double& x, double& y) const
    {
        if (straight)
        {
            x = ox + ux * t;
            y = oy + uy * t;
            return;
        }
        x = ox + ux * std::cos(t) + vx * std::sin(t);
        y = oy + uy * std::cos(t) + vy * std::sin(t);
    }
};

ConicFlat conicFlatten(const ConicPiece& piece, const OdGePoint3d& origin, const OdGeVector3d& e1,
                       const OdGeVector3d& e2)
{
    ConicFlat flat;
    flat.straight = piece.straight;
    const OdGeVector3d o = piece.origin - origin;
    flat.ox = o.dotProduct(e1);
    flat.oy = o.dotProduct(e2);
    flat.ux = piece.u.dotProduct(e1);
    flat.uy = piece.u.dotProduct(e2);
    flat.vx = piece.v.dotProduct(e1);
    flat.vy = piece.v.dotProduct(e2);
    return flat;
}

double conicCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// The parameter of a conic at a point of its plane; false for a conic seen edge-on.
bool conicFlatParam(const ConicFlat& conic, double x, double y, double& t, double* residual)
{
    const double det = conicCross(conic.ux, conic.uy, conic.vx, conic.vy);
    const double size = std::hypot(conic.ux, conic.uy) * std::hypot(conic.vx, conic.vy);
    if (std::fabs(det) <= 1e-12 * size || size == 0.0)
        return false;
    const double dx = x - conic.ox;
    const double dy = y - conic.oy;
    const double alpha = (conic.vy * dx - conic.vx * dy) / det;
    const double beta = (-conic.uy * dx + conic.ux * dy) / det;
    t = std::atan2(beta, alpha);
    if (residual != nullptr)
        *residual = alpha * alpha + beta * beta - 1.0;
    return true;
}

// Parameter pairs where two flat pieces meet (pieces taken unbounded).
std::vector<std::pair<double, double>> conicMeetFlat(const ConicFlat& a, const ConicPiece& pieceA,
                                                     const ConicFlat& b)
{
    std::vector<std::pair<double, double>> found;
    if (a.straight && b.straight)
    {
        const double det = conicCross(a.ux, a.uy, b.ux, b.uy);
        if (std::fabs(det) <= 1e-12 * std::hypot(a.ux, a.uy) * std::hypot(b.ux, b.uy))
            return found;
        const double dx = b.ox - a.ox;
        const double dy = b.oy - a.oy;
        found.emplace_back(conicCross(dx, dy, b.ux, b.uy) / det, conicCross(dx, dy, a.ux, a.uy) / det);
        return found;
    }
    if (!a.straight && !b.straight)
    {
        double probe = 0.0;
        if (!conicFlatParam(b, b.ox + b.ux, b.oy + b.uy, probe, nullptr))
            return found;
        const auto f = [&](double t)
        {
            double x = 0.0;
            double y = 0.0;
            a.at(t, x, y);
            double tb = 0.0;
            double residual = 0.0;
            conicFlatParam(b, x, y, tb, &residual);
            return residual;
        };
        for (double t : conicRoots(
                 f, [](double) { return 1.0; }, pieceA.low, conicScanHigh(pieceA)))
        {
            double x = 0.0;
            double y = 0.0;
            a.at(t, x, y);
            double tb = 0.0;
            conicFlatParam(b, x, y, tb, nullptr);
            found.emplace_back(t, tb);
        }
        return found;
    }
    // A straight piece and a conic: the conic's points on the line solve
    // k + p cos t + q sin t = 0.
    const bool lineFirst = a.straight;
    const ConicFlat& line = lineFirst ? a : b;
    const ConicFlat& conic = lineFirst ? b : a;
    const double nx = -line.uy;
    const double ny = line.ux;
    const double k = nx * (conic.ox - line.ox) + ny * (conic.oy - line.oy);
    const double p = nx * conic.ux + ny * conic.uy;
    const double q = nx * conic.vx + ny * conic.vy;
    const double r = std::hypot(p, q);
    if (r <= 1e-300 || std::fabs(k) > r * (1.0 + 1e-12))
        return found;
    const double phi = std::atan2(q, p);
    const double delta = std::acos(std::clamp(-k / r, -1.0, 1.0));
    std::vector<double> ts{phi + delta};
    if (delta > 1e-12)
        ts.push_back(phi - delta);
    const double lineLength2 = line.ux * line.ux + line.uy * line.uy;
    for (double t : ts)
    {
        double x = 0.0;
        double y = 0.0;
        conic.at(t, x, y);
        const double s = ((x - line.ox) * line.ux + (y - line.oy) * line.uy) / lineLength2;
        if (lineFirst)
            found.emplace_back(s, t);
        else
            found.emplace_back(t, s);
    }
    return found;
}

// Axes of a plane with the given normal.
void conicPlaneAxes(const OdGeVector3d& normal, OdGeVector3d& e1, OdGeVector3d& e2)
{
    const OdGeVector3d n = normal.normal();
    e1 = ocsXAxis(n).normal();
    e2 = n.crossProduct(e1).normal();
}

bool conicPiecesOfEntity(const OdDbEntity* entity, bool extend, std::vector<ConicPiece>& pieces);

} // namespace

OdGePoint3d ConicPiece::at(double t) const
{
    if (straight)
        return origin + u * t;
    return origin + u * std::cos(t) + v * std::sin(t);
}

OdGeVector3d ConicPiece::derivAt(double t) const
{
    if (straight)
        return u;
    return v * std::cos(t) - u * std::sin(t);
}

bool ConicPiece::contains(double t) const
{
    if (straight)
        return (!lowBounded || t >= low - kConicParamSlack) &&
               (!highBounded || t <= high + kConicParamSlack);
    if (conicIsFullTurn(*this))
        return true;
    double d = std::fmod(t - low, kTwoPi);
    if (d < 0.0)
        d += kTwoPi;
    return d <= high - low + kConicParamSlack || d >= kTwoPi - kConicParamSlack;
}

double ConicPiece::paramOf(const OdGePoint3d& point) const
{
    const OdGeVector3d d = point - origin;
    if (straight)
        return d.dotProduct(u) / u.dotProduct(u);
    return std::atan2(d.dotProduct(v) / v.dotProduct(v), d.dotProduct(u) / u.dotProduct(u));
}

namespace
{
bool conicPiecesOfEntity(const OdDbEntity* entity, bool extend, std::vector<ConicPiece>& pieces)
{
    if (const auto* old = dynamic_cast<const OdDb2dPolyline*>(entity))
        return conicPiecesOfEntity(old->toLightweight().get(), extend, pieces);
    if (const auto* polyline = dynamic_cast<const OdDbPolyline*>(entity))
    {
        std::vector<std::unique_ptr<OdGeCurve3d>> segments;
        polyline->getSegments(segments);
        for (const auto& segment : segments)
        {
            ConicPiece piece;
            if (segment && conicPieceFromCurve(*segment, piece))
                pieces.push_back(piece);
        }
        return true;
    }
    if (const auto* spatial = dynamic_cast<const OdDb3dPolyline*>(entity))
    {
        std::vector<OdGePoint3d> points = spatial->points();
        if (spatial->isClosed() && points.size() > 2)
            points.push_back(points.front());
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
        {
            ConicPiece piece;
            piece.origin = points[i];
            piece.u = points[i + 1] - points[i];
            if (!piece.u.isZeroLength())
                pieces.push_back(piece);
        }
        return true;
    }
    std::unique_ptr<OdGeCurve3d> curve(geConvertToGeObject(entity, extend));
    ConicPiece piece;
    if (!curve || !conicPieceFromCurve(*curve, piece))
        return false;
    pieces.push_back(piece);
    return true;
}
} // namespace

bool conicPiecesOf(const OdDbEntity* entity, bool extend, std::vector<ConicPiece>& pieces)
{
    return entity != nullptr && conicPiecesOfEntity(entity, extend, pieces);
}

namespace
{
// Walks the entity's pieces seen from lastPoint: onStraight(piece) takes the straight
// ones; on a curved one, conditionOf(piece) gives a function of the parameter that is
// zero where the wanted condition holds, and its roots are added where keep accepts
// the point.
template <class OnStraight, class ConditionOf, class Keep>
void addConditionPoints(const OdDbEntity* entity, const OdGePoint3d& lastPoint,
                        OnStraight onStraight, ConditionOf conditionOf, Keep keep,
                        OdGePoint3dArray& points)
{
    std::vector<ConicPiece> pieces;
    if (!conicPiecesOf(entity, false, pieces))
        return;
    for (const ConicPiece& piece : pieces)
    {
        if (piece.straight)
        {
            onStraight(piece);
            continue;
        }
        const auto scale = [&](double t)
        { return (piece.at(t) - lastPoint).length() * piece.derivAt(t).length() + 1e-300; };
        for (double t : conicRoots(conditionOf(piece), scale, piece.low, conicScanHigh(piece)))
        {
            const OdGePoint3d point = piece.at(t);
            if (keep(point))
                conicAddUnique(points, point);
        }
    }
}
} // namespace

void conicPerpendicularPoints(const OdDbEntity* entity, const OdGePoint3d& lastPoint,
                              OdGePoint3dArray& points)
{
    addConditionPoints(
        entity, lastPoint,
        [&](const ConicPiece& line)
        {
            const double t = line.paramOf(lastPoint);
            if (line.contains(t))
                conicAddUnique(points, line.at(t));
        },
        [&](const ConicPiece& piece)
        {
            return [&piece, &lastPoint](double t)
            { return (piece.at(t) - lastPoint).dotProduct(piece.derivAt(t)); };
        },
        [](const OdGePoint3d&) { return true; }, points);
}

void conicTangentPoints(const OdDbEntity* entity, const OdGePoint3d& lastPoint,
                        OdGePoint3dArray& points)
{
    addConditionPoints(
        entity, lastPoint, [](const ConicPiece&) {},
        [&](const ConicPiece& piece)
        {
            const OdGeVector3d normal = piece.u.crossProduct(piece.v).normal();
            return [&piece, &lastPoint, normal](double t)
            { return (piece.at(t) - lastPoint).crossProduct(piece.derivAt(t)).dotProduct(normal); };
        },
        // A point on the curve touches it everywhere it could: no tangent from there.
        [&](const OdGePoint3d& point) { return !point.isEqualTo(lastPoint, OdGeTol(1e-9)); },
        points);
}

namespace
{
// The pieces of both entities, each extended as the intersection type asks; false
// when either is not made of lines and conics.
bool conicPiecesOfBoth(const OdDbEntity* pThis, const OdDbEntity* pOther, OdDb::Intersect intType,
                       std::vector<ConicPiece>& mine, std::vector<ConicPiece>& theirs)
{
    const bool extendThis = intType == OdDb::kExtendThis || intType == OdDb::kExtendBoth;
    const bool extendOther = intType == OdDb::kExtendArg || intType == OdDb::kExtendBoth;
    return conicPiecesOf(pThis, extendThis, mine) && conicPiecesOf(pOther, extendOther, theirs);
}
} // namespace

OdResult intersectProjected(const OdDbEntity* pThis, const OdDbEntity* pOther,
                            OdDb::Intersect intType, const OdGePlane& plane,
                            OdGePoint3dArray& points)
{
    if (pOther == nullptr || plane.normal().isZeroLength())
        return eInvalidInput;
    std::vector<ConicPiece> mine;
    std::vector<ConicPiece> theirs;
    if (!conicPiecesOfBoth(pThis, pOther, intType, mine, theirs))
        return eNotImplementedYet;
    OdGeVector3d e1;
    OdGeVector3d e2;
    conicPlaneAxes(plane.normal(), e1, e2);
    const OdGePoint3d origin = plane.pointOnPlane();
    for (const ConicPiece& a : mine)
    {
        const ConicFlat flatA = conicFlatten(a, origin, e1, e2);
        for (const ConicPiece& b : theirs)
        {
            const ConicFlat flatB = conicFlatten(b, origin, e1, e2);
            for (const auto& [ta, tb] : conicMeetFlat(flatA, a, flatB))
                if (a.contains(ta) && b.contains(tb))
                    conicAddUnique(points, a.at(ta));
        }
    }
    return eOk;
}

OdResult intersectConicPieces(const OdDbEntity* pThis, const OdDbEntity* pOther,
                              OdDb::Intersect intType, OdGePoint3dArray& points)
{
    if (pOther == nullptr)
        return eInvalidInput;
    std::vector<ConicPiece> mine;
    std::vector<ConicPiece> theirs;
    if (!conicPiecesOfBoth(pThis, pOther, intType, mine, theirs))
        return eNotImplementedYet;
    for (const ConicPiece& a : mine)
        for (const ConicPiece& b : theirs)
        {
            // The pieces are compared in the plane of a conic among them (or the plane
            // both straight pieces span); only points where both lie are kept.
            OdGeVector3d normal = !a.straight   ? a.u.crossProduct(a.v)
                                  : !b.straight ? b.u.crossProduct(b.v)
                                                : a.u.crossProduct(b.u);
            if (normal.isZeroLength())
                continue;
            OdGeVector3d e1;
            OdGeVector3d e2;
            conicPlaneAxes(normal, e1, e2);
            const OdGePoint3d origin = !a.straight ? a.origin : b.origin;
            const ConicFlat flatA = conicFlatten(a, origin, e1, e2);
            const ConicFlat flatB = conicFlatten(b, origin, e1, e2);
            for (const auto& [ta, tb] : conicMeetFlat(flatA, a, flatB))
            {
                if (!a.contains(ta) || !b.contains(tb))
                    continue;
                const OdGePoint3d pa = a.at(ta);
                const OdGePoint3d pb = b.at(tb);
                const double size = 1.0 + a.u.length() + b.u.length();
                if (pa.distanceTo(pb) <= 1e-8 * size)
                    conicAddUnique(points, pa);
            }
        }
    return eOk;
}

} // namespace oddbgeo
