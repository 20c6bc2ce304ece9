// A hatch follows every matrix that keeps shapes: its loops (polyline loops with bulges,
// line, arc, elliptic and spline edges), seed points, pattern lines, pattern angle and
// scale and gradient angle land where the matrix takes the old ones; other matrices are
// refused and change nothing.

#include <OdDb/OdDbHatch.h>
#include <OdGe/OdGeScale3d.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{

constexpr double kHxPi = std::numbers::pi;

class HatchTransform : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }
};

// The arbitrary-axis rule of the DXF format, written out here so the check does not
// lean on the library's own.
OdGePoint3d hxWorld(const OdGeVector3d& n, double x, double y, double z)
{
    const OdGeVector3d ax = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64
                                 ? OdGeVector3d::kYAxis.crossProduct(n)
                                 : OdGeVector3d::kZAxis.crossProduct(n))
                                .normal();
    const OdGeVector3d ay = n.crossProduct(ax).normal();
    return OdGePoint3d::kOrigin + ax * x + ay * y + n * z;
}

OdGeVector3d hxWorldVector(const OdGeVector3d& n, double x, double y)
{
    return hxWorld(n, x, y, 0.0).asVector();
}

// One of each part a hatch holds: a polyline loop with a bulge, an edge loop of a line, a
// counter-clockwise and a clockwise arc, an elliptic arc and a spline with fit points and
// tangents, a full-circle loop; then two pattern lines, a seed point and a gradient angle.
OdDbHatchPtr hxHatch(const OdGeVector3d& normal = OdGeVector3d::kZAxis, double elevation = 0.0)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    const OdDbDxfItem items[] = {{10, 0.0, 0.0, elevation},
                                 {210, normal},
                                 {2, L"ANSI31"},
                                 {70, 0},
                                 {71, 1},
                                 {91, 3},
                                 {92, 2 | 1},
                                 {72, 1},
                                 {73, 1},
                                 {93, 3},
                                 {10, OdGePoint2d(0, 0)},
                                 {10, OdGePoint2d(4, 0)},
                                 {42, 0.5},
                                 {10, OdGePoint2d(4, 3)},
                                 {97, 1},
                                 {330, L"2A"},
                                 {92, 1},
                                 {93, 5},
                                 {72, 1},
                                 {10, OdGePoint2d(10, 0)},
                                 {11, OdGePoint2d(14, 0)},
                                 {72, 2},
                                 {10, OdGePoint2d(14, 2)},
                                 {40, 2.0},
                                 {50, 270.0},
                                 {51, 450.0},
                                 {73, 1},
                                 {72, 2},
                                 {10, OdGePoint2d(12, 6)},
                                 {40, 2.0},
                                 {50, 0.0},
                                 {51, 90.0},
                                 {73, 0},
                                 {72, 3},
                                 {10, OdGePoint2d(10, 5)},
                                 {11, OdGePoint2d(0, 1)},
                                 {40, 0.5},
                                 {50, 0.0},
                                 {51, 180.0},
                                 {73, 1},
                                 {72, 4},
                                 {94, 3},
                                 {73, 0},
                                 {74, 0},
                                 {95, 8},
                                 {96, 4},
                                 {40, 0.0},
                                 {40, 0.0},
                                 {40, 0.0},
                                 {40, 0.0},
                                 {40, 1.0},
                                 {40, 1.0},
                                 {40, 1.0},
                                 {40, 1.0},
                                 {10, OdGePoint2d(10, 4)},
                                 {10, OdGePoint2d(9, 3)},
                                 {10, OdGePoint2d(9, 1)},
                                 {10, OdGePoint2d(10, 0)},
                                 {97, 2},
                                 {11, OdGePoint2d(10, 4)},
                                 {11, OdGePoint2d(10, 0)},
                                 {12, OdGePoint2d(-1, -1)},
                                 {13, OdGePoint2d(1, -1)},
                                 {97, 0},
                                 {92, 1},
                                 {93, 1},
                                 {72, 2},
                                 {10, OdGePoint2d(20, 20)},
                                 {40, 1.0},
                                 {50, 0.0},
                                 {51, 360.0},
                                 {73, 1},
                                 {97, 0},
                                 {75, 1},
                                 {76, 1},
                                 {52, 30.0},
                                 {41, 2.0},
                                 {77, 0},
                                 {78, 2},
                                 {53, 30.0},
                                 {43, 1.0},
                                 {44, 2.0},
                                 {45, -1.0},
                                 {46, 3.0},
                                 {79, 2},
                                 {49, 4.0},
                                 {49, -1.0},
                                 {53, 120.0},
                                 {43, 0.0},
                                 {44, 0.0},
                                 {45, 2.0},
                                 {46, 0.0},
                                 {79, 0},
                                 {47, 0.5},
                                 {98, 1},
                                 {10, OdGePoint2d(2, 1)},
                                 {450, 0},
                                 {451, 0},
                                 {460, 0.25},
                                 {461, 0.0},
                                 {452, 0},
                                 {462, 0.0},
                                 {453, 2},
                                 {463, 0.0},
                                 {470, L"LINEAR"}};
    OdDbDxfItems& all = hatch->itemsForUpdate();
    all.insert(all.end(), std::begin(items), std::end(items));
    return hatch;
}

