#include "SelectionTestSupport.h"

#include "input/TqMainSelectionSet.h"

#include <Tq/CTqInputContextReactor.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbFullSubentPath.h>
#include <OdGe/OdGeExtents3d.h>

using namespace inputtest;

namespace
{
class NentselEvents : public CTqInputContextReactor
{
public:
    int begins = 0;
    std::vector<int> ends;
    unsigned pathLength = 0;
    void BeginNentsel(CTqUserIO*) override { ++begins; }
    void EndNentsel(int code, CTqUserIO*, const OdDbFullSubentPath& path,
                    const OdGePoint3d&) override
    {
        ends.push_back(code);
        pathLength = path.objectIds().size();
    }
};

// Block "A" holds a line from (0, 0) to (2, 0); block "B" holds A at (5, 0); the
// drawing holds B at (100, 50), so the line runs from (105, 50) to (107, 50).
class Nentsel : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        set = OdSmartPtr<CTqSelectionSetImplPrivate>(
            new CTqSelectionSetImplPrivate(document.get(), false, true), kOdRxObjAttach);
        const OdDbObjectId blockA = Block(L"A");
        line = Line({0, 0, 0}, {2, 0, 0}, blockA);
        const OdDbObjectId blockB = Block(L"B");
        inner = Insert(blockA, {5, 0, 0}, blockB);
        outer = Insert(blockB, {100, 50, 0});
        IO()->AddInputContextReactor(&events);
        transform.setToTranslation(OdGeVector3d(-1, -1, -1));
        containers.append(OdDbObjectId());
    }
    void TearDown() override
    {
        IO()->RemoveInputContextReactor(&events);
        set.release();
        SelectionTest::TearDown();
    }

    // An attribute of the reference, placed where the reference itself lies.
    OdDbObjectId Attach(const OdDbObjectId& reference, const OdGePoint3d& at, bool invisible)
    {
        OdDbBlockReferencePtr owner =
            OdDbBlockReference::cast(reference.safeOpenObject(OdDb::kForWrite).get());
        OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setPosition(at);
        attribute->setHeight(1);
        attribute->setTag(OdString(L"TAG"));
        attribute->setTextString(OdString(L"VALUE"));
        attribute->setInvisible(invisible);
        return owner->appendAttribute(attribute.get());
    }
    // The middle of an entity's extents, moved by shift.
    static OdGePoint3d Centre(const OdDbObjectId& id, const OdGeVector3d& shift)
    {
        OdGeExtents3d box;
        EXPECT_EQ(OdDbEntity::cast(id.safeOpenObject().get())->getGeomExtents(box), eOk);
        return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0 + shift;
    }

    int Pick(int usePoint)
    {
        return IO()->DoNentsel(CTqString(L"Pick"), set.get(), nullptr, point, usePoint, transform,
                               containers, 0, 0, nullptr);
    }

    OdSmartPtr<CTqSelectionSetImplPrivate> set;
    OdDbObjectId line, inner, outer;
    NentselEvents events;
    OdGePoint3d point{106, 50, 0};
    OdGeMatrix3d transform;
    OdArray<OdDbObjectId> containers;
};
} // namespace

TEST_F(Nentsel, AGivenPointPicksTheInnermostEntityWithItsContainers)
{
    EXPECT_EQ(Pick(1), 5100);
    EXPECT_TRUE(parser->steps.empty());
    EXPECT_TRUE(Written().isEmpty()) << "a given point shows no prompt";
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), line);
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(containers[0], outer);
    EXPECT_EQ(containers[1], inner);
    const OdGePoint3d end = transform * OdGePoint3d(2, 0, 0);
    EXPECT_NEAR(end.x, 107, 1e-9);
    EXPECT_NEAR(end.y, 50, 1e-9);
    EXPECT_EQ(events.begins, 1);
    EXPECT_EQ(events.ends, (std::vector<int>{5100}));
    EXPECT_EQ(events.pathLength, 3u);
    // The nested-selection state is put back.
    EXPECT_FALSE(set->GetNestedEntSelect());
    EXPECT_EQ(IO()->GetInputContextCount(), 1) << "only the idle level is left";
}

