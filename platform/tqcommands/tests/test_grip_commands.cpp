// What a click at the command prompt runs: "._MAINSELECT" picking into the main
// selection set or starting a window, and "._SNAPGRIP" stretching the grip of the
// selected objects; ZOOM's Fit from the middle double-click.

#include "CommandTestSupport.h"

#include "TqMainSelectCommand.h"
#include "TqSnapGripCommand.h"

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>

using namespace commandtest;

namespace
{

class GripTest : public MainSelectionTest
{
protected:
    OdDbObjectId AddLine(const OdGePoint3d& from, const OdGePoint3d& to,
                         const wchar_t* layer = nullptr)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        const OdDbObjectId id = AddToModelSpace(document.drawing, line.get());
        if (layer != nullptr)
            OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setLayer(OdString(layer));
        return id;
    }
    void AddLockedLayer(const wchar_t* name)
    {
        OdDbLayerTablePtr table =
            document.drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        layer->setIsLocked(true);
        table->add(layer.get());
    }
};

TEST_F(GripTest, ClickPicksTheObjectUnderItOrStartsAWindow)
{
    const OdDbObjectId line = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    // Something under the point: picked, no window.
    io().selected.append(line);
    Queue({At(5, 0)});
    OdStaticRxObject<CTqMainSelectCommand>().execute(&document);
    EXPECT_EQ(io().selectModes, (std::vector<int>{CTqUserIO::kSelectSinglePoint}));
    EXPECT_EQ(main->GetIdArray().size(), 1u);

    // Nothing under the point: the window from it follows.
    Fresh();
    document.mainSelection = main.get();
    main->Clear();
    Queue({At(50, 50)});
    OdStaticRxObject<CTqMainSelectCommand>().execute(&document);
    EXPECT_EQ(io().selectModes,
              (std::vector<int>{CTqUserIO::kSelectSinglePoint, CTqUserIO::kSelectBox}));
    EXPECT_TRUE(main->GetIdArray().isEmpty());
}

TEST_F(GripTest, SnapGripMovesTheGripOfEverySelectedObjectAtThatPoint)
{
    const OdDbObjectId a = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbObjectId b = AddLine(OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0));
    const OdDbObjectId unselected = AddLine(OdGePoint3d(10, 0, 0), OdGePoint3d(20, 0, 0));
    OdArray<OdDbObjectId> ids;
    ids.append(a);
    ids.append(b);
    main->SetIdArray_obsolete(ids, false, false);

    Queue({At(10, 0), At(12, 3)});
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    auto line = [](const OdDbObjectId& id) { return OdDbLine::cast(id.safeOpenObject().get()); };
    EXPECT_TRUE(line(a)->endPoint().isEqualTo(OdGePoint3d(12, 3, 0)));
    EXPECT_TRUE(line(a)->startPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(line(b)->startPoint().isEqualTo(OdGePoint3d(12, 3, 0)));
    EXPECT_TRUE(line(unselected)->startPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
    // The grip's point is the base of the stretch prompt.
    ASSERT_EQ(io().bases.size(), 2u);
    ASSERT_NE(io().bases[1], nullptr);

    // A circle's quadrant grip sets its radius; its centre grip moves it.
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(30, 0, 0));
    circle->setRadius(1);
    const OdDbObjectId c = AddToModelSpace(document.drawing, circle.get());
    ids.clear();
    ids.append(c);
    main->SetIdArray_obsolete(ids, false, false);
    Queue({At(31, 0), At(33, 0), At(30, 0), At(30, 5)});
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    OdDbCirclePtr after = OdDbCircle::cast(c.safeOpenObject().get());
    EXPECT_DOUBLE_EQ(after->radius(), 3.0);
    EXPECT_TRUE(after->center().isEqualTo(OdGePoint3d(30, 5, 0)));
}

// Selected objects on a locked layer keep their shape at a grip they share with others;
// those that had the grip are counted once, those elsewhere are not.
TEST_F(GripTest, SnapGripLeavesObjectsOnALockedLayerAndSaysHowMany)
{
    AddLockedLayer(L"Fixed");
    const OdDbObjectId free = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbObjectId up = AddLine(OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0), L"Fixed");
    const OdDbObjectId on = AddLine(OdGePoint3d(10, 0, 0), OdGePoint3d(20, 0, 0), L"Fixed");
    const OdDbObjectId away = AddLine(OdGePoint3d(50, 50, 0), OdGePoint3d(60, 60, 0), L"Fixed");
    OdArray<OdDbObjectId> ids;
    for (const OdDbObjectId& id : {free, up, on, away})
        ids.append(id);
    main->SetIdArray_obsolete(ids, false, false);

    Queue({At(10, 0), At(12, 3)});
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    auto line = [](const OdDbObjectId& id) { return OdDbLine::cast(id.safeOpenObject().get()); };
    EXPECT_TRUE(line(free)->endPoint().isEqualTo(OdGePoint3d(12, 3, 0)));
    EXPECT_TRUE(line(up)->startPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
    EXPECT_TRUE(line(on)->startPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
    ASSERT_EQ(io().written.size(), 1u);
    EXPECT_EQ(io().written[0], CTqString(L"\n2 were on a locked layer."));
}

// An arc's grips reshape it; a grip move the shape cannot take (the middle of an arc
// into the line of its ends) changes nothing and says so in words, naming no class.
TEST_F(GripTest, SnapGripReshapesAnArcAndRefusesWhatItCannotTake)
{
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(0, 0, 0));
    arc->setRadius(1);
    arc->setStartAngle(0);
    arc->setEndAngle(3.141592653589793);
    const OdDbObjectId id = AddToModelSpace(document.drawing, arc.get());
    arc.release();
    OdArray<OdDbObjectId> ids;
    ids.append(id);
    main->SetIdArray_obsolete(ids, false, false);

    Queue({At(1, 0), At(2, 0)});
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    OdDbArcPtr after = OdDbArc::cast(id.safeOpenObject().get());
    OdGePoint3d start;
    after->getStartPoint(start);
    EXPECT_TRUE(start.isEqualTo(OdGePoint3d(2, 0, 0)));
    const double radius = after->radius();
    const OdGePoint3d center = after->center();
    after.release();
    EXPECT_TRUE(io().written.empty());

    // The middle grip, now on the arc through (2,0), (0,1) and (-1,0), pulled onto the
    // line of the ends.
    OdGePoint3dArray grips;
    OdDbEntity::cast(id.safeOpenObject().get())->getGripPoints(grips);
    Queue({At(grips[1].x, grips[1].y), At(0.5, 0)});
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    after = OdDbArc::cast(id.safeOpenObject().get());
    EXPECT_DOUBLE_EQ(after->radius(), radius);
    EXPECT_TRUE(after->center().isEqualTo(center));
    ASSERT_EQ(io().written.size(), 1u);
    EXPECT_EQ(io().written[0], CTqString(L"\nThe object cannot take its grip there."));
}

TEST_F(CommandTest, MainSelectionCommandsNeedTheDocumentsSet)
{
    OdStaticRxObject<CTqMainSelectCommand>().execute(&document);
    OdStaticRxObject<CTqSnapGripCommand>().execute(&document);
    EXPECT_EQ(io().written.size(), 2u);
    EXPECT_TRUE(io().answers.empty());
}

} // namespace
