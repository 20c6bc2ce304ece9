// Named selection sets of the interface: selecting by mode string, the reference
// counts behind ksxi_ssinc and ksx_ssfree, member names and indexes, adding and
// removing members, and selection hooks that refuse what an add-on adds.

#include "ObjectListsTestSupport.h"

#include "api/KSXSelectionSets.h"

#include <Tq/CTqDatabase.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>

#include <array>

namespace
{
using apitest::nameOf;
using SelSetsName = std::array<unsigned long, 2>;

// The hook's answer lives at namespace scope because a selection hook is a plain function pointer
// with no place for test state. A test that wants a refusal sets it to -5001 before adding an
// entity.
int selSetsHookAnswer = 5100;
int selSetsHookCalls = 0;
// Both arguments are ignored: the hook only counts its calls and gives back the prepared answer,
// so a test can tell whether it ran apart from what it decided.
int selSetsHook(const unsigned long*, const ksx_resbufW*)
{
    ++selSetsHookCalls;
    return selSetsHookAnswer;
}

// Each test drives the selection-set calls of the interface on a drawing from the base fixture.
// Sets and entities are passed as pairs of words, and the all-zero pair stands for no set or no
// entity in the results.
class ApiSelectionSetsTest : public objectliststest::ObjectListsDrawing
{
protected:
    void SetUp() override
    {
        // The hook variables outlive the fixture object, so they are reset here. Otherwise a test
        // that ended with the answer -5001 would make the hook refuse entities in a later test of
        // the same process.
        objectliststest::ObjectListsDrawing::SetUp();
        selSetsHookAnswer = 5100;
        selSetsHookCalls = 0;
    }
    int errnoValue() { return drawing->getERRNO(); }
    int length(const SelSetsName& set)
    {
        // Starting from -1 keeps a call that never writes the count from looking like an empty
        // set.
        int count = -1;
        api->ksx_sslength(set.data(), &count);
        return count;
    }
    // A new named set holding the given entities.
    SelSetsName setOf(std::initializer_list<OdDbObjectId> ids)
    {
        // With neither entity nor set, ksx_ssadd makes an empty set and writes its name to the
        // third argument. The loop then passes that name as both the set to extend and the place
        // for the result, so the name stays the same throughout.
        SelSetsName set{};
        EXPECT_EQ(api->ksx_ssadd(nullptr, nullptr, set.data()), 5100);
        for (const OdDbObjectId& id : ids)
        {
            const SelSetsName entity = nameOf(id);
            EXPECT_EQ(api->ksx_ssadd(entity.data(), set.data(), set.data()), 5100);
        }
        return set;
    }
};

TEST_F(ApiSelectionSetsTest, AllSelectsEveryEntityAndNamesThemInOrder)
{
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(5, 5, 0), OdGePoint3d(6, 6, 0));
    SelSetsName set{};
    ASSERT_EQ(api->ksx_ssgetW(L"_X", nullptr, nullptr, nullptr, set.data()), 5100);
    EXPECT_EQ(length(set), 2);
    SelSetsName entity{};
    ASSERT_EQ(api->ksx_ssname(set.data(), 0, entity.data()), 5100);
    EXPECT_EQ(entity, nameOf(first));
    ASSERT_EQ(api->ksx_ssname(set.data(), 1, entity.data()), 5100);
    EXPECT_EQ(entity, nameOf(second));
    EXPECT_EQ(api->ksx_ssmemb(nameOf(second).data(), set.data()), 5100);

    // An index equal to the length, and a negative one, are out of range.
    for (int index : {2, -1})
    {
        // The name still holds the second line when the loop starts, so finding zeros shows that a
        // failed lookup clears the output instead of leaving the last good name in it.
        EXPECT_EQ(api->ksx_ssname(set.data(), index, entity.data()), -5001) << index;
        EXPECT_EQ(errnoValue(), 88) << index;
        EXPECT_EQ(entity, SelSetsName{}) << index;
    }
    EXPECT_EQ(api->GetKSXSelectionSets()->GetSSCount(), 1);
}

TEST_F(ApiSelectionSetsTest, EmptySelectionLeavesNoSet)
{
    SelSetsName set{};
    // The test adds no entity, so there is nothing to select. The call then fails, hands back the
    // zero name and keeps no empty set, unlike ksx_ssadd, which does create empty ones.
    EXPECT_EQ(api->ksx_ssgetW(L"X", nullptr, nullptr, nullptr, set.data()), -5001);
    EXPECT_EQ(set, SelSetsName{});
    EXPECT_EQ(api->GetKSXSelectionSets()->GetSSCount(), 0);
}

