// Geometric extents of entities through the database hook: the curve's own box with
// its thickness counted once, unbounded curves, degenerate circles, the per-entity
// cache of the kernel's object manager and the graphics node's extents.

#include "CadLibTestSupport.h"

#include "cadlib/TqDbExtensionImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqObjectManager.h>

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbSpline.h>
#include <OdDb/OdDbXline.h>
#include <OdGi/OdGsCache.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <numbers>

using namespace cadlibtest;

namespace
{
// A graphics node that answers fixed extents.
class EntityExtentsNode : public OdGsCache
{
public:
    // Decides whether the node is a source at all; when false, the hook works the box out for
    // itself.
    bool has = true;
    // Looked at when the node has extents: true makes the hook answer eNullExtents instead of
    // computing.
    bool null = false;
    OdGeExtents3d box;
    bool hasExtents() const override { return has; }
    bool isExtentsNull() const override { return null; }
    // Reports success for whatever box holds, even an invalid one, which BlockReferenceRoutes
    // relies on.
    bool extents(OdGeExtents3d& out) const override
    {
        out = box;
        return true;
    }
};

// Calls the hook directly and looks into the object manager to see what a call has stored. The
// hook is not handed the manager by the tests, and each test starts with a fresh pair.
class EntityExtentsTest : public DatabaseFixture
{
protected:
    // Appends the entity to model space and closes it, so that it is not modified.
    template <class T> OdDbObjectId append(OdSmartPtr<T> entity)
    {
        OdSmartPtr<OdDbBlockTableRecord> space =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        // The caller's own smart pointer still holds the entity open after this returns, so
        // callers release it before they open the id again.
        return space->appendOdDbEntity(entity.get());
    }
    template <class T> OdSmartPtr<T> read(const OdDbObjectId& id)
    {
        // Opens for reading, which leaves the entity unmodified and so open to caching. An object
        // of another class gives a null pointer.
        return OdSmartPtr<T>(T::cast(id.openObject().get()));
    }
    bool cached(const OdDbObjectId& id, int bit) const
    {
        // An entity without a context counts as not cached. The bit picks one of the separately
        // stored boxes; for a spline, bit 1 belongs to requests with the first flag false and bit
        // 2 to those with it true.
        const CTqObjectCtx* context = manager.FindObj(id);
        return context != nullptr && (context->GetData().flags & bit) != 0;
    }

    CTqObjectManager manager;
    CTqDbExtensionImpl hook;
};

// Compares the two corners within 1e-9 and prints the actual coordinates on failure.
void expectExtentsBox(const OdGeExtents3d& box, const OdGePoint3d& low, const OdGePoint3d& high)
{
    EXPECT_TRUE(box.minPoint().isEqualTo(low, OdGeTol(1e-9)))
        << box.minPoint().x << "," << box.minPoint().y << "," << box.minPoint().z;
    EXPECT_TRUE(box.maxPoint().isEqualTo(high, OdGeTol(1e-9)))
        << box.maxPoint().x << "," << box.maxPoint().y << "," << box.maxPoint().z;
}
} // namespace

