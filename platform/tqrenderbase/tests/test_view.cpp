#include "SheetViewports.h"
#include "test_view_support.h"

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbViewport.h>

#include <cmath>

namespace
{
using viewtest::ShownDrawing;

constexpr double kTol = 1e-6;

void ExpectNear(const OdGePoint2d& actual, const OdGePoint2d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

void ExpectNear(const OdGePoint3d& actual, const OdGePoint3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}
} // namespace

// One unit per pixel around (10, 20): the target sits in the widget's middle and
// y grows downwards on screen.
TEST_F(ShownDrawing, WorldScreenAndEyeTransformsAgree)
{
    LookAt({10, 20, 0});
    CTqView* view = View();
    ASSERT_NE(view, nullptr);
    const struct
    {
        OdGePoint3d world;
        OdGePoint2d screen;
    } cases[] = {
        {{10, 20, 0}, {100, 50}},
        {{110, 70, 0}, {200, 0}},
        {{-90, -30, 0}, {0, 100}},
        {{15, 20, 0}, {105, 50}},
    };
    for (const auto& c : cases)
    {
        ExpectNear(view->WorldToScreen(c.world), c.screen);
        ExpectNear(view->ScreenToWorld(c.screen), c.world);
    }
    ExpectNear(view->GetWorldToEyeMatrix() * OdGePoint3d(10, 20, 0), OdGePoint3d(0, 0, 0));
    const OdGePoint3d viaEye =
        view->GetEyeToScreenMatrix() * (view->GetWorldToEyeMatrix() * OdGePoint3d(110, 70, 0));
    ExpectNear(OdGePoint2d(viaEye.x, viaEye.y), OdGePoint2d(200, 0));
    EXPECT_NEAR(view->GetPixelSize(), 1.0, kTol);
    EXPECT_FALSE(view->IsPaperSpaceView());
    EXPECT_EQ(view->GetViewportNumber(), 2);
}

// A point above the view plane lands on it: the cursor's world point has the
// target's elevation.
TEST_F(ShownDrawing, ScreenPointsLieOnTheViewPlane)
{
    LookAt({0, 0, 5});
    ExpectNear(View()->ScreenToWorld({100, 50}), OdGePoint3d(0, 0, 5));
    ExpectNear(View()->WorldToScreen({0, 0, 40}), OdGePoint2d(100, 50));
}

TEST_F(ShownDrawing, SetViewKeepsTheWidgetProportionsAndRefusesEmptyFields)
{
    CTqView* view = View();
    const struct
    {
        double width, height;
        double expectedWidth, expectedHeight;
    } cases[] = {
        {100, 100, 200, 100}, // too narrow: widened
        {400, 100, 400, 200}, // too flat: heightened
        {0, 100, 400, 200},   // no width: the old field stays
        {-5, -5, 400, 200},
    };
    for (const auto& c : cases)
    {
        view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, c.width, c.height);
        EXPECT_NEAR(view->GetFieldWidth(), c.expectedWidth, kTol) << c.width << "x" << c.height;
        EXPECT_NEAR(view->GetFieldHeight(), c.expectedHeight, kTol) << c.width << "x" << c.height;
    }
}

TEST_F(ShownDrawing, ZoomAtKeepsThePointUnderTheCursor)
{
    LookAt({0, 0, 0});
    CTqView* view = View();
    const OdGePoint2d cursor(30, 80);
    const OdGePoint3d before = view->ScreenToWorld(cursor);
    for (double factor : {2.0, 0.5, 1.25})
    {
        const double width = view->GetFieldWidth();
        view->ZoomAt(cursor, factor);
        ExpectNear(view->ScreenToWorld(cursor), before);
        EXPECT_NEAR(view->GetFieldWidth(), width / factor, kTol);
    }
    const double width = view->GetFieldWidth();
    view->Zoom(0.0);
    view->Zoom(-2.0);
    EXPECT_NEAR(view->GetFieldWidth(), width, kTol);
}

TEST_F(ShownDrawing, PanMovesTheCameraAndTheDrawingTheOtherWay)
{
    LookAt({0, 0, 0});
    View()->Pan(OdGeVector3d(10, 0, 0));
    ExpectNear(View()->GetTarget(), OdGePoint3d(10, 0, 0));
    ExpectNear(View()->WorldToScreen({10, 0, 0}), OdGePoint2d(100, 50));
}

