// The input-point manager's entity snaps: which snap point a mode finds near a
// point, the aperture, the suppress bit and the snap point as rubber-line point.

#include "test_view_support.h"

#include "../src/TqOsnapEngine.h"

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqOsnapPoint.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbFullSubentPath.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace osnaptest
{
using OsnapEngineDocument = viewtest::IdleDocument;

class OsnapEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        document.drawing = OdDbDatabase::createObject();
        document.drawing->initialize();
        manager = std::make_unique<CTqInputPointManagerImpl>(&document);
        // Without a view the aperture is in drawing units.
        manager->SetOsnapAperture(1);

        // Two lines crossing at (5,0), a circle, an arc and a point.
        lineA = Append(MakeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
        lineB = Append(MakeLine(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0)));
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(OdGePoint3d(20, 0, 0));
        circle->setRadius(3);
        Append(circle.get());
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(OdGePoint3d(40, 0, 0));
        arc->setRadius(2);
        arc->setStartAngle(0);
        arc->setEndAngle(M_PI / 2);
        Append(arc.get());
        OdDbPointPtr point = OdDbPoint::createObject();
        point->setPosition(OdGePoint3d(30, 10, 0));
        Append(point.get());
    }
    void TearDown() override
    {
        manager.reset();
        document.drawing.release();
        odUninitialize();
    }

    static OdDbLinePtr MakeLine(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        return line;
    }
    OdDbObjectId Append(OdDbEntity* entity)
    {
        OdDbObjectPtr block = document.drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(entity);
    }
    // The snap point of the modes at a point, computed there.
    const CTqOsnapPointImpl* SnapAt(short osmode, const OdGePoint3d& at)
    {
        manager->SetCurrentOSMODE(osmode);
        manager->SetPrimaryPoint(at, false);
        return manager->GetOsnapPoint(true);
    }
    static short Bits(std::initializer_list<int> modes)
    {
        short bits = 0;
        for (int mode : modes)
            bits = short(bits | CTqUtils::ConvertToOSMODE(mode));
        return bits;
    }

    OdStaticRxObject<OsnapEngineDocument> document;
    std::unique_ptr<CTqInputPointManagerImpl> manager;
    OdDbObjectId lineA;
    OdDbObjectId lineB;
};
} // namespace osnaptest

using namespace osnaptest;

