// The rest of the named selection sets: member lists, the drawing number of a set,
// the entity check, moving and erasing the members (whole sets or nothing), the
// pick-first set and the narrow selection with its converted lists.

#include "ObjectListsTestSupport.h"

#include "api/KSXSelectionSets.h"
#include "input/TqMainSelectionSet.h"

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>

#include <array>
#include <cstring>

namespace
{
using apitest::nameOf;
using SelOpsName = std::array<unsigned long, 2>;

// The tests put lines into the drawing, gather them in a named set and run one operation on it.
// They then compare the lines, the set and the error number with what is expected. A set is known
// only by its name, a pair of numbers, so the pair 12, 34 serves throughout as a name that belongs
// to nothing. The operations on members are checked for acting on the whole set or on nothing.
class ApiSelectionSetOpsTest : public objectliststest::ObjectListsDrawing
{
protected:
    // Selects without a filter, so the set holds the lines added before the call. A test has to
    // add its lines first.
    SelOpsName all()
    {
        SelOpsName set{};
        EXPECT_EQ(api->ksx_ssgetW(L"X", nullptr, nullptr, nullptr, set.data()), 5100);
        return set;
    }
    // The second argument opens erased objects too. Anything that is not a line gives (-1, -1,
    // -1), a point no test expects.
    OdGePoint3d startOf(const OdDbObjectId& id)
    {
        OdSmartPtr<OdDbLine> line = OdDbLine::cast(id.openObject(OdDb::kForRead, true).get());
        return line.isNull() ? OdGePoint3d(-1, -1, -1) : line->startPoint();
    }
};

TEST_F(ApiSelectionSetOpsTest, SsnamexListsOneOrEveryMember)
{
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
    const SelOpsName set = all();
    ksx_resbufW* list = nullptr;
    ASSERT_EQ(api->ksx_ssnamexW(&list, set.data(), 1), 5100);
    keep(list);
    // One member takes five nodes: 5016 opens it, 5017 closes it and the third node carries the
    // entity name.
    EXPECT_EQ(apitest::typesOf(list), (std::vector<int>{5016, 5010, 5006, 5010, 5017}));
    // Index 1 is the second line, as indexes count from 0. The 16 bytes are the two longs of a
    // name at 8 bytes each.
    EXPECT_EQ(std::memcmp(list->rbnext->rbnext->resval.rlname, nameOf(second).data(), 16), 0);

    ksx_resbufW* every = nullptr;
    ASSERT_EQ(api->ksx_ssnamexW(&every, set.data(), -1), 5100);
    keep(every);
    // Index -1 asks for the whole set: two members at five nodes each make 10.
    EXPECT_EQ(apitest::typesOf(every).size(), 10u);
    EXPECT_EQ(std::memcmp(every->rbnext->rbnext->resval.rlname, nameOf(first).data(), 16), 0);

    ksx_resbufA* narrow = nullptr;
    ASSERT_EQ(api->ksx_ssnamexA(&narrow, set.data(), 0), 5100);
    EXPECT_NE(narrow, nullptr);
    api->ksx_relrbA(narrow);

    const SelOpsName unknown{12, 34};
    // With two members 0 and 1 are valid, and -1 stands for the whole set. Both 2 and -2 lie just
    // outside and give 88, while an unknown set gives 2.
    const struct
    {
        const unsigned long* name;
        int index;
        int errnoValue;
    } failures[] = {{set.data(), 2, 88}, {set.data(), -2, 88}, {unknown.data(), 0, 2}};
    for (const auto& test : failures)
    {
        // The non-null start value is never read through. It shows that a refused call sets the
        // pointer to null.
        ksx_resbufW* none = reinterpret_cast<ksx_resbufW*>(&list);
        EXPECT_EQ(api->ksx_ssnamexW(&none, test.name, test.index), -5001) << test.index;
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(drawing->getERRNO(), test.errnoValue) << test.index;
    }
}

TEST_F(ApiSelectionSetOpsTest, SsdbnrAndSelcheck)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const SelOpsName set = all();
    int number = 0;
    ASSERT_EQ(api->ksx_ssdbnr(set.data(), &number), 5100);
    EXPECT_EQ(number, static_cast<unsigned short>(document->GetTqNumber()));
    const SelOpsName zero{};
    EXPECT_EQ(api->ksx_ssdbnr(zero.data(), &number), -5001);
    // The refused call overwrites the number with -1, so the one from the successful call does not
    // survive.
    EXPECT_EQ(number, -1);
    EXPECT_EQ(drawing->getERRNO(), 2);
    const SelOpsName unknown{12, 34};
    EXPECT_EQ(api->ksx_ssdbnr(unknown.data(), &number), -5001);
    // An unknown name is refused like a zero one but without an error number. The 2 left by the
    // call before must be gone.
    EXPECT_EQ(drawing->getERRNO(), 0);