// What a hatch shows, in world coordinates: points of its boundary in the order of travel
// (ends and middles of bulged segments and arc edges), spline points, seeds and pattern
// base points; directions (unit vectors) of tangents, pattern lines, pattern and gradient
// angles; the pattern offsets; lengths (radii, dashes, pattern scale).
struct Shown
{
    std::vector<OdGePoint3d> points;
    std::vector<OdGeVector3d> directions;
    std::vector<OdGeVector3d> offsets;
    std::vector<double> lengths;
};

const OdDbDxfItem* hxFind(const OdDbHatch& hatch, int code, int occurrence = 0)
{
    return hatch.findField(OdDbHatch::kMarker, code, occurrence);
}

Shown hxShown(const OdDbHatch& hatch)
{
    Shown shown;
    const OdGeVector3d n = hatch.normal();
    const double z = hatch.elevation();
    const auto at = [&](double x, double y) { shown.points.push_back(hxWorld(n, x, y, z)); };
    const auto toward = [&](double degrees)
    {
        const double a = degrees * kHxPi / 180.0;
        shown.directions.push_back(hxWorldVector(n, std::cos(a), std::sin(a)).normal());
    };
    size_t begin = 0;
    size_t end = 0;
    EXPECT_TRUE(hatch.sectionRange(OdDbHatch::kMarker, begin, end));
    const OdDbDxfItems& items = hatch.items();
    // Loops: walked item by item, as a reader of the format would.
    std::vector<const OdDbDxfItem*> edge;
    bool polyline = false;
    std::vector<std::pair<OdGePoint2d, double>> vertices;
    const auto endLoop = [&]
    {
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            const OdGePoint2d a = vertices[i].first;
            at(a.x, a.y);
            const double bulge = vertices[i].second;
            if (bulge == 0.0 || i + 1 == vertices.size())
                continue;
            const OdGePoint2d b = vertices[i + 1].first;
            const OdGeVector2d chord = b - a;
            // A positive bulge turns left: the arc's middle lies right of the chord.
            const OdGeVector2d right(chord.y, -chord.x);
            const OdGePoint2d middle = a + chord * 0.5 + right * (0.5 * bulge);
            at(middle.x, middle.y);
        }
        vertices.clear();
    };
    const auto endEdge = [&]
    {
        if (edge.empty())
            return;
        const auto value = [&](int code, int occurrence = 0) -> const OdDbDxfItem*
        {
            for (const OdDbDxfItem* item : edge)
                if (item->code() == code && occurrence-- == 0)
                    return item;
            return nullptr;
        };
        const int type = int(edge[0]->integer());
        if (type == 1)
            for (int code : {10, 11})
                at(value(code)->coords()[0], value(code)->coords()[1]);
        if (type == 2 || type == 3)
        {
            const auto c = value(10)->coords();
            const bool ccw = value(73)->integer() != 0;
            const double sign = ccw ? 1.0 : -1.0;
            const double s = value(50)->real() * sign * kHxPi / 180.0;
            const double e = value(51)->real() * sign * kHxPi / 180.0;
            OdGeVector2d major(value(40)->real(), 0.0);
            OdGeVector2d minor(0.0, value(40)->real());
            if (type == 3)
            {
                major.set(value(11)->coords()[0], value(11)->coords()[1]);
                minor = OdGeVector2d(-major.y, major.x) * value(40)->real();
            }
            for (double t : {s, 0.5 * (s + e), e})
                at(c[0] + major.x * std::cos(t) + minor.x * std::sin(t),
                   c[1] + major.y * std::cos(t) + minor.y * std::sin(t));
            if (type == 2)
                shown.lengths.push_back(value(40)->real());
        }
        if (type == 4)
        {
            for (int code : {10, 11})
                for (int i = 0; value(code, i) != nullptr; ++i)
                    at(value(code, i)->coords()[0], value(code, i)->coords()[1]);
            for (int code : {12, 13})
                shown.directions.push_back(
                    hxWorldVector(n, value(code)->coords()[0], value(code)->coords()[1]).normal());
        }
        edge.clear();
    };
    size_t i = begin;
    while (i < end && items[i].code() != 91)
        ++i;
    for (++i; i < end && items[i].code() != 75; ++i)
    {
        const OdDbDxfItem& item = items[i];
        if (item.code() == 92)
        {
            endEdge();
            endLoop();
            polyline = (item.integer() & OdDbHatch::kPolyline) != 0;
        }
        else if (polyline && item.code() == 10)
            vertices.emplace_back(OdGePoint2d(item.coords()[0], item.coords()[1]), 0.0);
        else if (polyline && item.code() == 42)
            vertices.back().second = item.real();
        else if (!polyline && item.code() == 72)
        {
            endEdge();
            edge.push_back(&item);
        }
        else if (!polyline && !edge.empty() && !(item.code() == 97 && edge[0]->integer() != 4))
            edge.push_back(&item);
        else if (item.code() == 97)
            endEdge();
    }
    endEdge();
    endLoop();
    // The pattern.
    toward(hxFind(hatch, 52)->real());
    shown.lengths.push_back(hxFind(hatch, 41)->real());
    for (int line = 0; hxFind(hatch, 53, line) != nullptr; ++line)
    {
        toward(hxFind(hatch, 53, line)->real());
        at(hxFind(hatch, 43, line)->real(), hxFind(hatch, 44, line)->real());
        shown.offsets.push_back(
            hxWorldVector(n, hxFind(hatch, 45, line)->real(), hxFind(hatch, 46, line)->real()));
    }
    for (int dash = 0; hxFind(hatch, 49, dash) != nullptr; ++dash)
        shown.lengths.push_back(hxFind(hatch, 49, dash)->real());
    // The seed point is the last 10 of the section.
    for (size_t k = end; k-- > begin;)
        if (items[k].code() == 10)
        {
            at(items[k].coords()[0], items[k].coords()[1]);
            break;
        }
    const double gradient = hxFind(hatch, 460)->real();
    toward(gradient * 180.0 / kHxPi);
    return shown;
}

