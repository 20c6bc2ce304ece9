// The input-point manager's entity snaps: which snap point a mode finds near a
// point, the aperture, the suppress bit and the snap point as rubber-line point.

#include "test_view_support.h"

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqOsnapPoint.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbFullSubentPath.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPoint.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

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

TEST_F(OsnapEngine, EachModeFindsItsPointWithinTheAperture)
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
        {"end too far", Bits({1}), {8, 0.3, 0}, std::nullopt, 0},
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
        {"midpoint when the end is far", Bits({1, 2}), {8, 0.3, 0}, OdGePoint3d(5, 0, 0), 2},
        {"quadrant near the cursor before the centre", Bits({3, 5}), {22.8, 0.3, 0}, OdGePoint3d(23, 0, 0), 5},
        {"node", Bits({4}), {30.5, 10.2, 0}, OdGePoint3d(30, 10, 0), 4},
        {"quadrant", Bits({5}), {23.2, 0.3, 0}, OdGePoint3d(23, 0, 0), 5},
        {"intersection", Bits({6}), {5.4, 0.3, 0}, OdGePoint3d(5, 0, 0), 6},
        {"no intersection near one line", Bits({6}), {8, 0.3, 0}, std::nullopt, 0},
        {"nearest", Bits({10}), {7, 0.5, 0}, OdGePoint3d(7, 0, 0), 10},
        // Nearest points give way to any other mode that finds one.
        {"end before nearest", Bits({1, 10}), {9.2, 0.5, 0}, OdGePoint3d(10, 0, 0), 1},
        {"nearest when nothing else", Bits({1, 10}), {7, 0.5, 0}, OdGePoint3d(7, 0, 0), 10},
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