TEST_F(OsnapEngine, EachModeFindsItsPointOfTheObjectUnderTheAperture)
{
    const struct
    {
        const char* name;
        short osmode;
        OdGePoint3d at;
        std::optional<OdGePoint3d> expected;
        int mode;
    } cases[] = {
        {"end", Bits({1}), {9.6, 0.3, 0}, OdGePoint3d(10, 0, 0), 1},
        // The object under the aperture gives its points of the mode wherever they lie.
        {"end of the line under the cursor", Bits({1}), {8, 0.3, 0}, OdGePoint3d(10, 0, 0), 1},
        {"the nearer end", Bits({1}), {2, -0.3, 0}, OdGePoint3d(0, 0, 0), 1},
        {"no end with no curve under the cursor", Bits({1}), {8, 1.5, 0}, std::nullopt, 0},
        {"quadrant of the circle under the cursor", Bits({5}),
         {20 + 3 * std::cos(1.2), 3 * std::sin(1.2), 0}, OdGePoint3d(20, 3, 0), 5},
        {"mid", Bits({2}), {5.3, 0.4, 0}, OdGePoint3d(5, 0, 0), 2},
        {"arc mid", Bits({2}), {41.5, 1.6, 0}, OdGePoint3d(40 + 2 * std::cos(M_PI / 4),
                                                            2 * std::sin(M_PI / 4), 0), 2},
        {"centre", Bits({3}), {20.4, 0.4, 0}, OdGePoint3d(20, 0, 0), 3},
        // Midpoints and centres belong to the curve under the aperture.
        {"mid of the line under the cursor", Bits({2}), {1.5, 0.3, 0}, OdGePoint3d(5, 0, 0), 2},
        {"mid with no curve under the cursor", Bits({2}), {1.5, 1.5, 0}, std::nullopt, 0},
        {"centre of the circle under the cursor", Bits({3}), {20.3, 3.2, 0}, OdGePoint3d(20, 0, 0), 3},
        {"centre of the arc under the cursor", Bits({3}), {41.1, 1.6, 0}, OdGePoint3d(40, 0, 0), 3},
        {"no centre inside the circle", Bits({3}), {21.5, 0, 0}, std::nullopt, 0},
        {"no centre of a line", Bits({3}), {1.5, 0.3, 0}, std::nullopt, 0},
        {"end near the cursor before the midpoint", Bits({1, 2}), {9.6, 0.3, 0}, OdGePoint3d(10, 0, 0), 1},
        {"the nearer of end and midpoint", Bits({1, 2}), {8, 0.3, 0}, OdGePoint3d(10, 0, 0), 1},
        {"the nearer of midpoint and end", Bits({1, 2}), {6, 0.3, 0}, OdGePoint3d(5, 0, 0), 2},
        {"quadrant near the cursor before the centre", Bits({3, 5}), {22.8, 0.3, 0}, OdGePoint3d(23, 0, 0), 5},
        {"node", Bits({4}), {30.5, 10.2, 0}, OdGePoint3d(30, 10, 0), 4},
        {"quadrant", Bits({5}), {23.2, 0.3, 0}, OdGePoint3d(23, 0, 0), 5},
        {"intersection", Bits({6}), {5.4, 0.3, 0}, OdGePoint3d(5, 0, 0), 6},
        {"no intersection near one line", Bits({6}), {8, 0.3, 0}, std::nullopt, 0},
        {"nearest", Bits({10}), {7, 0.5, 0}, OdGePoint3d(7, 0, 0), 10},
        // Nearest points give way to any other mode that finds one.
        {"end before nearest", Bits({1, 10}), {9.2, 0.5, 0}, OdGePoint3d(10, 0, 0), 1},
        {"nearest when nothing else (a circle has no end)", Bits({1, 10}), {20, 3.4, 0},
         OdGePoint3d(20, 3, 0), 10},
        // Of several modes the nearest point wins.
        {"nearer of two modes", Bits({1, 6}), {5.2, 0.1, 0}, OdGePoint3d(5, 0, 0), 6},
        {"suppressed", Bits({1, 15}), {9.6, 0.3, 0}, std::nullopt, 0},
        {"no modes", 0, {9.6, 0.3, 0}, std::nullopt, 0},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const CTqOsnapPointImpl* snap = SnapAt(entry.osmode, entry.at);
        ASSERT_EQ(snap != nullptr, entry.expected.has_value());
        if (snap == nullptr)
            continue;
        EXPECT_NEAR(snap->GetPoint().distanceTo(*entry.expected), 0, 1e-9);
        EXPECT_EQ(snap->GetMode(), entry.mode);
    }
}

TEST_F(OsnapEngine, AnIntersectionNamesBothCurves)
{
    const CTqOsnapPointImpl* snap = SnapAt(Bits({6}), OdGePoint3d(5.2, 0.2, 0));
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(snap->GetFirstPath().size(), 1u);
    ASSERT_EQ(snap->GetSecondPath().size(), 1u);
    EXPECT_EQ(snap->GetFirstPath()[0], lineA);
    EXPECT_EQ(snap->GetSecondPath()[0], lineB);
}

TEST_F(OsnapEngine, SnapsFollowTheCalculationSwitchAndTheAperture)
{
    manager->EnableOsnapCalculation(false);
    EXPECT_EQ(SnapAt(Bits({1}), OdGePoint3d(9.6, 0.3, 0)), nullptr);
    manager->EnableOsnapCalculation(true);
    manager->SetOsnapAperture(3);
    EXPECT_NE(SnapAt(Bits({1}), OdGePoint3d(8, 0.3, 0)), nullptr);
}

TEST_F(OsnapEngine, TheSnapPointIsTheRubberLinePointUntilCleared)
{
    manager->GetHitTestInfoImpl().SetCursor(OdGePoint3d(1, 2, 0));
    EXPECT_EQ(manager->GetRubberLinePoint(), OdGePoint3d(1, 2, 0));
    OdDbObjectIdArray ids;
    ids.append(lineA);
    manager->SetOsnapPoint(CTqOsnapPoint::kEndpoint, OdGePoint3d(10, 0, 0), OdDbFullSubentPath(ids),
                           OdDbFullSubentPath());
    EXPECT_EQ(manager->GetRubberLinePoint(), OdGePoint3d(10, 0, 0));
    EXPECT_EQ(manager->GetOsnapPoint(false)->GetFirstPath()[0], lineA);
    manager->SetOsnapPoint(nullptr);
    EXPECT_EQ(manager->GetRubberLinePoint(), OdGePoint3d(1, 2, 0));
}

