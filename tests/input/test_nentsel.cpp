#include "SelectionTestSupport.h"

#include "input/TqMainSelectionSet.h"

#include <Tq/CTqInputContextReactor.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbFullSubentPath.h>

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
