// Every grip an entity shows does what its place promises when it is moved: an
// insertion or centre grip moves the object, a vertex or corner grip that point, the
// rim grips of arcs, circles and ellipses reshape them; a move the shape cannot take
// changes nothing.

#include <OdDb/OdDb.h>
#include <OdDb/OdDbMText.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace
{

bool gripNear(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return a.isEqualTo(b, OdGeTol(1e-9));
}

class GripMoves : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }
};

OdDbEntityPtr makeLine()
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 0, 0});
    return line;
}

OdDbEntityPtr makeCircle()
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({0, 0, 0});
    circle->setRadius(1);
    return circle;
}

// Half a unit circle above the X axis: grips (1,0), (0,1), (-1,0) and the centre.
OdDbEntityPtr makeArc()
{
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({0, 0, 0});
    arc->setRadius(1);
    arc->setStartAngle(0);
    arc->setEndAngle(std::numbers::pi);
    return arc;
}

// Major axis 4 along X, minor 2: grips centre, (4,0), (0,2), (-4,0), (0,-2).
OdDbEntityPtr makeEllipse()
{
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5);
    return ellipse;
}

OdDbEntityPtr makePolyline()
{
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {10, 0});
    polyline->addVertexAt(2, {10, 10});
    return polyline;
}

OdDbEntityPtr makeText(bool aligned)
{
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"Grip");
    text->setHeight(1);
    text->setPosition({0, 0, 0});
    if (aligned)
    {
        text->setHorizontalMode(OdDb::kTextAlign);
        text->setAlignmentPoint({10, 0, 0});
    }
    return text;
}

OdDbEntityPtr makeMText()
{
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(L"Grip");
    text->setTextHeight(1);
    text->setLocation({2, 2, 0});
    return text;
}

OdDbEntityPtr makeInsert()
{
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setPosition({5, 5, 0});
    return insert;
}

OdDbEntityPtr makePoint()
{
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition({1, 2, 0});
    return point;
}

OdDbEntityPtr makeShape()
{
    OdDbShapePtr shape = OdDbShape::createObject();
    shape->setPosition({1, 2, 0});
    return shape;
}

OdDbEntityPtr makeXline()
{
    OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setBasePoint({0, 0, 0});
    xline->setUnitDir({1, 0, 0});
    return xline;
}

// A triangle: its third corner stands again as the fourth.
OdDbEntityPtr makeSolid()
{
    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setPointAt(0, {0, 0, 0});
    solid->setPointAt(1, {10, 0, 0});
    solid->setPointAt(2, {0, 10, 0});
    solid->setPointAt(3, {0, 10, 0});
    return solid;
}

OdDbEntityPtr makeFace()
{
    OdDbFacePtr face = OdDbFace::createObject();
    face->setVertexAt(0, {0, 0, 0});
    face->setVertexAt(1, {10, 0, 0});
    face->setVertexAt(2, {10, 10, 5});
    face->setVertexAt(3, {0, 10, 5});
    return face;
}

// Frame 40 by 20 about (50, 50), showing 10 model units high about (0, 0).
OdDbEntityPtr makeViewport()
{
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({50, 50, 0});
    viewport->setWidth(40);
    viewport->setHeight(20);
    viewport->setViewCenter({0, 0});
    viewport->setViewHeight(10);
    return viewport;
}

template <class T> OdSmartPtr<T> as(OdDbEntity& entity)
{
    return T::cast(&entity);
}

struct GripCase
{
    const char* what;
    OdDbEntityPtr (*make)();
    int grip;
    OdGeVector3d offset;
    OdResult result;
    std::function<void(OdDbEntity&)> check;
};

} // namespace