TEST_F(ApiSelectionSetsTest, WindowCornersAndPolygonListsChooseTheirModes)
{
    const OdDbObjectId inside = addLine(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    addLine(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 30, 0));
    const double low[3] = {0, 0, 0};
    const double high[3] = {10, 10, 0};
    SelSetsName set{};
    // The corners span 0 to 10 in x and y. The line from (1,1) to (2,2) lies inside and the one
    // from (20,20) to (30,30) outside, so exactly one member is expected.
    ASSERT_EQ(api->ksx_ssgetW(L"_W", low, high, nullptr, set.data()), 5100);
    EXPECT_EQ(length(set), 1);
    EXPECT_EQ(api->ksx_ssmemb(nameOf(inside).data(), set.data()), 5100);

    // "WP" wins over "W": the first argument is read as a point list.
    ksx_resbufW* polygon = list({objectliststest::P(5009, 0, 0, 0), objectliststest::P(5009, 10, 0, 0),
                                 objectliststest::P(5009, 10, 10, 0), objectliststest::P(5009, 0, 10, 0)});
    SelSetsName byPolygon{};
    // The polygon is the same square as the window above, so it has to find the same single line.
    ASSERT_EQ(api->ksx_ssgetW(L"_WP", polygon, nullptr, nullptr, byPolygon.data()), 5100);
    EXPECT_EQ(length(byPolygon), 1);
}

TEST_F(ApiSelectionSetsTest, ReferenceCountsDecideWhenFreeDestroys)
{
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    SelSetsName set{};
    ASSERT_EQ(api->ksx_ssgetW(L"A", nullptr, nullptr, nullptr, set.data()), 5100);
    // A set fresh from a selection needs no free for itself: two increments are matched by two
    // frees. The first free leaves the set alive, the second destroys it, and a third one fails
    // because the name is no longer known.
    EXPECT_EQ(api->ksxi_ssinc(set.data()), 5100);
    EXPECT_EQ(api->ksxi_ssinc(set.data()), 5100);
    EXPECT_EQ(api->ksx_ssfree(set.data()), 5100);
    EXPECT_EQ(api->GetKSXSelectionSets()->GetSSCount(), 1);
    EXPECT_EQ(api->ksx_ssfree(set.data()), 5100);
    EXPECT_EQ(api->GetKSXSelectionSets()->GetSSCount(), 0);
    EXPECT_EQ(api->ksx_ssfree(set.data()), -5001);
    // A freed set is unknown to every query.
    int count = 7;
    // The count is preset to 7, so the 0 afterwards proves that the failing call writes its
    // output.
    EXPECT_EQ(api->ksx_sslength(set.data(), &count), -5001);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(errnoValue(), 2);
}

TEST_F(ApiSelectionSetsTest, AddAndDeleteMembers)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    SelSetsName set{};
    ASSERT_EQ(api->ksx_ssadd(nullptr, nullptr, set.data()), 5100);
    EXPECT_NE(set, SelSetsName{});
    EXPECT_EQ(length(set), 0);

    // With a set and no entity the same name comes back.
    SelSetsName out{};
    EXPECT_EQ(api->ksx_ssadd(nullptr, set.data(), out.data()), 5100);
    EXPECT_EQ(out, set);

    const SelSetsName entity = nameOf(line);
    EXPECT_EQ(api->ksx_ssadd(entity.data(), set.data(), set.data()), 5100);
    EXPECT_EQ(length(set), 1);
    // Deleting works once. The second attempt finds no such member and fails with error 2, and the
    // set itself survives being empty.
    EXPECT_EQ(api->ksx_ssdel(entity.data(), set.data()), 5100);
    EXPECT_EQ(length(set), 0);
    EXPECT_EQ(api->ksx_ssdel(entity.data(), set.data()), -5001);
    EXPECT_EQ(errnoValue(), 2);
    EXPECT_EQ(api->ksx_ssmemb(entity.data(), set.data()), -5001);

    const SelSetsName zero{};
    // A zero name is not the same as a null pointer. Null asks for a new set, while a name of two
    // zero words is looked up as a set and refused.
    EXPECT_EQ(api->ksx_ssadd(entity.data(), zero.data(), out.data()), -5001);
    // Only the first word is shifted, by 8, so the name looks plausible but was never handed out
    // for a set.
    const SelSetsName forged{set[0] + 8, set[1]};
    EXPECT_EQ(api->ksx_ssadd(entity.data(), forged.data(), out.data()), -5001);
}

TEST_F(ApiSelectionSetsTest, EntityInsideABlockDefinitionIsNotAdded)
{
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
    block->setName(L"PART");
    OdDbObjectPtr table = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId blockId = db()->addOdDbObject(block.get(), db()->getBlockTableId());
    // The test lets go of the table and the block before the line is appended through the block's
    // id.
    table = OdDbObjectPtr();
    block = OdSmartPtr<OdDbBlockTableRecord>();
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    const OdDbObjectId inBlock = append(line.get(), blockId);

    SelSetsName set{};
    ASSERT_EQ(api->ksx_ssadd(nullptr, nullptr, set.data()), 5100);
    const SelSetsName entity = nameOf(inBlock);
    // The entity exists but belongs to the block PART. The refusal leaves the error number at 0,
    // so a caller has only the return code to go by.
    EXPECT_EQ(api->ksx_ssadd(entity.data(), set.data(), set.data()), -5001);
    EXPECT_EQ(errnoValue(), 0);
    EXPECT_EQ(length(set), 0);
}