// The mirror in the plane through p with the given unit normal.
OdGeMatrix3d hxMirror(const OdGePoint3d& p, const OdGeVector3d& m)
{
    OdGeMatrix3d mirror;
    const double along = 2.0 * p.asVector().dotProduct(m);
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            mirror.entry[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * m[r] * m[c];
        mirror.entry[r][3] = along * m[r];
    }
    return mirror;
}

struct MatrixRow
{
    const char* what;
    OdGeMatrix3d xform;
    double scale;
};

std::vector<MatrixRow> hxMatrices()
{
    const OdGePoint3d pivot(3, -2, 1);
    OdGeMatrix3d move;
    move.setToTranslation({1000, 1000, 0});
    OdGeMatrix3d quarter;
    quarter.setToRotation(kHxPi / 2, OdGeVector3d::kZAxis, pivot);
    OdGeMatrix3d odd;
    odd.setToRotation(0.7, OdGeVector3d::kZAxis, pivot);
    OdGeMatrix3d grow;
    grow.setToScaling(2.5, pivot);
    OdGeMatrix3d mirrorY;
    mirrorY = hxMirror(pivot, OdGeVector3d::kXAxis);
    OdGeMatrix3d mirrorDiagonal;
    mirrorDiagonal = hxMirror(pivot, OdGeVector3d(1, -1, 0).normal());
    OdGeMatrix3d flip;
    flip.setToRotation(kHxPi, OdGeVector3d::kXAxis, pivot);
    OdGeMatrix3d tilt;
    tilt.setToRotation(0.4, OdGeVector3d(1, 2, 0.5).normal(), pivot);
    OdGeMatrix3d mirrorAcross;
    mirrorAcross = hxMirror(pivot, OdGeVector3d::kZAxis);
    OdGeMatrix3d shrinkTiltMirror = tilt * mirrorY;
    OdGeMatrix3d half;
    half.setToScaling(0.5);
    shrinkTiltMirror = half * shrinkTiltMirror;
    return {{"a move", move, 1.0},
            {"a quarter turn", quarter, 1.0},
            {"a turn of 0.7 radians", odd, 1.0},
            {"a scale of 2.5", grow, 2.5},
            {"a mirror in a plane across x", mirrorY, 1.0},
            {"a mirror in a diagonal plane", mirrorDiagonal, 1.0},
            {"a half turn about x (the plane turned over)", flip, 1.0},
            {"a turn about a slanted axis", tilt, 1.0},
            {"a mirror across the hatch's plane", mirrorAcross, 1.0},
            {"a mirror, a slanted turn and a scale of 0.5", shrinkTiltMirror, 0.5}};
}

