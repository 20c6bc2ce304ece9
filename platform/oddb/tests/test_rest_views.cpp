// The library's view protocol extensions: registered at start on viewports and on
// viewport and view records, eye system of a view, and zooming a viewport to what
// model space holds.

#include <OdDb/OdAbstractViewPE.h>
#include <OdDb/OdDbAbstractViewportData.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

namespace
{

// The extension of class T on the object (queryX hands out a reference of its own).
template <class T> OdSmartPtr<T> extension(const OdRxObject* pObject)
{
    // Attaching takes over the reference that queryX returned; constructing the pointer without it
    // would add a second one that nobody releases.
    OdRxObjectPtr found(pObject->queryX(T::desc()), kOdRxObjAttach);
    // When the object has no such extension, found is null and so is the result, which the test on
    // a line relies on.
    return T::cast(found.get());
}

bool restViewsNear(const OdGePoint3d& a, const OdGePoint3d& b)
{
    // The tolerance absorbs the rounding that comes in with the sine and cosine of the twist
    // angle.
    return a.isEqualTo(b, OdGeTol(1e-9));
}

class RestViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        // Gives the new database its model space and paper space, which addLine and the zoom tests
        // open.
        db->initialize();
    }
    void TearDown() override
    {
        db.release();
        standin::resetAll();
    }

    void addLine(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        // safeOpenObject throws where openObject would return null, so the cast pointer below can
        // be used without a check. The space and the line are closed when their pointers go out of
        // scope on return.
        OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    }

    OdDbDatabasePtr db;
};

TEST_F(RestViews, ExtensionsAreRegisteredOnTheThreeViewClasses)
{
    const OdRxObjectPtr objects[] = {OdDbViewport::createObject(),
                                     OdDbViewportTableRecord::createObject(),
                                     OdDbViewTableRecord::createObject()};
    for (const OdRxObjectPtr& object : objects)
    {
        OdAbstractViewPEPtr view = extension<OdAbstractViewPE>(object.get());
        ASSERT_FALSE(view.isNull()) << object->isA()->name().c_str();
        EXPECT_FALSE(extension<OdDbAbstractViewportData>(object.get()).isNull());
        EXPECT_FALSE(view->isPerspective(object.get()));
    }
    // A line shares the entity base class with OdDbViewport, so null here shows that the
    // registration does not sit on that common base.
    EXPECT_TRUE(extension<OdAbstractViewPE>(OdDbLine::createObject().get()).isNull());
}

TEST_F(RestViews, EyeSystemHasItsOriginAtTheTargetAndTurnsWithTheTwist)
{
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setViewTarget(OdGePoint3d(10, 5, 0));
    // Half of pi, a quarter turn, which keeps the expected eye coordinates at whole numbers.
    viewport->setTwistAngle(0.5 * 3.14159265358979323846);
    OdAbstractViewPEPtr view = extension<OdAbstractViewPE>(viewport.get());
    EXPECT_TRUE(restViewsNear(view->worldToEye(viewport.get()) * OdGePoint3d(10, 5, 0), OdGePoint3d()));
    // A quarter turn of the view turns the world's x axis onto the eye's -y.
    EXPECT_TRUE(
        restViewsNear(view->worldToEye(viewport.get()) * OdGePoint3d(11, 5, 0), OdGePoint3d(0, -1, 0)));
    // The same pair of points taken the other way, so the two matrices must be inverse to each
    // other.
    EXPECT_TRUE(
        restViewsNear(view->eyeToWorld(viewport.get()) * OdGePoint3d(0, -1, 0), OdGePoint3d(11, 5, 0)));
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    // No UCS was set on this viewport, so the answer is false, yet x must still come back as the
    // world's x axis.
    EXPECT_FALSE(view->getUcs(viewport.get(), origin, x, y));
    EXPECT_EQ(x, OdGeVector3d::kXAxis);
}

TEST_F(RestViews, ZoomExtentsFitsTheViewportToModelSpace)
{
    // The two lines together span (-10, -10) to (40, 10), which is 50 by 20 with its centre at
    // (15, 0).
    addLine({0, 0, 0}, {40, 10, 0});
    addLine({-10, -10, 0}, {0, 0, 0});
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setWidth(20.0);
    viewport->setHeight(10.0);
    OdDbObjectPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    // zoomExtents gets no database argument, so the viewport must belong to one before model space
    // can be found through it.
    static_cast<OdDbBlockTableRecord*>(paper.get())->appendOdDbEntity(viewport.get());

    OdAbstractViewPEPtr view = extension<OdAbstractViewPE>(viewport.get());
    OdGeExtents3d box;
    ASSERT_TRUE(view->viewExtents(viewport.get(), box));
    EXPECT_TRUE(restViewsNear(box.minPoint(), OdGePoint3d(-10, -10, 0)));
    // A null box means the extents of model space, and the factor 1.02 adds two percent to both
    // sides of the fitted view.
    view->zoomExtents(viewport.get(), nullptr, 1.02);
    // 50 wide and 20 high on a sheet twice as wide as high: the width decides.
    EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(15, 0)));
    // The viewport measures 20 by 10, a ratio of 2, so a width of 50 asks for a height of 50 / 2 =
    // 25. That is more than the 20 the lines need, and with the factor it becomes 25.5.
    EXPECT_NEAR(viewport->viewHeight(), 25.0 * 1.02, 1e-9);
    EXPECT_NEAR(view->fieldWidth(viewport.get()), 50.0 * 1.02, 1e-9);
}

TEST_F(RestViews, ZoomExtentsOnRecordsAndOnAnEmptyDrawing)
{
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setHeight(4.0);
    record->setWidth(8.0);
    db->addOdDbObject(record.get());
    // The same extension is called with the view record further down, so it must go by the object
    // passed in, not by the one it was fetched from.
    OdAbstractViewPEPtr view = extension<OdAbstractViewPE>(record.get());

    // Nothing in model space: nothing changes.
    view->zoomExtents(record.get(), nullptr, 1.0);
    EXPECT_DOUBLE_EQ(record->height(), 4.0);

    addLine({0, 0, 0}, {2, 6, 0});
    view->zoomExtents(record.get(), nullptr, 1.0);
    EXPECT_TRUE(record->centerPoint().isEqualTo(OdGePoint2d(1, 3)));
    // Here the height decides. The line needs 2 by 6, and at the record's ratio of 8 / 4 = 2 a
    // width of 2 would ask for a height of just 1. So the height becomes 6 and the width 12.
    EXPECT_DOUBLE_EQ(record->height(), 6.0);
    EXPECT_DOUBLE_EQ(record->width(), 12.0);

    OdDbViewTableRecordPtr named = OdDbViewTableRecord::createObject();
    named->setHeight(1.0);
    named->setWidth(1.0);
    db->addOdDbObject(named.get());
    OdGeExtents3d given;
    given.addPoint(OdGePoint3d(-1, -1, 0));
    given.addPoint(OdGePoint3d(3, 1, 0));
    // The given box takes precedence over model space, whose centre would be (1, 3). It is 4 by 2,
    // and the square view needs 4 by 4 to show it, doubled by the factor to 8 by 8.
    view->zoomExtents(named.get(), &given, 2.0);
    EXPECT_TRUE(named->centerPoint().isEqualTo(OdGePoint2d(1, 0)));
    EXPECT_DOUBLE_EQ(named->height(), 8.0);
    EXPECT_DOUBLE_EQ(named->width(), 8.0);
}

} // namespace