TEST_F(ShownDrawing, ZoomExtentsShowsEveryShownEntityAndSkipsHiddenLayers)
{
    Line({0, 0, 0}, {100, 50, 0});
    Circle({200, 0, 0}, 10);
    const OdDbObjectId far = Line({5000, 5000, 0}, {6000, 5000, 0});
    PutOnLayer(far, Layer(L"Hidden", 1, true));
    LookAt({-1000, -1000, 0});
    ASSERT_TRUE(View()->ZoomExtents());

    // The drawing is 210 x 60: the width decides on a 2:1 widget.
    CTqView* view = View();
    ExpectNear(view->GetTarget(), OdGePoint3d(105, 20, 0));
    EXPECT_NEAR(view->GetFieldWidth(), 210 * 1.05, 1e-3);
    for (const OdGePoint3d& corner : {OdGePoint3d(0, -10, 0), OdGePoint3d(210, 50, 0)})
    {
        EXPECT_TRUE(view->IsInside(view->WorldToScreen(corner)));
    }
    EXPECT_FALSE(view->IsInside(view->WorldToScreen({5000, 5000, 0})));
}

// A whole circle's extents are its exact box, whichever plane it lies in: seen from
// above, a circle standing in the YZ plane is a line 2r high.
TEST_F(ShownDrawing, ZoomExtentsOfACircleIsItsExactBoxInAnyPlane)
{
    const struct
    {
        OdGeVector3d normal;
        double width;  // across x, before the margin
        double height; // across y
    } cases[] = {{OdGeVector3d::kZAxis, 20, 20},
                 {OdGeVector3d::kXAxis, 0, 20},
                 {OdGeVector3d(0, 1, 1).normal(), 20, 20 * std::sqrt(0.5)}};
    for (const auto& c : cases)
    {
        const OdDbObjectId id = Circle({30, 40, 0}, 10);
        OdDbCircle::cast(id.safeOpenObject(OdDb::kForWrite).get())->setNormal(c.normal);
        LookAt({-1000, -1000, 0});
        ASSERT_TRUE(View()->ZoomExtents());
        ExpectNear(View()->GetTarget(), OdGePoint3d(30, 40, 0));
        // The field keeps the widget's 2:1 proportions: the larger need decides.
        const double needed = std::max(c.width * 1.05, c.height * 1.05 * kWidth / kHeight);
        EXPECT_NEAR(View()->GetFieldWidth(), needed, 1e-6) << c.normal.x << c.normal.y;
        OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get())->erase();
    }
}

// An arc's extents are its exact box: its ends and the quadrant points it passes,
// whichever way and wherever its sweep starts; a polyline's bulges count the same.
TEST_F(ShownDrawing, ZoomExtentsOfArcsIsTheirExactBox)
{
    const double c10 = 10 * std::cos(10 * M_PI / 180), s20 = 10 * std::sin(200 * M_PI / 180);
    const struct
    {
        double startDeg, endDeg;
        OdGePoint2d low, high;
    } cases[] = {
        {10, 200, {-10, s20}, {c10, 10}},      // passes 90 and 180 degrees
        {300, 60, {5, -10 * std::sin(M_PI / 3)}, {10, 10 * std::sin(M_PI / 3)}}, // over 0
        {100, 170, {-c10, 10 * std::sin(10 * M_PI / 180)}, {-10 * std::cos(80 * M_PI / 180), c10}},
    };
    for (const auto& c : cases)
    {
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setRadius(10);
        arc->setStartAngle(c.startDeg * M_PI / 180);
        arc->setEndAngle(c.endDeg * M_PI / 180);
        const OdDbObjectId id = Append(arc.get());
        LookAt({-1000, -1000, 0});
        ASSERT_TRUE(View()->ZoomExtents());
        const OdGePoint2d middle((c.low.x + c.high.x) / 2, (c.low.y + c.high.y) / 2);
        ExpectNear(View()->GetTarget(), OdGePoint3d(middle.x, middle.y, 0));
        const double needed = std::max((c.high.x - c.low.x) * 1.05,
                                       (c.high.y - c.low.y) * 1.05 * kWidth / kHeight);
        EXPECT_NEAR(View()->GetFieldWidth(), needed, 1e-6) << c.startDeg << " " << c.endDeg;
        OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get())->erase();
    }

    // A half circle bulging below the chord from (0, 0) to (20, 0) reaches down to -10.
    OdDbPolylinePtr pline = OdDbPolyline::createObject();
    pline->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
    pline->addVertexAt(1, OdGePoint2d(20, 0));
    Append(pline.get());
    LookAt({-1000, -1000, 0});
    ASSERT_TRUE(View()->ZoomExtents());
    ExpectNear(View()->GetTarget(), OdGePoint3d(10, -5, 0));
    EXPECT_NEAR(View()->GetFieldWidth(), 21, 1e-6);
}