// The line runs from the origin to x = 10, so z comes from the thickness alone. With 5 the box
// must end at z = 5, where counting twice would give 10; with -5 the low corner moves down and the
// high one stays at 0.
TEST_F(EntityExtentsTest, ThicknessIsCountedOnce)
{
    struct Row
    {
        const char* what;
        double thickness;
        OdGeVector3d normal;
        OdGePoint3d low;
        OdGePoint3d high;
    };
    const Row rows[] = {
        {"upwards", 5.0, {0, 0, 1}, {0, 0, 0}, {10, 0, 5}},
        {"downwards", -5.0, {0, 0, 1}, {0, 0, -5}, {10, 0, 0}},
        {"inside the tolerance", 1e-12, {0, 0, 1}, {0, 0, 0}, {10, 0, 0}},
        {"none", 0.0, {0, 0, 1}, {0, 0, 0}, {10, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint({10, 0, 0});
        line->setNormal(row.normal);
        line->setThickness(row.thickness);
        OdGeExtents3d box;
        ASSERT_EQ(hook.getGeomExtents(line.get(), box), eOk);
        expectExtentsBox(box, row.low, row.high);
    }
}

// A ray or construction line has no finite box, so without the first flag the request fails and
// leaves the box invalid.
TEST_F(EntityExtentsTest, UnboundedCurvesHaveABoxOnlyOnRequest)
{
    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setBasePoint({1, 2, 3});
    ray->setUnitDir({0, 1, 0});
    OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setBasePoint({1, 2, 3});
    xline->setUnitDir({0, 1, 0});
    OdGeExtents3d box;
    EXPECT_EQ(hook.getGeomExtents(ray.get(), box, false), eInvalidExtents);
    EXPECT_FALSE(box.isValidExtents());
    EXPECT_EQ(hook.getGeomExtents(xline.get(), box, false), eInvalidExtents);
    for (const OdDbEntity* entity :
         {static_cast<const OdDbEntity*>(ray.get()), static_cast<const OdDbEntity*>(xline.get())})
    {
        // On request the box spans the base point and the base point plus the unit direction:
        // (1,2,3) plus (0,1,0) gives (1,3,3). The construction line gets the same box, although it
        // runs both ways.
        ASSERT_EQ(hook.getGeomExtents(entity, box, true, false), eOk);
        expectExtentsBox(box, {1, 2, 3}, {1, 3, 3});
    }
}

// For a radius this small the box shrinks to the centre and the thickness is dropped too; adding
// it would raise the top from z = 6 to 9.
TEST_F(EntityExtentsTest, DegenerateCircleIsItsCentre)
{
    for (const double radius : {1e-10, 1e-11})
    {
        SCOPED_TRACE(radius);
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter({4, 5, 6});
        circle->setRadius(radius);
        circle->setThickness(3.0);
        OdGeExtents3d box;
        ASSERT_EQ(hook.getGeomExtents(circle.get(), box, true), eOk);
        expectExtentsBox(box, {4, 5, 6}, {4, 5, 6});
    }
}

TEST_F(EntityExtentsTest, CurvesGiveTheBoxOfTheCurveItself)
{
    // A quarter circle of radius 2 from (2,0) to (0,2). The box of the full circle would begin at
    // -2, so the low corner at 0 shows that the arc's limits are respected.
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(2.0);
    arc->setStartAngle(0.0);
    arc->setEndAngle(std::numbers::pi / 2.0);
    OdGeExtents3d box;
    ASSERT_EQ(hook.getGeomExtents(arc.get(), box, false, false), eOk);
    expectExtentsBox(box, {0, 0, 0}, {2, 2, 0});

    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, {0, 0}, 1.0); // a half circle below the chord
    polyline->addVertexAt(1, {2, 0});
    polyline->addVertexAt(2, {2, 3});
    polyline->setThickness(1.0);
    // Bulge 1 turns the chord from (0,0) to (2,0) into a half circle of radius 1 around (1,0),
    // whose lowest point is y = -1. The straight part goes up to (2,3) and the thickness adds z =
    // 1, hence (0,-1,0) to (2,3,1).
    ASSERT_EQ(hook.getGeomExtents(polyline.get(), box, false), eOk);
    expectExtentsBox(box, {0, -1, 0}, {2, 3, 1});

    // A polyline of one repeated point has no arc or line segment.
    OdDbPolylinePtr dot = OdDbPolyline::createObject();
    dot->addVertexAt(0, {1, 1});
    // With a single vertex there is nothing to measure, and the result is an error instead of a
    // box around the point.
    EXPECT_EQ(hook.getGeomExtents(dot.get(), box, false), eInvalidExtents);
}

// The two values of the first flag have separate cache entries, so filling one must not mark the
// other as filled.
TEST_F(EntityExtentsTest, SplineIsComputedOnceAndThenAnsweredFromTheCache)
{
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitPoints({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    const OdDbObjectId id = append(spline);
    // Closes the spline, so that it can be opened again for reading without counting as modified.
    spline.release();

    OdSmartPtr<OdDbSpline> reader = read<OdDbSpline>(id);
    OdGeExtents3d first;
    ASSERT_EQ(hook.getGeomExtents(reader.get(), first, false, true), eOk);
    EXPECT_TRUE(cached(id, 1));
    EXPECT_FALSE(cached(id, 2));
    ASSERT_EQ(hook.getGeomExtents(reader.get(), first, true, true), eOk);
    EXPECT_TRUE(cached(id, 2));

    // A changed cached box is what the next request answers: it was not computed again.
    CTqObjectCtx* context = manager.FindObj(id);
    ASSERT_NE(context, nullptr);
    // Plants a box that the spline could not produce; getting it back proves that the answer came
    // from the cache.
    context->GetData().box1.set({-1, -1, -1}, {1, 1, 1});
    OdGeExtents3d again;
    ASSERT_EQ(hook.getGeomExtents(reader.get(), again, false, true), eOk);
    expectExtentsBox(again, {-1, -1, -1}, {1, 1, 1});

    // Without the second flag the cache is neither read nor filled.
    ASSERT_EQ(hook.getGeomExtents(reader.get(), again, false, false), eOk);
    // The computed box reaches x = 10, whereas the planted one would have given 1.
    EXPECT_DOUBLE_EQ(again.maxPoint().x, 10.0);
}

// Neither an open change nor a failure may leave a context behind, since a later request could
// otherwise be answered with a box that does not fit the entity.
TEST_F(EntityExtentsTest, ModifiedSplineSkipsTheCacheAndAFailedRequestDropsItsContext)
{
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitPoints({{0, 0, 0}, {10, 0, 0}});
    const OdDbObjectId id = append(spline);
    spline.release();
    OdSmartPtr<OdDbSpline> writer(OdDbSpline::cast(id.safeOpenObject(OdDb::kForWrite).get()));
    // Changing the fit points while open for writing sets the modified state and moves the end
    // from x = 10 to 20, so an outdated box would be noticed.
    writer->setFitPoints({{0, 0, 0}, {20, 0, 0}});
    ASSERT_TRUE(writer->isModified());
    OdGeExtents3d box;
    ASSERT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(writer.get()), box, false, true),
              eOk);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 20.0);
    EXPECT_EQ(manager.FindObj(id), nullptr);
    writer.release();

    // A spline without points has no extents to compute: the request fails even though caching is
    // allowed.
    OdDbSplinePtr empty = OdDbSpline::createObject();
    const OdDbObjectId emptyId = append(empty);
    empty.release();
    EXPECT_EQ(hook.getGeomExtents(read<OdDbSpline>(emptyId).get(), box, false, true),
              eNotApplicable);
    EXPECT_EQ(manager.FindObj(emptyId), nullptr);
}

