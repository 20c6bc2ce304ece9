// Copies join the groups of their sources: in another drawing by group name, in the
// same drawing in the source group itself.

#include <TqCommandsBase/CTqGroupsUpdater.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLine.h>
#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using GroupsUpdaterIds = std::vector<OdDbObjectId>;

// Gives each test two fresh, empty drawings, so that copies can land in another drawing or stay in
// the source. The static helpers build lines and groups and read the groups back.
class GroupsUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        source = OdDbDatabase::createObject();
        source->initialize();
        target = OdDbDatabase::createObject();
        target->initialize();
    }
    void TearDown() override
    {
        // Both drawings are released before the library shuts down, so that no database outlives
        // it.
        source.release();
        target.release();
        odUninitialize();
    }

    // All lines have the same geometry, because the tests tell entities apart by id alone.
    static OdDbObjectId Line(OdDbDatabase* database)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(1, 0, 0));
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            database->getModelSpaceId().openObject(OdDb::kForWrite).get());
        return space->appendOdDbEntity(line.get());
    }
    // Sets a description made from the name and turns selectability off, so that a test can see
    // whether a group made by the updater took over both. Members are appended in the order given,
    // which the comparisons depend on.
    static OdDbObjectId Group(OdDbDatabase* database, const wchar_t* name,
                              const GroupsUpdaterIds& members, bool anonymous = false)
    {
        OdDbDictionaryPtr groups = OdDbDictionary::cast(
            database->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
        OdDbGroupPtr group = OdDbGroup::createObject();
        group->setDescription(OdString(L"about ") + OdString(name));
        group->setSelectable(false);
        if (anonymous)
            group->setAnonymous();
        const OdDbObjectId id = groups->setAt(OdString(name), group.get());
        for (const OdDbObjectId& member : members)
            group->append(member);
        return id;
    }
    // A name that is not in the dictionary comes back as a null pointer, which is how the tests
    // check that a group was not made.
    static OdDbGroupPtr GroupNamed(OdDbDatabase* database, const wchar_t* name)
    {
        OdDbDictionaryPtr groups =
            OdDbDictionary::cast(database->getGroupDictionaryId().openObject().get());
        return OdDbGroup::cast(groups->getAt(OdString(name), OdDb::kForRead).get());
    }
    // Keeps the group's own order, so comparing the result checks the order of members as well as
    // their presence.
    static GroupsUpdaterIds Members(const OdDbGroupPtr& group)
    {
        const OdDbObjectIdArray ids = group->allEntityIds();
        return GroupsUpdaterIds(ids.begin(), ids.end());
    }

    OdDbDatabasePtr source;
    OdDbDatabasePtr target;
};

// The pair a and b is copied whole, c is copied but belongs to no group, and lonely has a group
// but no copy. Only the first case may lead to a group in the target drawing.
TEST_F(GroupsUpdaterTest, CopiesInAnotherDrawingJoinAGroupOfTheSameName)
{
    const OdDbObjectId a = Line(source.get());
    const OdDbObjectId b = Line(source.get());
    const OdDbObjectId c = Line(source.get());
    const OdDbObjectId lonely = Line(source.get());
    Group(source.get(), L"Pair", {a, b});
    Group(source.get(), L"Untouched", {lonely});
    const OdDbObjectId copyA = Line(target.get());
    const OdDbObjectId copyB = Line(target.get());
    const OdDbObjectId copyC = Line(target.get());

    CTqGroupsUpdater updater;
    // Pairs come in any order; members keep the source group's order.
    updater.AddPair(b, copyB);
    updater.AddPair(a, copyA);
    updater.AddPair(c, copyC);
    // A null source id has no groups to look up, so this pair must add nothing to the result.
    updater.AddPair(OdDbObjectId(), copyC);
    updater.Update();
    // Update uses up the pairs, so the updater is empty and can be filled again.
    EXPECT_TRUE(updater.IsEmpty());

    OdDbGroupPtr pair = GroupNamed(target.get(), L"Pair");
    ASSERT_FALSE(pair.isNull());
    // The order is a then b as in the source group, although b's pair was added first.
    EXPECT_EQ(Members(pair), (GroupsUpdaterIds{copyA, copyB}));
    EXPECT_EQ(pair->description(), OdString(L"about Pair"));
    EXPECT_FALSE(pair->isSelectable());
    EXPECT_TRUE(GroupNamed(target.get(), L"Untouched").isNull())
        << "a group none of whose members was copied is not made";
    EXPECT_EQ(Members(GroupNamed(source.get(), L"Pair")), (GroupsUpdaterIds{a, b}))
        << "the source group keeps its own members only";
}

// A named group is matched by name across drawings, so its copies join the one already there. An
// anonymous name means something only within its own drawing, so its copies need a new group.
TEST_F(GroupsUpdaterTest, ExistingNamedGroupsGrowAndAnonymousOnesAreNew)
{
    const OdDbObjectId a = Line(source.get());
    const OdDbObjectId b = Line(source.get());
    Group(source.get(), L"Walls", {a});
    Group(source.get(), L"*A1", {b}, true);
    const OdDbObjectId present = Line(target.get());
    Group(target.get(), L"Walls", {present});
    // Takes the anonymous name in the target beforehand, so that a match by name alone would put
    // copyB into this unrelated group.
    Group(target.get(), L"*A1", {present}, true);
    const OdDbObjectId copyA = Line(target.get());
    const OdDbObjectId copyB = Line(target.get());

    CTqGroupsUpdater updater;
    updater.AddPair(a, copyA);
    updater.AddPair(b, copyB);
    updater.Update();

    // The member already there stays first and the copy is appended after it.
    EXPECT_EQ(Members(GroupNamed(target.get(), L"Walls")), (GroupsUpdaterIds{present, copyA}));
    EXPECT_EQ(Members(GroupNamed(target.get(), L"*A1")), (GroupsUpdaterIds{present}))
        << "an anonymous group of the same name is someone else's";
    // With *A1 taken in the target, the new anonymous group gets the next number, *A2.
    OdDbGroupPtr made = GroupNamed(target.get(), L"*A2");
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(made->isAnonymous());
    EXPECT_EQ(Members(made), (GroupsUpdaterIds{copyB}));
}

// Source and copy share one database here, so the copy is appended to the group that already holds
// its source, behind the existing member, and no lookup by name in a second drawing is involved.
TEST_F(GroupsUpdaterTest, CopiesInTheSameDrawingJoinTheSourceGroup)
{
    const OdDbObjectId a = Line(source.get());
    const OdDbObjectId copy = Line(source.get());
    Group(source.get(), L"Pair", {a});

    CTqGroupsUpdater updater;
    updater.AddPair(a, copy);
    updater.Update();
    EXPECT_EQ(Members(GroupNamed(source.get(), L"Pair")), (GroupsUpdaterIds{a, copy}));
    // Running it again adds nothing: the pairs are gone.
    updater.Update();
    // The first run emptied the list of pairs, so the member list must be the same as before.
    EXPECT_EQ(Members(GroupNamed(source.get(), L"Pair")), (GroupsUpdaterIds{a, copy}));
}
} // namespace