// Grid snap: with SNAPMODE on the cursor point keeps to SNAPBASE plus whole steps of
// SNAPUNIT, turned by SNAPANG; an entity-snap point still wins over it.
TEST_F(OsnapEngine, GridSnapKeepsTheCursorPointOnTheSnapGrid)
{
    const double root3 = std::sqrt(3.0);
    const struct
    {
        const char* name;
        bool on;
        OdGePoint2d unit;
        OdGePoint2d base;
        double angle;
        bool isometric;
        OdGePoint3d cursor;
        OdGePoint3d expected;
    } cases[] = {
        {"off", false, {0.5, 0.5}, {0, 0}, 0, false, {25.4634, 27.0192, 0}, {25.4634, 27.0192, 0}},
        {"half steps", true, {0.5, 0.5}, {0, 0}, 0, false, {25.4634, 27.0192, 0}, {25.5, 27, 0}},
        {"steps of their own per axis", true, {2, 5}, {0, 0}, 0, false, {25.4634, 27.0192, 0}, {26, 25, 0}},
        {"from the snap base", true, {0.5, 0.5}, {0.1, 0.2}, 0, false, {25.4634, 27.0192, 0}, {25.6, 27.2, 0}},
        {"below and left of the origin", true, {0.5, 0.5}, {0, 0}, 0, false, {-3.3, -0.7, 0}, {-3.5, -0.5, 0}},
        {"turned a right angle", true, {1, 2}, {0, 0}, M_PI / 2, false, {25.4634, 27.0192, 0}, {26, 27, 0}},
        {"isometric lattice", true, {1, 1}, {0, 0}, 0, true, {0.8, 0.4, 0}, {root3 / 2, 0.5, 0}},
        {"elevation kept", true, {0.5, 0.5}, {0, 0}, 0, false, {1.2, 3.4, 7}, {1, 3.5, 7}},
        {"no step: no snap", true, {0, 0}, {0, 0}, 0, false, {1.2, 3.4, 0}, {1.2, 3.4, 0}},
    };
    OdDbDatabase* drawing = document.drawing.get();
    auto set = [drawing](const wchar_t* name, const OdResBufPtr& value)
    { drawing->setSysVar(OdString(name), value.get()); };
    auto pair = [](const OdGePoint2d& p)
    {
        OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtPoint);
        rb->setCoords(p.x, p.y, 0.0);
        return rb;
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        set(L"SNAPMODE", OdResBuf::newRb(OdResBuf::kRtShort, entry.on ? 1 : 0));
        set(L"SNAPUNIT", pair(entry.unit));
        set(L"SNAPBASE", pair(entry.base));
        set(L"SNAPANG", OdResBuf::newRb(OdResBuf::kRtDouble, entry.angle));
        set(L"SNAPSTYL", OdResBuf::newRb(OdResBuf::kRtShort, entry.isometric ? 1 : 0));
        manager->GetHitTestInfoImpl().SetCursor(entry.cursor);
        const OdGePoint3d point = manager->GetRubberLinePoint();
        EXPECT_NEAR(point.x, entry.expected.x, 1e-9);
        EXPECT_NEAR(point.y, entry.expected.y, 1e-9);
        EXPECT_NEAR(point.z, entry.expected.z, 1e-9);
    }

    set(L"SNAPMODE", OdResBuf::newRb(OdResBuf::kRtShort, 1));
    set(L"SNAPUNIT", pair(OdGePoint2d(3, 3)));
    set(L"SNAPSTYL", OdResBuf::newRb(OdResBuf::kRtShort, 0));
    set(L"SNAPANG", OdResBuf::newRb(OdResBuf::kRtDouble, 0.0));
    set(L"SNAPBASE", pair(OdGePoint2d(0, 0)));
    EXPECT_NE(SnapAt(Bits({1}), OdGePoint3d(9.6, 0.3, 0)), nullptr);
    manager->GetHitTestInfoImpl().SetCursor(OdGePoint3d(9.6, 0.3, 0));
    EXPECT_EQ(manager->GetRubberLinePoint(), OdGePoint3d(10, 0, 0));
    manager->SetOsnapPoint(nullptr);
    EXPECT_EQ(manager->GetRubberLinePoint(), OdGePoint3d(9, 0, 0));
}

