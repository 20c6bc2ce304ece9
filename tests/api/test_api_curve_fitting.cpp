// Polylines fitted to a cardinal spline or a cubic B-spline through the interface and
// the fit removed again: sample counts, where the samples lie, lightweight polylines
// that become old-style ones under the same name, and the refusals.

#include "ObjectListsTestSupport.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDbPolyline.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{
using apitest::nameOf;
using apitest::idOf;
struct CurveFitVertex
{
    int type;
    double x;
    double y;
};

class ApiCurveFittingTest : public objectliststest::ObjectListsDrawing
{
protected:
    using Name = std::array<unsigned long, 2>;

    Name oldStyle(const std::vector<OdGePoint2d>& points, bool closed = false)
    {
        OdDb2dPolylinePtr poly = OdDb2dPolyline::createObject();
        if (closed)
            poly->makeClosed();
        const OdDbObjectId id = append(poly.get());
        for (const OdGePoint2d& point : points)
        {
            OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
            vertex->setPosition(OdGePoint3d(point.x, point.y, 0.0));
            vertex->setStartWidth(0.5);
            poly->appendVertex(vertex.get());
        }
        return nameOf(id);
    }
    Name lightweight(const std::vector<OdGePoint2d>& points, bool closed = false)
    {
        OdSmartPtr<OdDbPolyline> light = OdDbPolyline::createObject();
        for (unsigned int k = 0; k < points.size(); ++k)
            light->addVertexAt(k, points[k]);
        light->setClosed(closed);
        return nameOf(append(light.get()));
    }
    std::vector<CurveFitVertex> vertices(const Name& name)
    {
        std::vector<CurveFitVertex> out;
        OdDbObjectPtr object = idOf(name).openObject();
        const OdDb2dPolyline* poly = dynamic_cast<const OdDb2dPolyline*>(object.get());
        if (poly == nullptr)
            return out;
        for (const OdDbObjectId& id : poly->vertexIds())
        {
            if (id.isErased())
                continue;
            OdDbObjectPtr vertexObject = id.openObject();
            const OdDb2dVertex* vertex = dynamic_cast<const OdDb2dVertex*>(vertexObject.get());
            out.push_back({vertex->vertexType(), vertex->position().x, vertex->position().y});
        }
        return out;
    }
    std::vector<CurveFitVertex> ofType(const Name& name, int type)
    {
        std::vector<CurveFitVertex> out;
        for (const CurveFitVertex& v : vertices(name))
            if (v.type == type)
                out.push_back(v);
        return out;
    }
    int polyType(const Name& name)
    {
        OdDbObjectPtr object = idOf(name).openObject();
        const OdDb2dPolyline* poly = dynamic_cast<const OdDb2dPolyline*>(object.get());
        return poly == nullptr ? -1 : poly->polyType();
    }
};

void curveFitExpectAt(const CurveFitVertex& v, double x, double y, const char* what)
{
    EXPECT_NEAR(v.x, x, 1e-9) << what;
    EXPECT_NEAR(v.y, y, 1e-9) << what;
}