    EXPECT_EQ(api->ksx_selcheck(nameOf(line).data()), 5100);
    // The layer table is a real object of the drawing but no entity, so its valid name is refused
    // as well.
    const SelOpsName layerTable = nameOf(db()->getLayerTableId());
    const struct
    {
        const unsigned long* name;
        int errnoValue;
    } refused[] = {{nullptr, 2}, {zero.data(), 2}, {layerTable.data(), 2}, {unknown.data(), 0}};
    for (const auto& test : refused)
    {
        EXPECT_EQ(api->ksx_selcheck(test.name), -5001);
        EXPECT_EQ(drawing->getERRNO(), test.errnoValue);
    }
}

TEST_F(ApiSelectionSetOpsTest, XformssMovesEveryMember)
{
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
    const SelOpsName set = all();
    // The shift stands in the last column, so (2, 0, 0) moves by 10 and 20 to (12, 20, 0).
    double move[4][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ASSERT_EQ(api->ksx_xformss(set.data(), move), 5100);
    EXPECT_EQ(startOf(first), OdGePoint3d(10, 20, 0));
    EXPECT_EQ(startOf(second), OdGePoint3d(12, 20, 0));
    const SelOpsName unknown{12, 34};
    EXPECT_EQ(api->ksx_xformss(unknown.data(), move), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
}

TEST_F(ApiSelectionSetOpsTest, XformssOfASetWithAnErasedMemberMovesNothing)
{
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
    SelOpsName set{};
    // A null set name starts a new set. The next call passes that set as source and result, which
    // adds the second line to it.
    ASSERT_EQ(api->ksx_ssadd(nameOf(first).data(), nullptr, set.data()), 5100);
    ASSERT_EQ(api->ksx_ssadd(nameOf(second).data(), set.data(), set.data()), 5100);
    // The line is erased only after it has joined the set, so the set still lists a member that
    // can no longer be moved.
    second.safeOpenObject(OdDb::kForWrite)->erase(true);
    double move[4][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(api->ksx_xformss(set.data(), move), -5001);
    // The intact line comes first in the set. Moving the members one by one until the erased one
    // fails would already have shifted it.
    EXPECT_EQ(startOf(first), OdGePoint3d(0, 0, 0));
}

TEST_F(ApiSelectionSetOpsTest, RemoveErasesTheMembersAndEmptiesTheSet)
{
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
    const SelOpsName set = all();
    ASSERT_EQ(api->ksx_remove(set.data()), 5100);
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(second.isErased());
    // Starting at -1 shows that the 0 below was written by the call. The name of the set stays
    // valid after its members are erased.
    int count = -1;
    EXPECT_EQ(api->ksx_sslength(set.data(), &count), 5100);
    EXPECT_EQ(count, 0);
    const SelOpsName unknown{12, 34};
    EXPECT_EQ(api->ksx_remove(unknown.data()), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
}

TEST_F(ApiSelectionSetOpsTest, SetpreselectFillsOrClearsThePickFirstSet)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const SelOpsName set = all();
    CTqMainSelectionSet* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(api->ksx_setpreselect(set.data()), 5100);
    ASSERT_EQ(main->GetLength(), 1);
    EXPECT_EQ(main->GetId(0), line);
    // A null name empties the pick-first set and counts as success, not as a missing argument.
    EXPECT_EQ(api->ksx_setpreselect(nullptr), 5100);
    EXPECT_TRUE(main->IsEmpty());
}

TEST_F(ApiSelectionSetOpsTest, NarrowSelectionConvertsPointListsAndPrompts)
{
    addLine(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    addLine(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 30, 0));
    // The polygon is a square from (0, 0) to (10, 10). The point arrays end with this statement,
    // so the test relies on the list keeping its own copies.
    ksx_resbufA* polygon = api->ksx_buildlistA(5009, std::array<double, 3>{0, 0, 0}.data(), 5009,
                                               std::array<double, 3>{10, 0, 0}.data(), 5009,
                                               std::array<double, 3>{10, 10, 0}.data(), 5009,
                                               std::array<double, 3>{0, 10, 0}.data(), 0);
    ASSERT_NE(polygon, nullptr);
    ksx_resbufA* filter = api->ksx_buildlistA(8, "0", 0);
    ksx_resbufA* refusing = api->ksx_buildlistA(8, "NOPE", 0);
    SelOpsName set{};
    // The line from (1, 1) to (2, 2) lies inside the square and the one from (20, 20) outside, so
    // one member is expected. The layer filter matches both lines.
    ASSERT_EQ(api->ksx_ssgetA("_WP", polygon, nullptr, filter, set.data()), 5100);
    int count = 0;
    api->ksx_sslength(set.data(), &count);
    EXPECT_EQ(count, 1);
    SelOpsName everything{};
    ASSERT_EQ(api->ksx_ssgetA("X", nullptr, nullptr, filter, everything.data()), 5100);
    api->ksx_sslength(everything.data(), &count);
    EXPECT_EQ(count, 2);
    // No line is on the layer asked for, so the call is refused instead of returning an empty set.
    EXPECT_EQ(api->ksx_ssgetA("X", nullptr, nullptr, refusing, everything.data()), -5001);
    api->ksx_relrbA(polygon);
    api->ksx_relrbA(filter);
    api->ksx_relrbA(refusing);
}

TEST_F(ApiSelectionSetOpsTest, ClearSetWithoutEngineFails)
{
    EXPECT_EQ(api->ksxi_clear_sset(0), -5001);
}
} // namespace
