// The automation helper's paper-space selection in the active document: a pick that
// finds nothing in the current space takes the first viewport selection that holds
// objects, and the pick's own result stands when it found something.

#include "SelectionTestSupport.h"

#include "app/TqJWAPIHelperImpl.h"

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

using namespace inputtest;

namespace
{

class JwapiPaperSelection : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        line = Line({0, 0, 0}, {10, 0, 0});
        other = Line({0, 50, 0}, {10, 50, 0});
        set = OdSmartPtr<CTqSelectionSetImplPrivate>(
            new CTqSelectionSetImplPrivate(document.get(), false, true), kOdRxObjAttach);
    }
    void TearDown() override
    {
        set.release();
        SelectionTest::TearDown();
    }
    // A viewport's selection holding the given objects.
    void AddViewportSelection(std::initializer_list<OdDbObjectId> ids)
    {
        OdSmartPtr<CTqSelectionSetImplPrivate> inner(new CTqSelectionSetImplPrivate,
                                                     kOdRxObjAttach);
        for (const OdDbObjectId& id : ids)
            inner->Append(id, false);
        set->AddPaperSpaceSelection(inner.get());
    }
    int Pick(const OdGePoint3d& at)
    {
        OdArray<OdGePoint3d> points;
        points.push_back(at);
        return helper.DoPaperSpaceSelection(*set, CTqString(L"Pick"), nullptr, points, {}, 0);
    }

    CTqJWAPIHelperImpl helper;
    OdSmartPtr<CTqSelectionSetImplPrivate> set;
    OdDbObjectId line, other;
};

TEST_F(JwapiPaperSelection, AMissTakesTheFirstViewportSelectionWithObjects)
{
    AddViewportSelection({});
    AddViewportSelection({other});
    AddViewportSelection({line});
    EXPECT_EQ(Pick({500, 500, 0}), 5100);
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), other);
}

TEST_F(JwapiPaperSelection, AHitKeepsWhatThePickFound)
{
    AddViewportSelection({other});
    EXPECT_EQ(Pick({5, 0, 0}), 5100);
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), line);
}

TEST_F(JwapiPaperSelection, AMissWithoutViewportSelectionsKeepsThePicksResult)
{
    const int result = Pick({500, 500, 0});
    EXPECT_NE(result, 5100);
    EXPECT_TRUE(set->IsEmpty());
}

} // namespace