// With a display showing the drawing, snaps look only at the entities its index puts
// near the cursor; what they find is what a walk over the whole drawing finds.
namespace osnaptest
{
class IndexedSnaps : public ::testing::Test
{
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    void SetUp() override
    {
        odInitialize(nullptr);
        document.drawing = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        ASSERT_TRUE(viewtest::ReadDxfFile(document.drawing.get(),
                                          std::string(TQ_DRAWING_TEST_DATA) + "/every_entity.dxf"));
        OdDbDatabase* drawing = document.drawing.get();
        // Besides one entity of each kind: lines that cross, and lines that cross only
        // as seen from above, a line standing up by its thickness, an
        // invisible line, a line on a locked layer, and a block whose insertion point
        // lies off its drawn lines, next to an attribute definition it does not show.
        viewtest::AddLine(drawing, {2, 30, 0}, {10, 38, 0});
        viewtest::AddLine(drawing, {2, 38, 0}, {10, 30, 0});
        viewtest::AddLine(drawing, {12, 30, 5}, {16, 38, 5});
        viewtest::AddLine(drawing, {12, 38, 0}, {16, 30, 0});
        const OdDbObjectId thick = viewtest::AddLine(drawing, {20, 40, 0}, {30, 45, 0});
        OdDbLine::cast(thick.safeOpenObject(OdDb::kForWrite).get())->setThickness(5.0);
        const OdDbObjectId hidden = viewtest::AddLine(drawing, {22, 30, 0}, {34, 36, 0});
        OdDbEntity::cast(hidden.safeOpenObject(OdDb::kForWrite).get())
            ->setVisibility(OdDb::kInvisible);
        const OdDbObjectId locked = viewtest::AddLine(drawing, {40, 30, 0}, {46, 38, 0});
        viewtest::PutOnLayer(locked, viewtest::AddLayer(drawing, L"LOCKED", false, false, true));
        const OdDbObjectId block = viewtest::AddBlock(drawing, L"OFFSET");
        viewtest::AddLine(drawing, {6, 6, 0}, {9, 6, 0}, block);
        viewtest::AddNew<OdDbAttributeDefinition>(
            drawing,
            [](OdDbAttributeDefinition& definition)
            {
                definition.setPosition(OdGePoint3d(0.5, 0.5, 0));
                definition.setHeight(1.0);
                definition.setTag(OdString(L"TAG"));
                definition.setTextString(OdString(L"value"));
            },
            block);
        viewtest::AddInsert(drawing, block, {55, 25, 0});
        wide = viewtest::AddNew<OdDbPolyline>(drawing,
                                              [](OdDbPolyline& polyline)
                                              {
                                                  polyline.addVertexAt(0, {60, 5}, 0.4);
                                                  polyline.addVertexAt(1, {75, 5});
                                                  polyline.setConstantWidth(0.3);
                                              });

        device = viewtest::ShowOnDevice(&document, drawing, kWidth, kHeight);
        viewtest::LookDownAt(device->GetActiveView(), {100, 50, 0}, 200, 100);
        manager = std::make_unique<CTqInputPointManagerImpl>(&document);
        manager->SetOsnapAperture(5);
    }
    void TearDown() override
    {
        manager.reset();
        device.release();
        document.drawing.release();
        odUninitialize();
    }

    // Drawing the picture indexes the shown entities.
    void Index() { viewtest::RenderImage(device.get(), kWidth, kHeight); }

    std::optional<CTqOsnapPointImpl> Walked(short osmode, const OdGePoint3d& at)
    {
        return CTqOsnapEngine::Find(document.drawing->getActiveLayoutBTRId(), at,
                                    manager->GetOsnapApertureInDrawing(), osmode, at,
                                    device->GetActiveView()->GetViewingMatrix());
    }
    const CTqOsnapPointImpl* Snapped(short osmode, const OdGePoint3d& at)
    {
        manager->SetCurrentOSMODE(osmode);
        manager->SetPrimaryPoint(at, false);
        return manager->GetOsnapPoint(true);
    }
    static bool Same(const CTqOsnapPointImpl* a, const std::optional<CTqOsnapPointImpl>& b)
    {
        if ((a == nullptr) != !b)
            return false;
        return a == nullptr ||
               (a->GetMode() == b->GetMode() && a->GetPoint() == b->GetPoint() &&
                a->GetFirstPath() == b->GetFirstPath() && a->GetSecondPath() == b->GetSecondPath());
    }