TEST_F(Nentsel, APickedPointWorksAsAGivenOne)
{
    Answer({Point(106, 50)});
    EXPECT_EQ(Pick(0), 5100);
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(containers[0], outer);
    EXPECT_EQ(point, OdGePoint3d(106, 50, 0));
}

TEST_F(Nentsel, AMissEmptiesContainersAndTransform)
{
    point = OdGePoint3d(300, 300, 0);
    EXPECT_EQ(Pick(1), -5001);
    EXPECT_TRUE(containers.isEmpty());
    EXPECT_EQ(transform * OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(point, OdGePoint3d(300, 300, 0));
    EXPECT_EQ(events.ends, (std::vector<int>{-5001}));
}

TEST_F(Nentsel, CancelLeavesEverythingAsGiven)
{
    Answer({Code(-5002)});
    EXPECT_EQ(Pick(0), -5002);
    EXPECT_EQ(containers.size(), 1u);
    EXPECT_EQ(transform * OdGePoint3d(0, 0, 0), OdGePoint3d(-1, -1, -1));
    EXPECT_EQ(point, OdGePoint3d(106, 50, 0));
    EXPECT_EQ(events.ends, (std::vector<int>{-5002}));
    EXPECT_EQ(events.pathLength, 0u);
}

// Objects selected before the pick stay selected and are not what the pick answers.
TEST_F(Nentsel, APickAsksEvenWithObjectsSelectedBefore)
{
    const OdDbObjectId plain = Line({0, 0, 0}, {10, 0, 0});
    CTqSelectionSetImpl* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    services.host.setPICKFIRST(true);
    main->Append(plain, false);
    Answer({Point(106, 50)});
    EXPECT_EQ(Pick(0), 5100);
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), line);
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(main->GetLength(), 1);
}

// A pick on an attribute's text takes its block reference; a nested pick takes the
// attribute itself, placed through the references around its own (its own reference
// places it already).
TEST_F(Nentsel, APickOnAnAttributesTextTakesItsReferenceOrNestedTheAttribute)
{
    const OdDbObjectId top = Attach(outer, {120, 60, 0}, false);
    // In the coordinates of block B: (105, 60) in the drawing.
    const OdDbObjectId deep = Attach(inner, {5, 10, 0}, false);
    const OdDbObjectId hidden = Attach(outer, {120, 70, 0}, true);
    const struct
    {
        const char* what;
        OdGePoint3d at;
        OdDbObjectId attribute;
        std::vector<OdDbObjectId> containers;
        OdGeVector3d placed;
    } cases[] = {
        {"an attribute of a reference in the drawing", Centre(top, {}), top, {}, {}},
        {"an attribute of a reference in a block", Centre(deep, {100, 50, 0}), deep, {outer},
         {100, 50, 0}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        set->Clear();
        point = entry.at;
        EXPECT_EQ(Pick(1), 5100);
        ASSERT_EQ(set->GetLength(), 1);
        EXPECT_EQ(set->GetId(0), entry.attribute);
        EXPECT_EQ(std::vector<OdDbObjectId>(containers.begin(), containers.end()), entry.containers);
        EXPECT_EQ(transform * OdGePoint3d::kOrigin, OdGePoint3d::kOrigin + entry.placed);

        set->Clear();
        OdGePoint3d picked;
        bool given = false;
        Answer({Point(entry.at.x, entry.at.y)});
        EXPECT_EQ(IO()->DoEntsel(CTqString(L"Pick"), set.get(), nullptr, picked, given, 0, 0,
                                 nullptr),
                  5100);
        ASSERT_EQ(set->GetLength(), 1);
        EXPECT_EQ(set->GetId(0), outer) << "the reference in the drawing";
    }
    // An invisible attribute shows nothing to pick.
    set->Clear();
    point = Centre(hidden, {});
    EXPECT_EQ(Pick(1), -5001);
}