TEST_F(GripMoves, EachGripDoesWhatItsPlacePromises)
{
    const GripCase cases[] = {
        {"line end", &makeLine, 2, {1, 1, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbLine>(e)->endPoint(), {11, 1, 0}));
             EXPECT_TRUE(gripNear(as<OdDbLine>(e)->startPoint(), {0, 0, 0}));
         }},
        {"line middle", &makeLine, 1, {0, 3, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbLine>(e)->startPoint(), {0, 3, 0}));
             EXPECT_TRUE(gripNear(as<OdDbLine>(e)->endPoint(), {10, 3, 0}));
         }},
        {"circle quadrant", &makeCircle, 1, {2, 0, 0}, eOk,
         [](OdDbEntity& e) { EXPECT_DOUBLE_EQ(as<OdDbCircle>(e)->radius(), 3.0); }},
        {"circle centre", &makeCircle, 0, {2, 5, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbCircle>(e)->center(), {2, 5, 0}));
             EXPECT_DOUBLE_EQ(as<OdDbCircle>(e)->radius(), 1.0);
         }},
        {"circle quadrant onto the centre", &makeCircle, 1, {-1, 0, 0}, eInvalidInput,
         [](OdDbEntity& e) { EXPECT_DOUBLE_EQ(as<OdDbCircle>(e)->radius(), 1.0); }},
        {"arc start", &makeArc, 0, {1, 0, 0}, eOk,
         [](OdDbEntity& e)
         {
             OdDbArcPtr arc = as<OdDbArc>(e);
             OdGePoint3d start;
             OdGePoint3d end;
             arc->getStartPoint(start);
             arc->getEndPoint(end);
             EXPECT_TRUE(gripNear(start, {2, 0, 0}));
             EXPECT_TRUE(gripNear(end, {-1, 0, 0}));
             // Still through the middle grip it had.
             EXPECT_NEAR(arc->center().distanceTo({0, 1, 0}), arc->radius(), 1e-9);
         }},
        {"arc middle, turned clockwise", &makeArc, 1, {0, -2, 0}, eOk,
         [](OdDbEntity& e)
         {
             OdDbArcPtr arc = as<OdDbArc>(e);
             OdGePoint3d start;
             OdGePoint3d end;
             arc->getStartPoint(start);
             arc->getEndPoint(end);
             // The arc now bulges below: it runs counter-clockwise from (-1,0) to (1,0).
             EXPECT_TRUE(gripNear(start, {-1, 0, 0}));
             EXPECT_TRUE(gripNear(end, {1, 0, 0}));
             EXPECT_NEAR(arc->center().distanceTo({0, -1, 0}), arc->radius(), 1e-9);
         }},
        {"arc centre", &makeArc, 3, {5, 0, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbArc>(e)->center(), {5, 0, 0}));
             EXPECT_DOUBLE_EQ(as<OdDbArc>(e)->radius(), 1.0);
         }},
        {"arc middle into a line with the ends", &makeArc, 1, {0, -1, 0}, eInvalidInput,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbArc>(e)->center(), {0, 0, 0}));
             EXPECT_DOUBLE_EQ(as<OdDbArc>(e)->radius(), 1.0);
         }},
        {"ellipse major end", &makeEllipse, 1, {2, 0, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(as<OdDbEllipse>(e)->majorAxis().isEqualTo({6, 0, 0}));
             EXPECT_NEAR(as<OdDbEllipse>(e)->minorAxis().length(), 2.0, 1e-9);
         }},
        {"ellipse minor end", &makeEllipse, 2, {0, 1, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(as<OdDbEllipse>(e)->majorAxis().isEqualTo({4, 0, 0}));
             EXPECT_NEAR(as<OdDbEllipse>(e)->minorAxis().length(), 3.0, 1e-9);
         }},
        {"ellipse minor end past the major one", &makeEllipse, 2, {0, 4, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_NEAR(as<OdDbEllipse>(e)->majorAxis().length(), 6.0, 1e-9);
             EXPECT_NEAR(std::fabs(as<OdDbEllipse>(e)->majorAxis().y), 6.0, 1e-9);
             EXPECT_NEAR(as<OdDbEllipse>(e)->minorAxis().length(), 4.0, 1e-9);
         }},
        {"ellipse centre", &makeEllipse, 0, {1, 1, 0}, eOk,
         [](OdDbEntity& e) { EXPECT_TRUE(gripNear(as<OdDbEllipse>(e)->center(), {1, 1, 0})); }},
        {"polyline vertex", &makePolyline, 1, {0, 5, 0}, eOk,
         [](OdDbEntity& e)
         {
             OdGePoint3d p;
             as<OdDbPolyline>(e)->getPointAt(1, p);
             EXPECT_TRUE(gripNear(p, {10, 5, 0}));
             as<OdDbPolyline>(e)->getPointAt(2, p);
             EXPECT_TRUE(gripNear(p, {10, 10, 0}));
         }},
        {"text insertion", []() { return makeText(false); }, 0, {3, 4, 0}, eOk,
         [](OdDbEntity& e) { EXPECT_TRUE(gripNear(as<OdDbText>(e)->position(), {3, 4, 0})); }},
        {"aligned text's second point", []() { return makeText(true); }, 1, {5, 0, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbText>(e)->position(), {0, 0, 0}));
             EXPECT_TRUE(gripNear(as<OdDbText>(e)->alignmentPoint(), {15, 0, 0}));
         }},
        {"paragraph text insertion", &makeMText, 0, {1, -1, 0}, eOk,
         [](OdDbEntity& e) { EXPECT_TRUE(gripNear(as<OdDbMText>(e)->location(), {3, 1, 0})); }},
        {"block reference insertion", &makeInsert, 0, {1, -1, 0}, eOk,
         [](OdDbEntity& e)
         { EXPECT_TRUE(gripNear(as<OdDbBlockReference>(e)->position(), {6, 4, 0})); }},
        {"point", &makePoint, 0, {1, 1, 0}, eOk,
         [](OdDbEntity& e) { EXPECT_TRUE(gripNear(as<OdDbPoint>(e)->position(), {2, 3, 0})); }},
        {"shape insertion", &makeShape, 0, {1, 1, 0}, eOk,
         [](OdDbEntity& e) { EXPECT_TRUE(gripNear(as<OdDbShape>(e)->position(), {2, 3, 0})); }},
        {"construction line's second grip", &makeXline, 1, {-1, 1, 0}, eOk,
         [](OdDbEntity& e)
         {
             EXPECT_TRUE(gripNear(as<OdDbXline>(e)->basePoint(), {0, 0, 0}));
             EXPECT_TRUE(as<OdDbXline>(e)->unitDir().isEqualTo({0, 1, 0}));
         }},
        {"triangle solid's third corner", &makeSolid, 2, {5, 0, 0}, eOk,
         [](OdDbEntity& e)
         {
             OdGePoint3d third;
             OdGePoint3d fourth;
             as<OdDbSolid>(e)->getPointAt(2, third);
             as<OdDbSolid>(e)->getPointAt(3, fourth);
             EXPECT_TRUE(gripNear(third, {5, 10, 0}));
             EXPECT_TRUE(gripNear(fourth, {5, 10, 0}));
         }},
        {"face corner", &makeFace, 2, {0, 0, 1}, eOk,
         [](OdDbEntity& e)
         {
             OdGePoint3d corner;
             as<OdDbFace>(e)->getVertexAt(2, corner);
             EXPECT_TRUE(gripNear(corner, {10, 10, 6}));
             as<OdDbFace>(e)->getVertexAt(3, corner);
             EXPECT_TRUE(gripNear(corner, {0, 10, 5}));
         }},
        {"viewport's lower left corner", &makeViewport, 0, {-10, -10, 0}, eOk,
         [](OdDbEntity& e)
         {
             OdDbViewportPtr viewport = as<OdDbViewport>(e);
             EXPECT_TRUE(gripNear(viewport->centerPoint(), {45, 45, 0}));
             EXPECT_DOUBLE_EQ(viewport->width(), 50.0);
             EXPECT_DOUBLE_EQ(viewport->height(), 30.0);
             // Same scale (two sheet units a model unit); the model stays put on the sheet.
             EXPECT_DOUBLE_EQ(viewport->viewHeight(), 15.0);
             EXPECT_TRUE(viewport->viewCenter().isEqualTo({-2.5, -2.5}));
         }},
        {"viewport's corner onto the opposite one", &makeViewport, 0, {40, 20, 0},
         eInvalidInput,
         [](OdDbEntity& e) { EXPECT_DOUBLE_EQ(as<OdDbViewport>(e)->width(), 40.0); }},
    };
    for (const GripCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        OdDbEntityPtr entity = c.make();
        OdDbIntArray at;
        at.append(c.grip);
        EXPECT_EQ(entity->moveGripPointsAt(at, c.offset), c.result);
        c.check(*entity);
    }
}

// No grip is shown that a move refuses: each kind takes a small move at every grip.
TEST_F(GripMoves, EveryShownGripTakesAMove)
{
    OdDbEntityPtr (*const makers[])() = {
        &makeLine,  &makeCircle, &makeArc,   &makeEllipse, &makePolyline,
        []() { return makeText(false); }, []() { return makeText(true); },
        &makeMText, &makeInsert, &makePoint, &makeShape, &makeXline, &makeSolid,
        &makeFace,  &makeViewport};
    for (auto make : makers)
    {
        OdGePoint3dArray grips;
        ASSERT_EQ(make()->getGripPoints(grips), eOk);
        EXPECT_FALSE(grips.isEmpty());
        for (unsigned i = 0; i < grips.size(); ++i)
        {
            OdDbEntityPtr entity = make();
            OdDbIntArray at;
            at.append(int(i));
            EXPECT_EQ(entity->moveGripPointsAt(at, {0.25, 0.125, 0}), eOk)
                << entity->isA()->name().c_str() << " grip " << i;
        }
    }
}