void hxExpectFollowed(const Shown& before, const Shown& after, const MatrixRow& row)
{
    ASSERT_EQ(after.points.size(), before.points.size());
    for (size_t i = 0; i < before.points.size(); ++i)
    {
        const OdGePoint3d expected = row.xform * before.points[i];
        EXPECT_TRUE(after.points[i].isEqualTo(expected, OdGeTol(1e-7)))
            << "point " << i << ": " << after.points[i].x << "," << after.points[i].y << ","
            << after.points[i].z << " for " << expected.x << "," << expected.y << "," << expected.z;
    }
    ASSERT_EQ(after.directions.size(), before.directions.size());
    for (size_t i = 0; i < before.directions.size(); ++i)
    {
        const OdGeVector3d expected = (row.xform * before.directions[i]).normal();
        EXPECT_TRUE(after.directions[i].isEqualTo(expected, OdGeTol(1e-7))) << "direction " << i;
    }
    ASSERT_EQ(after.offsets.size(), before.offsets.size());
    for (size_t i = 0; i < before.offsets.size(); ++i)
        EXPECT_TRUE(after.offsets[i].isEqualTo(row.xform * before.offsets[i], OdGeTol(1e-7)))
            << "offset " << i;
    ASSERT_EQ(after.lengths.size(), before.lengths.size());
    for (size_t i = 0; i < before.lengths.size(); ++i)
        EXPECT_NEAR(after.lengths[i], before.lengths[i] * row.scale, 1e-9) << "length " << i;
}

TEST_F(HatchTransform, EveryPartFollowsEveryMatrixThatKeepsShapes)
{
    struct Plane
    {
        const char* what;
        OdGeVector3d normal;
        double elevation;
    };
    const Plane planes[] = {{"flat", OdGeVector3d::kZAxis, 0.0},
                            {"raised and slanted", OdGeVector3d(0.3, -0.4, 1.0).normal(), 2.5},
                            {"upside down", -OdGeVector3d::kZAxis, -1.0}};
    for (const Plane& plane : planes)
        for (const MatrixRow& row : hxMatrices())
        {
            SCOPED_TRACE(std::string(plane.what) + ", " + row.what);
            OdDbHatchPtr hatch = hxHatch(plane.normal, plane.elevation);
            const Shown before = hxShown(*hatch);
            const size_t count = hatch->items().size();
            ASSERT_EQ(hatch->transformBy(row.xform), eOk);
            EXPECT_EQ(hatch->items().size(), count);
            hxExpectFollowed(before, hxShown(*hatch), row);
            // Links to the boundary objects and the loop layout stay as they were.
            EXPECT_EQ(hatch->associative(), true);
            EXPECT_EQ(hxFind(*hatch, 330)->text(), OdString(L"2A"));
            EXPECT_EQ(hatch->numLoops(), 3);
            // The full circle stays whole.
            const OdDbDxfItem* start = hxFind(*hatch, 50, 3);
            const OdDbDxfItem* end = hxFind(*hatch, 51, 3);
            EXPECT_NEAR(end->real() - start->real(), 360.0, 1e-9);
        }
}