TEST_F(ShownDrawing, ZoomExtentsOfNothingOrOfOnePoint)
{
    LookAt({7, 7, 0}, 50);
    EXPECT_FALSE(View()->ZoomExtents());
    ExpectNear(View()->GetTarget(), OdGePoint3d(7, 7, 0));
    EXPECT_NEAR(View()->GetFieldWidth(), 50, kTol);

    Point({3, 4, 0});
    ASSERT_TRUE(View()->ZoomExtents());
    ExpectNear(View()->GetTarget(), OdGePoint3d(3, 4, 0));
    EXPECT_NEAR(View()->GetFieldWidth(), 50, kTol);
}

TEST_F(ShownDrawing, ZoomWindowShowsTheWindowWholeOrRefusesAFlatOne)
{
    LookAt({0, 0, 0});
    CTqView* view = View();
    ASSERT_TRUE(view->ZoomWindow({40, 10, 0}, {0, 0, 0}));
    ExpectNear(view->GetTarget(), OdGePoint3d(20, 5, 0));
    // 40 x 10 is flatter than the widget: the width decides.
    EXPECT_NEAR(view->GetFieldWidth(), 40, kTol);
    EXPECT_NEAR(view->GetFieldHeight(), 20, kTol);

    EXPECT_FALSE(view->ZoomWindow({0, 0, 0}, {50, 0, 0}));
    EXPECT_FALSE(view->ZoomWindow({3, 3, 0}, {3, 3, 0}));
    EXPECT_NEAR(view->GetFieldWidth(), 40, kTol);
}

// A resized widget keeps the field's height; the width follows the new shape.
TEST_F(ShownDrawing, ResizeKeepsTheFieldHeight)
{
    LookAt({0, 0, 0});
    device->SizeViews(400, 100, false);
    EXPECT_NEAR(View()->GetFieldHeight(), 100, kTol);
    EXPECT_NEAR(View()->GetFieldWidth(), 400, kTol);
    ExpectNear(View()->WorldToScreen({0, 0, 0}), OdGePoint2d(200, 50));
}

TEST_F(ShownDrawing, APaperSpaceLayoutGetsAPaperSpaceView)
{
    OdDbObjectId paperLayout;
    {
        OdDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject();
        paperLayout = static_cast<OdDbBlockTableRecord*>(block.get())->getLayoutId();
    }
    device->ShowLayout(paperLayout);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsPaperSpaceView());
    EXPECT_EQ(View()->GetViewportNumber(), 1);
    EXPECT_EQ(View()->GetBlockId(), drawing->getPaperSpaceId());

    // An id that is no layout shows the current layout.
    device->ShowLayout(drawing->getLayerTableId());
    EXPECT_EQ(device->GetShownLayout(), drawing->currentLayoutId());
}

TEST_F(ShownDrawing, ALayoutViewWorksThroughTheFloatingViewportCVPORTNames)
{
    const OdDbObjectId floating = ShowSheetWithFloatingViewport(drawing.get(), device.get());
    ASSERT_NE(View(), nullptr);
    const struct
    {
        short cvport;
        bool paper;
        int number;
        bool hasViewport;
    } cases[] = {{1, true, 1, false}, {2, false, 2, true}, {3, false, 3, false}};
    for (const auto& entry : cases)
    {
        drawing->setCVPORT(entry.cvport);
        EXPECT_EQ(View()->IsPaperSpaceView(), entry.paper) << entry.cvport;
        EXPECT_EQ(View()->GetViewportNumber(), entry.number) << entry.cvport;
        EXPECT_EQ(View()->GetViewportObjectId(), entry.hasViewport ? floating : OdDbObjectId())
            << entry.cvport;
    }
    // The model view is never a viewport of a layout.
    drawing->setCVPORT(2);
    device->ShowLayout(drawing->findLayoutNamed(OdString(L"Model")));
    EXPECT_FALSE(View()->IsPaperSpaceView());
    EXPECT_EQ(View()->GetViewportObjectId(), OdDbObjectId());
}