TEST_F(ApiSelectionSetsTest, DeleteFromAllChangesNothingWhenASetLacksTheEntity)
{
    const OdDbObjectId shared = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId other = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
    const SelSetsName first = setOf({shared});
    const SelSetsName second = setOf({other});
    const SelSetsName entity = nameOf(shared);
    // The second set holds only the other line, so the call fails as a whole. The first set still
    // has its member, which shows that nothing is removed before every set is known to hold the
    // entity.
    EXPECT_EQ(api->ksx_ssdel_all(entity.data()), -5001);
    EXPECT_EQ(errnoValue(), 2);
    EXPECT_EQ(length(first), 1);

    const SelSetsName both = setOf({shared, other});
    // Swapping the second set's member puts the shared line into all three sets, and now the
    // deletion goes through. The lengths 1, 1 and 2 become 0, 0 and 1.
    EXPECT_EQ(api->ksx_ssdel(nameOf(other).data(), second.data()), 5100);
    EXPECT_EQ(api->ksx_ssadd(entity.data(), second.data(), nullptr), 5100);
    EXPECT_EQ(api->ksx_ssdel_all(entity.data()), 5100);
    EXPECT_EQ(length(first), 0);
    EXPECT_EQ(length(second), 0);
    EXPECT_EQ(length(both), 1);
}

TEST_F(ApiSelectionSetsTest, SelectionHooksSeeAndMayRefuseAddedEntities)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const SelSetsName entity = nameOf(line);
    EXPECT_EQ(api->ksx_isselecthook(), -5001);
    EXPECT_EQ(api->ksx_setselecthookW(selSetsHook, nullptr), 5100);
    EXPECT_EQ(api->ksx_isselecthook(), 5100);

    SelSetsName set{};
    ASSERT_EQ(api->ksx_ssadd(nullptr, nullptr, set.data()), 5100);
    EXPECT_EQ(api->ksx_ssadd(entity.data(), set.data(), set.data()), 5100);
    // Making the empty set did not call the hook; the single call comes from adding the line.
    EXPECT_EQ(selSetsHookCalls, 1);

    selSetsHookAnswer = -5001;
    SelSetsName refused{};
    // A null set asks for a new one, and its name is written even though the hook refuses the
    // entity.
    EXPECT_EQ(api->ksx_ssadd(entity.data(), nullptr, refused.data()), -5001);
    EXPECT_EQ(errnoValue(), 94);
    // The refused entity stays in the set all the same.
    EXPECT_EQ(length(refused), 1);

    // A hook with an application only sees objects carrying that application's data.
    EXPECT_EQ(api->ksx_delselecthook(selSetsHook), 5100);
    EXPECT_EQ(api->ksx_delselecthook(selSetsHook), 5000);
    EXPECT_EQ(api->ksx_setselecthookW(selSetsHook, L"MYAPP"), 5100);
    selSetsHookCalls = 0;
    // The hook would still answer -5001, but the line carries no MYAPP data, so the hook is not
    // asked and the add succeeds.
    EXPECT_EQ(api->ksx_ssadd(entity.data(), nullptr, refused.data()), 5100);
    EXPECT_EQ(selSetsHookCalls, 0);
    // Named hooks go only with the purge.
    EXPECT_EQ(api->ksx_delselecthook(selSetsHook), 5000);
    EXPECT_EQ(api->ksx_purgeselecthooklist(), 5100);
    EXPECT_EQ(api->ksx_isselecthook(), -5001);
}

TEST(ApiKeywordModifiers, FlagsFollowTheModifierWords)
{
    // Modes that start by adding build on 0x53000 alone, so "_+A" gives 0x53000 | 0x8 = 0x53008.
    // The empty mode gives the full set, and "-L" takes 0x2 out of it. Removal does not mirror
    // addition exactly: "+#" sets 0x8000, yet "-#-B" keeps it.
    const struct
    {
        const wchar_t* mode;
        int flags;
    } cases[] = {
        {L"+#", 0x5B10A},
        {L"_+A", 0x53008},
        {L"+M+L", 0x53000 | 0x4000 | 0x2},
        {L"", 0x53000 | 0x1 | 0x4 | 0xE0 | 0x8000 | 0x2 | 0x8 | 0x100 | 0x4000 | 0x10 | 0x20000},
        {L"-#-B", 0x53000 | 0x1 | 0x4 | 0xE0 | 0x8000},
        {L"-L", 0x53000 | 0x1 | 0x4 | 0xE0 | 0x8000 | 0x8 | 0x100 | 0x4000 | 0x10 | 0x20000},
    };
    for (const auto& row : cases)
    {
        int flags = 0;
        EXPECT_EQ(ProcessKeywordModifiers(row.mode, flags), 5100);
        EXPECT_EQ(flags, row.flags) << QString::fromWCharArray(row.mode).toStdString();
    }
}
} // namespace