// Walks through the node's three answers: a box, null extents and no extents. Only in the last
// case is the circle itself measured and the result stored.
TEST_F(EntityExtentsTest, GraphicsNodeAnswersBeforeTheComputation)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1.0);
    const OdDbObjectId id = append(circle);
    circle.release();
    OdSmartPtr<OdDbCircle> reader = read<OdDbCircle>(id);
    OdSmartPtr<EntityExtentsNode> node = OdRxObjectImpl<EntityExtentsNode>::createObject();
    // Placed well away from the unit circle, so the coordinates tell which source has answered.
    node->box.set({7, 7, 7}, {8, 8, 8});
    reader->setGsNode(node.get());

    OdGeExtents3d box;
    ASSERT_EQ(hook.getGeomExtents(reader.get(), box, true), eOk);
    expectExtentsBox(box, {7, 7, 7}, {8, 8, 8});
    EXPECT_FALSE(cached(id, 1)) << "the node answered, so nothing was stored";
    node->null = true;
    EXPECT_EQ(hook.getGeomExtents(reader.get(), box, true), eNullExtents);
    // The null flag is still true here, so the success below also shows that it does not count
    // once the node has no extents.
    node->has = false;
    ASSERT_EQ(hook.getGeomExtents(reader.get(), box, true), eOk);
    expectExtentsBox(box, {-1, -1, 0}, {1, 1, 0});
    EXPECT_TRUE(cached(id, 1));
    // The node pointer is declared after the reader and so goes first at the end of the test;
    // detaching it leaves the entity without a reference to it.
    reader->setGsNode(nullptr);
}

// The block holds one line from the origin to (2,2,0), and the maximum x tells the routes apart: 2
// is the library's own box, -5 the one in the node.
TEST_F(EntityExtentsTest, BlockReferenceRoutes)
{
    OdDbBlockTablePtr table =
        OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(L"Square"));
    const OdDbObjectId blockId = table->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint({2, 2, 0});
    block->appendOdDbEntity(line.get());
    // Line, block and table are closed before the reference is measured, so none of them is still
    // open for writing when the block's content is read.
    line.release();
    block.release();
    table.release();
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    const OdDbObjectId id = append(reference);
    reference.release();
    OdSmartPtr<OdDbBlockReference> reader = read<OdDbBlockReference>(id);
    OdSmartPtr<EntityExtentsNode> node = OdRxObjectImpl<EntityExtentsNode>::createObject();
    reader->setGsNode(node.get());

    struct Row
    {
        const char* what;
        bool hasNode;
        bool first;
        bool second;
        OdResult result;
        double maxX;
    };
    // The node holds an invalid box: the library's own box with the first flag, else
    // 35 with the node's box.
    const Row rows[] = {
        {"invalid node, first", true, true, true, eOk, 2.0},
        {"invalid node, no first", true, false, true, eInvalidExtents, -5.0},
        {"no node extents, first", false, true, true, eOk, 2.0},
        {"no cache allowed, first", true, true, false, eOk, 2.0},
    };
    // The low corner lies above the high one, which makes the box invalid. When the request fails
    // it still reaches the caller, so the second row expects -5 together with the error.
    node->box.set({5, 5, 5}, {-5, -5, -5});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        node->has = row.hasNode;
        OdGeExtents3d box;
        EXPECT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(reader.get()), box, row.first,
                                      row.second),
                  row.result);
        EXPECT_DOUBLE_EQ(box.maxPoint().x, row.maxX);
    }
    reader->setGsNode(nullptr);
}

// The point is in no database and caching is off, so the box has to be produced in this call. Both
// corners fall on the position: nothing is added around it.
TEST_F(EntityExtentsTest, UnlistedEntityIsDrawn)
{
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition({3, 4, 0});
    OdGeExtents3d box;
    ASSERT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(point.get()), box, false, false),
              eOk);
    expectExtentsBox(box, {3, 4, 0}, {3, 4, 0});
}