TEST_F(ApiCurveFittingTest, TensionZeroPutsTheSamplesOnTheStraightSegments)
{
    const Name poly = oldStyle({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(api->ksx_poly2catrom_2d(poly.data(), 6, 0.0), 5100);
    EXPECT_EQ(polyType(poly), OdDb::k2dFitCurvePoly);
    const std::vector<CurveFitVertex> controls = ofType(poly, OdDb::k2dSplineCtlVertex);
    ASSERT_EQ(controls.size(), 3u);
    const std::vector<CurveFitVertex> fit = ofType(poly, OdDb::k2dSplineFitVertex);
    // The first and the last point twice, two samples per segment in between.
    const double expected[][2] = {{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 10}};
    ASSERT_EQ(fit.size(), std::size(expected));
    for (size_t k = 0; k < fit.size(); ++k)
        curveFitExpectAt(fit[k], expected[k][0], expected[k][1], "fit vertex");
    // Control vertices lose their widths.
    OdDbObjectPtr object = idOf(poly).openObject();
    const OdDbObjectId first = dynamic_cast<const OdDb2dPolyline*>(object.get())->vertexIds().front();
    EXPECT_EQ(OdDb2dVertex::cast(first.openObject())->startWidth(), 0.0);
}

TEST_F(ApiCurveFittingTest, ModeChoosesTheSamplesPerSegment)
{
    const struct
    {
        int mode;
        size_t samples;
    } cases[] = {{0, 100}, {1, 50}, {2, 25}, {3, 20}, {4, 11}, {5, 5}, {6, 2}, {7, 20}, {-1, 20}};
    for (const auto& c : cases)
    {
        const Name poly = oldStyle({{0, 0}, {1, 0}});
        EXPECT_EQ(api->ksx_poly2catrom_2d(poly.data(), c.mode, 0.5), 5100) << c.mode;
        // One segment: the samples, its end point, and the open ends doubled.
        const std::vector<CurveFitVertex> fit = ofType(poly, OdDb::k2dSplineFitVertex);
        ASSERT_EQ(fit.size(), c.samples + 3) << c.mode;
        if (c.mode == 4)
            EXPECT_GT(fit[fit.size() - 3].x, 0.99) << "the last sample lies a hair before the end";
    }
}

TEST_F(ApiCurveFittingTest, LongPreviousSegmentLowersTheTension)
{
    // Points a (0,0), b (L,0), c (L+1,0), d (L+1,1): segment b-c follows a segment L
    // times as long. Its middle sample is (b+c)/2 + s/8 (b+c-a-d) = (L+0.5+sL/8, -s/8).
    const struct
    {
        double length;
        double tension;
    } cases[] = {{100.0, 0.1}, {6.0, 0.25}, {3.0, 0.5}, {1.5, 1.0}};
    for (const auto& c : cases)
    {
        const double l = c.length;
        const Name poly = oldStyle({{0, 0}, {l, 0}, {l + 1, 0}, {l + 1, 1}});
        ASSERT_EQ(api->ksx_poly2catrom_2d(poly.data(), 6, 1.0), 5100);
        const std::vector<CurveFitVertex> fit = ofType(poly, OdDb::k2dSplineFitVertex);
        ASSERT_EQ(fit.size(), 9u);
        curveFitExpectAt(fit[4], l + 0.5 + c.tension * l / 8.0, -c.tension / 8.0, "middle of b-c");
    }
}

TEST_F(ApiCurveFittingTest, ClosedPolylineStaysClosedWithoutRepeatingItsStart)
{
    const Name poly = oldStyle({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    EXPECT_EQ(api->ksx_poly2catrom_2d(poly.data(), 6, 0.0), 5100);
    const std::vector<CurveFitVertex> fit = ofType(poly, OdDb::k2dSplineFitVertex);
    const double expected[][2] = {{0, 4}, {0, 2}, {0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}};
    ASSERT_EQ(fit.size(), std::size(expected));
    for (size_t k = 0; k < fit.size(); ++k)
        curveFitExpectAt(fit[k], expected[k][0], expected[k][1], "closed fit vertex");
    OdDbObjectPtr object = idOf(poly).openObject();
    EXPECT_TRUE(dynamic_cast<const OdDb2dPolyline*>(object.get())->isClosed());
}

TEST_F(ApiCurveFittingTest, FittingAgainEqualsFittingOnce)
{
    const std::vector<OdGePoint2d> points = {{0, 0}, {3, 1}, {5, 4}, {9, 2}};
    const Name twice = oldStyle(points);
    const Name once = oldStyle(points);
    ASSERT_EQ(api->ksx_poly2catrom_2d(twice.data(), 6, 0.5), 5100);
    ASSERT_EQ(api->ksx_poly2catrom_2d(twice.data(), 2, 0.3), 5100);
    ASSERT_EQ(api->ksx_poly2catrom_2d(once.data(), 2, 0.3), 5100);
    const std::vector<CurveFitVertex> a = vertices(twice);
    const std::vector<CurveFitVertex> b = vertices(once);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k)
    {
        EXPECT_EQ(a[k].type, b[k].type) << k;
        curveFitExpectAt(a[k], b[k].x, b[k].y, "second fit");
    }
}

TEST_F(ApiCurveFittingTest, LightweightPolylineKeepsItsNameAsOldStyle)
{
    const Name light = lightweight({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(api->ksx_poly2catrom_2d(light.data(), 6, 0.0), 5100);
    EXPECT_EQ(polyType(light), OdDb::k2dFitCurvePoly);
    EXPECT_EQ(ofType(light, OdDb::k2dSplineFitVertex).size(), 7u);
    EXPECT_EQ(api->ksx_catrom2poly_2d(light.data()), 5100);
    EXPECT_EQ(polyType(light), OdDb::k2dSimplePoly);
    const std::vector<CurveFitVertex> plain = vertices(light);
    const double expected[][2] = {{0, 0}, {10, 0}, {10, 10}};
    ASSERT_EQ(plain.size(), std::size(expected));
    for (size_t k = 0; k < plain.size(); ++k)
    {
        EXPECT_EQ(plain[k].type, OdDb::k2dVertex);
        curveFitExpectAt(plain[k], expected[k][0], expected[k][1], "plain vertex");
    }
}

TEST_F(ApiCurveFittingTest, BSplineFitAndItsRemoval)
{
    const Name poly = oldStyle({{0, 0}, {5, 5}, {10, 0}});
    EXPECT_EQ(api->ksx_bspline2poly(poly.data()), -5001) << "a simple polyline has no fit";
    EXPECT_EQ(vertices(poly).size(), 3u);
    EXPECT_EQ(api->ksx_poly2bspline(poly.data(), 0), 5100);
    EXPECT_EQ(polyType(poly), OdDb::k2dCubicSplinePoly);
    EXPECT_GT(vertices(poly).size(), 3u);
    EXPECT_EQ(api->ksx_bspline2poly(poly.data()), 5100);
    EXPECT_EQ(polyType(poly), OdDb::k2dSimplePoly);
    EXPECT_EQ(vertices(poly).size(), 3u);
    EXPECT_EQ(ofType(poly, OdDb::k2dVertex).size(), 3u);
}

TEST_F(ApiCurveFittingTest, RefusalsChangeNothing)
{
    const Name single = oldStyle({{1, 1}});
    const Name singleClosed = oldStyle({{1, 1}}, true);
    const Name singleLight = lightweight({{1, 1}});
    const Name line = nameOf(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    const Name good = oldStyle({{0, 0}, {1, 0}});
    const Name erased = oldStyle({{0, 0}, {1, 0}});
    idOf(erased).openObject(OdDb::kForWrite)->erase();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* what;
        const unsigned long* name;
        double tension;
    } cases[] = {
        {"one point", single.data(), 0.5},
        {"one point, closed", singleClosed.data(), 0.5},
        {"one point, lightweight", singleLight.data(), 0.5},
        {"not a polyline", line.data(), 0.5},
        {"erased", erased.data(), 0.5},
        {"null name", nullptr, 0.5},
        {"tension below 0", good.data(), -0.01},
        {"tension above 1", good.data(), 1.01},
        {"tension not a number", good.data(), nan},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api->ksx_poly2catrom_2d(c.name, 6, c.tension), -5001) << c.what;
    EXPECT_EQ(vertices(single).size(), 1u);
    EXPECT_EQ(ofType(good, OdDb::k2dVertex).size(), 2u);
    EXPECT_EQ(polyType(singleLight), -1) << "a refused lightweight polyline is not converted";
    EXPECT_EQ(api->ksx_poly2bspline(line.data(), 0), -5001);
    EXPECT_EQ(api->ksx_poly2bspline(singleLight.data(), 0), -5001);
    EXPECT_EQ(api->ksx_catrom2poly_2d(nullptr), -5001);
    EXPECT_EQ(api->ksx_bspline2poly(line.data()), -5001);
}

TEST(ApiCurveFittingLoose, WithoutDrawingTheFitsFail)
{
    CTqAPIImpl api;
    const unsigned long name[2] = {1, 1};
    EXPECT_EQ(api.ksx_poly2catrom_2d(name, 6, 0.5), -5001);
    EXPECT_EQ(api.ksx_catrom2poly_2d(name), -5001);
    EXPECT_EQ(api.ksx_bspline2poly(name), -5001);
    EXPECT_EQ(api.ksx_poly2bspline(name, 0), -5001);
}
} // namespace