TEST_F(HatchTransform, AMirrorTurnsBulgesAndArcDirections)
{
    OdDbHatchPtr hatch = hxHatch();
    OdGeMatrix3d mirror;
    mirror = hxMirror(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
    ASSERT_EQ(hatch->transformBy(mirror), eOk);
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    ASSERT_EQ(hatch->getLoopAt(0, vertices, bulges), eOk);
    EXPECT_DOUBLE_EQ(bulges[1], -0.5);
    EXPECT_TRUE(vertices[1].isEqualTo(OdGePoint2d(-4, 0)));
    EXPECT_EQ(hatch->normal(), OdGeVector3d::kZAxis);
    // The arc, elliptic and full-circle edges run the other way round.
    const int directions[] = {0, 1, 0, 0};
    std::vector<OdInt64> flags;
    size_t begin = 0;
    size_t end = 0;
    hatch->sectionRange(OdDbHatch::kMarker, begin, end);
    int edgeType = 0;
    for (size_t i = begin; i < end && hatch->items()[i].code() != 75; ++i)
    {
        const OdDbDxfItem& item = hatch->items()[i];
        if (item.code() == 72)
            edgeType = int(item.integer());
        if (item.code() == 73 && (edgeType == 2 || edgeType == 3))
            flags.push_back(item.integer());
    }
    ASSERT_EQ(flags.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(flags[i], directions[i]) << "edge " << i;
}

TEST_F(HatchTransform, AMoveKeepsAllElseAsItWas)
{
    OdDbHatchPtr hatch = hxHatch();
    const OdDbDxfItems before = hatch->items();
    OdGeMatrix3d move;
    move.setToTranslation({1000, 1000, 0});
    ASSERT_EQ(hatch->transformBy(move), eOk);
    const OdDbDxfItems& after = hatch->items();
    ASSERT_EQ(after.size(), before.size());
    // Only points change, and the pattern base point (43, 44); angles, radii, offsets,
    // dashes and scale stay to the bit.
    for (size_t i = 0; i < before.size(); ++i)
    {
        const int code = before[i].code();
        SCOPED_TRACE(code);
        EXPECT_EQ(after[i].code(), code);
        if (code == 10 || code == 11 || code == 43 || code == 44)
            continue;
        EXPECT_TRUE(after[i] == before[i]);
    }
    OdGeExtents3d box;
    ASSERT_EQ(hatch->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.minPoint().x, 1000.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 1021.0, 1e-9);
}

TEST_F(HatchTransform, MatricesThatDoNotKeepShapesAreRefusedAndChangeNothing)
{
    OdGeMatrix3d stretch;
    stretch.setToScaling(OdGeScale3d(2, 1, 1));
    OdGeMatrix3d shear;
    shear.entry[0][1] = 0.5;
    for (const OdGeMatrix3d& xform : {stretch, shear})
    {
        OdDbHatchPtr hatch = hxHatch();
        const OdDbDxfItems before = hatch->items();
        EXPECT_EQ(hatch->transformBy(xform), eInvalidInput);
        ASSERT_EQ(hatch->items().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(hatch->items()[i] == before[i]);
    }
}

TEST_F(HatchTransform, ItemsAFileLeftOutArePutWhereTheyBelong)
{
    // No elevation, normal or direction flag, a pattern offset without its y: a reader
    // takes the defaults, and the moved hatch says what they became.
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    const OdDbDxfItem items[] = {{2, L"USER"}, {70, 0},   {71, 0},    {91, 1},
                                 {92, 1},      {93, 1},   {72, 2},    {10, OdGePoint2d(0, 0)},
                                 {40, 1.0},    {50, 0.0}, {51, 90.0}, {97, 0},
                                 {75, 0},      {76, 0},   {52, 0.0},  {41, 1.0},
                                 {77, 0},      {78, 1},   {53, 0.0},  {43, 0.0},
                                 {44, 0.0},    {45, 0.0}, {79, 0},    {98, 0}};
    OdDbDxfItems& all = hatch->itemsForUpdate();
    all.insert(all.end(), std::begin(items), std::end(items));
    OdGeMatrix3d xform;
    xform.setToRotation(kHxPi / 2, OdGeVector3d::kXAxis); // the plane stands up
    OdGeMatrix3d mirror;
    mirror = hxMirror(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
    OdGeMatrix3d lift;
    lift.setToTranslation({0, -3, 0}); // after the stand-up: 3 along the new normal
    ASSERT_EQ(hatch->transformBy(lift * mirror * xform), eOk);
    EXPECT_TRUE(hatch->normal().isEqualTo(OdGeVector3d(0, -1, 0)));
    EXPECT_NEAR(hatch->elevation(), 3.0, 1e-9);
    size_t begin = 0;
    size_t end = 0;
    ASSERT_TRUE(hatch->sectionRange(OdDbHatch::kMarker, begin, end));
    std::vector<int> codes;
    for (size_t i = begin; i < end; ++i)
        codes.push_back(hatch->items()[i].code());
    const std::vector<int> expected = {10, 210, 2,  70, 71, 91, 92, 93, 72, 10, 40, 50, 51, 73,
                                       97, 75,  76, 52, 41, 77, 78, 53, 43, 44, 45, 46, 79, 98};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(hxFind(*hatch, 73)->integer(), 0);
}

} // namespace