    OdStaticRxObject<viewtest::IdleDocument> document;
    CTqDisplayDeviceImplPtr device;
    std::unique_ptr<CTqInputPointManagerImpl> manager;
    OdDbObjectId wide;
};
} // namespace osnaptest

TEST_F(IndexedSnaps, EveryModeFindsWhatTheWalkFindsAcrossTheDrawing)
{
    Index();
    std::vector<OdDbObjectId> candidates;
    const OdDbObjectId block = document.drawing->getActiveLayoutBTRId();
    const double aperture = manager->GetOsnapApertureInDrawing();
    ASSERT_TRUE(device->SnapCandidates(block, {150, 5, 0}, aperture, candidates));
    const size_t few = candidates.size();
    ASSERT_TRUE(device->SnapCandidates(block, {100, 50, 0}, 1000.0, candidates));
    // The index does leave entities out.
    EXPECT_LT(few, candidates.size());

    std::vector<short> modes = {short(0x3FFF & ~0x400)};
    for (int bit = 0; bit < 12; ++bit)
        if (bit != 10)
            modes.push_back(short(1 << bit));
    // Positions closer than the aperture (2.5 units): every snap point is met.
    for (const short osmode : modes)
    {
        int found = 0;
        for (double x = -1.3; x <= 201.0; x += 2.1)
            for (double y = -1.1; y <= 101.0; y += 2.1)
            {
                const OdGePoint3d at(x, y, 0);
                const std::optional<CTqOsnapPointImpl> walked = Walked(osmode, at);
                const CTqOsnapPointImpl* snapped = Snapped(osmode, at);
                found += walked ? 1 : 0;
                if (!Same(snapped, walked))
                    ADD_FAILURE() << "modes " << osmode << " at " << x << "," << y;
            }
        EXPECT_GT(found, 0) << "modes " << osmode;
    }
}

TEST_F(IndexedSnaps, AfterAChangeSnapsWalkTheDrawingUntilItIsIndexedAgain)
{
    Index();
    std::vector<OdDbObjectId> candidates;
    const OdDbObjectId block = document.drawing->getActiveLayoutBTRId();
    EXPECT_TRUE(device->SnapCandidates(block, {0, 0, 0}, 1.0, candidates));
    const OdDbObjectId line = viewtest::AddLine(document.drawing.get(), {2, 2, 0}, {3, 3, 0});
    EXPECT_FALSE(device->SnapCandidates(block, {0, 0, 0}, 1.0, candidates));
    const CTqOsnapPointImpl* snap = Snapped(1, OdGePoint3d(3.2, 3.1, 0));
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->GetFirstPath()[0], line);
    Index();
    EXPECT_TRUE(device->SnapCandidates(block, {0, 0, 0}, 1.0, candidates));
    snap = Snapped(1, OdGePoint3d(3.2, 3.1, 0));
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->GetFirstPath()[0], line);

    // Another block than the one shown, and extents an extension may give, are walked.
    EXPECT_FALSE(device->SnapCandidates(document.drawing->getPaperSpaceId(), {0, 0, 0}, 1.0,
                                        candidates));
    CTqDbExtension extension;
    SetTqDbExtension(&extension);
    EXPECT_FALSE(device->SnapCandidates(block, {0, 0, 0}, 1.0, candidates));
    SetTqDbExtension(nullptr);
    EXPECT_TRUE(device->SnapCandidates(block, {0, 0, 0}, 1.0, candidates));
}

TEST_F(IndexedSnaps, AWidePolylineIsLookedAtWhereverTheCursorIs)
{
    Index();
    std::vector<OdDbObjectId> candidates;
    ASSERT_TRUE(device->SnapCandidates(document.drawing->getActiveLayoutBTRId(), {190, 95, 0},
                                       1.0, candidates));
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), wide), candidates.end());
}
