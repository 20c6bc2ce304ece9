// Objects as lists and back: the per-object list cache and what resets it, the
// reading rules chosen by class, the merge of extended data, and hold counts.

#include "ObjectListsTestSupport.h"

#include "api/TqKSXCache.h"

#include <Tq/CTqObjectCache.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbXrecord.h>

#include <set>

namespace
{
using apitest::textOf;
using apitest::typesOf;
using objectliststest::itemOf;
using objectliststest::makeList;
using objectliststest::N;
using objectliststest::P;
using objectliststest::R;
using objectliststest::S;
using objectliststest::sameItems;
using objectliststest::T;

// Turns drawing objects into result-buffer lists with oddbEntGetEx, writes lists back with
// oddbEntModEx, and checks the cache that keeps an object's list between reads. A typical test
// appends a line, reads it once so that its cache is filled, then changes, resets or releases
// something and looks at the cache again through cacheOf. Order matters: an object opened for
// write is let go, by a scope or by clearing its smart pointer, before it is read again by id. The
// extended data helpers write sections as 1001 and 1000 pairs and read them back in the same
// shape, so a merge can be compared as plain pairs.
class ObjectLists : public objectliststest::ObjectListsDrawing
{
protected:
    void registerApp(const OdChar* name)
    {
        // Adds the record without looking for the name first, so a test registers each name once.
        // The table is open for write only until this method returns.
        OdDbObjectPtr table = db()->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbRegAppTableRecord> record = OdDbRegAppTableRecord::createObject();
        record->setName(name);
        OdDbSymbolTable::cast(table.get())->add(record.get());
    }
    // Extended data of the given applications, one 1000 text each.
    void setXData(const OdDbObjectId& id,
                  const std::vector<std::pair<const OdChar*, const OdChar*>>& apps)
    {
        OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        // head keeps the start of the chain for setXData, tail the item the next section is linked
        // behind. Two applications give 1001, 1000, 1001, 1000.
        OdResBufPtr head;
        OdResBufPtr tail;
        for (const auto& [app, text] : apps)
        {
            // Extended data refers to registered applications, so the name enters the table before
            // the data is set on the object.
            registerApp(app);
            OdResBufPtr name = OdResBuf::newRb(1001, app);
            OdResBufPtr value = OdResBuf::newRb(1000, text);
            name->setNext(value);
            if (head.isNull())
                head = name;
            else
                tail->setNext(name);
            // The tail is the text, not the name; linking the next section behind the name would
            // cut this text out of the chain.
            tail = value;
        }
        object->setXData(head.get());
    }
    // The (application, text) pairs of an object's extended data, in order.
    std::vector<std::pair<std::wstring, std::wstring>> xdataOf(const OdDbObjectId& id)
    {
        std::vector<std::pair<std::wstring, std::wstring>> out;
        OdDbObjectPtr object = id.safeOpenObject();
        for (OdResBufPtr rb = object->xData(); !rb.isNull(); rb = rb->next())
        {
            // A 1001 opens a pair with an empty text and the 1000 after it fills that pair in. A
            // text ahead of the first name is skipped, and of several texts in one section the
            // last one stays.
            if (rb->restype() == 1001)
                out.emplace_back(rb->getString().c_str(), L"");
            else if (rb->restype() == 1000 && !out.empty())
                out.back().second = rb->getString().c_str();
        }
        return out;
    }
    CTqKSXCache* cacheOf(const OdDbObjectId& id)
    {
        // The object is open only during the call, while the plain pointer returned is used after
        // it has closed. It can be null: past the cache limit an object gets no cache.
        OdDbObjectPtr object = id.safeOpenObject();
        return fxCreateCache<CTqKSXCache>(object.get());
    }
};

TEST_F(ObjectLists, TwoReadsOfAnUnchangedObjectAreEqualAndShareNoItem)
{
    const OdDbObjectId id = addLine(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
    ksx_resbufW* first = keep(oddbEntGetEx(id, api, false));
    ksx_resbufW* second = keep(oddbEntGetEx(id, api, false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->restype, 0) << "the list starts at the type item";
    EXPECT_EQ(textOf(first), L"LINE");
    EXPECT_TRUE(sameItems(first, second));
    // Equal content is not enough: the node addresses of the first list are collected so that a
    // node shared with the second shows up. A shared node would be released twice, once with each
    // list.
    std::set<const ksx_resbufW*> nodes;
    for (const ksx_resbufW* node = first; node != nullptr; node = node->rbnext)
        nodes.insert(node);
    for (const ksx_resbufW* node = second; node != nullptr; node = node->rbnext)
        EXPECT_EQ(nodes.count(node), 0u);
    ASSERT_NE(cacheOf(id), nullptr);
    ksx_resbufW* cached = keep(cacheOf(id)->GetEntget());
    EXPECT_TRUE(sameItems(first, cached));
}

TEST_F(ObjectLists, AChangeToTheObjectRunsTheOutputAgain)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // This read fills the cache. Without it the null expected after the change would say nothing
    // about the change.
    keep(oddbEntGetEx(id, api, false));
    {
        // The scope closes the line after the write, before cacheOf and the next read open it
        // again.
        OdSmartPtr<OdDbLine> line = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get());
        line->setEndPoint(OdGePoint3d(7, 8, 9));
    }
    EXPECT_EQ(cacheOf(id)->GetEntget(), nullptr) << "the change dropped the cached list";
    const ksx_resbufW* after = keep(oddbEntGetEx(id, api, false));
    const ksx_resbufW* end = itemOf(after, 11);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->resval.rpoint[0], 7);
    EXPECT_EQ(end->resval.rpoint[2], 9);
}

TEST_F(ObjectLists, ResettingABlockDropsTheListsOfItsInserts)
{
    OdDbObjectId blockId;
    {
        // The block definition comes first, since the insert needs its id.
        OdDbObjectPtr table = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
        block->setName(L"B");
        blockId = OdDbSymbolTable::cast(table.get())->add(block.get());
    }
    OdSmartPtr<OdDbBlockReference> insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(blockId);
    const OdDbObjectId insertId = append(insert.get());
    // Clearing the pointer closes the new insert, which is read by its id next.
    insert = OdSmartPtr<OdDbBlockReference>();
    keep(oddbEntGetEx(insertId, api, false));
    keep(oddbEntGetEx(blockId, api, false));
    // Makes sure there is a list to lose; otherwise the null after the reset would pass even if
    // nothing had been dropped.
    ASSERT_NE(keep(cacheOf(insertId)->GetEntget()), nullptr);

    OdDbObjectPtr block = blockId.safeOpenObject();
    // Only the block is passed to Reset, so the insert's list can go only by way of the link
    // between the two caches.
    CTqObjectCache::Reset(block.get());
    EXPECT_EQ(cacheOf(insertId)->GetEntget(), nullptr);
    EXPECT_EQ(cacheOf(blockId)->GetEntget(), nullptr);
}

TEST_F(ObjectLists, PastTheCacheLimitListsComeUncached)
{
    std::vector<OdDbObjectId> ids;
    // Caches already alive take up part of the limit and are subtracted. With 3 alive, kMaxCount +
    // 5 lines are made, which together still come to 8 more than fit.
    const int count = CTqKSXCache::kMaxCount + 8 - CTqKSXCache::LiveCount();
    for (int i = 0; i < count; ++i)
        ids.push_back(addLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0)));
    // The callers' lists are released at once; what counts against the limit is the caches, not
    // the lists handed out.
    for (const OdDbObjectId& id : ids)
        api->ksx_relrbW(oddbEntGetEx(id, api, false));
    EXPECT_EQ(CTqKSXCache::LiveCount(), CTqKSXCache::kMaxCount);
    const OdDbObjectId last = ids.back();
    EXPECT_EQ(cacheOf(last), nullptr);
    const ksx_resbufW* list = keep(oddbEntGetEx(last, api, false));
    ASSERT_NE(itemOf(list, 10), nullptr);
    // Line i starts at x = i, so the last one must report count - 1. This shows that the list was
    // really read from that object, although it has no cache.
    EXPECT_EQ(itemOf(list, 10)->resval.rpoint[0], count - 1);
}

TEST_F(ObjectLists, ListsWithDefaultsAreHandedOutThemselvesAndSurviveTheCallersRelease)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    OdDbObjectPtr line = id.safeOpenObject();
    // Not passed to keep: this list is the cache's own, and a second call returns the same pointer
    // instead of an equal copy.
    ksx_resbufW* first = oddbEntGetExWithDefaults(line.get(), api);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(oddbEntGetExWithDefaults(line.get(), api), first);
    // A caller puts the list behind an item of its own and releases the whole chain.
    ksx_resbufW* head = api->ksx_newrbW(-1);
    head->rbnext = first;
    // The release walks from the caller's item into the cached list. Reading first afterwards is
    // valid only because the cache holds its items, which the release passes over.
    api->ksx_relrbW(head);
    EXPECT_EQ(textOf(first), L"LINE");
    EXPECT_EQ(cacheOf(id)->GetEntgetWithDefaults(), first);
}

TEST_F(ObjectLists, HeldItemsSurviveARelease)
{
    ksx_resbufW* list = makeList(api, {T(1, L"a"), T(2, L"b")});
    // The hold covers the whole chain, not just its head: the second item can still be read after
    // the release below.
    ksxi_addrefW(list);
    EXPECT_EQ(apitest::internal(list)->holders, 1);
    api->ksx_relrbW(list);
    EXPECT_EQ(textOf(list->rbnext), L"b");
    // Gives the holds back without freeing anything, so the count can still be read and the list
    // needs one more ordinary release.
    ksxi_releaseW(list);
    EXPECT_EQ(apitest::internal(list->rbnext)->holders, 0);
    api->ksx_relrbW(list);
}

TEST_F(ObjectLists, MarkedLinesAreReadByTheOldRulesWithPointsSplit)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // The fixture's list method is called through this because the local variable of the same name
    // hides it.
    ksx_resbufW* list = this->list({T(100, L"AcDbEntity"), T(100, L"AcDbLine"), P(10, 3, 4, 5)});
    // Points at the 10 item. The split leaves that item in place and puts the 20 and 30 items
    // behind it, so y = 4 and z = 5 are found by stepping on from here.
    ksx_resbufW* start = list->rbnext->rbnext;
    OdDbObjectPtr line = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(oddbEntModEx(line.get(), list, false), 0);
    EXPECT_EQ(typesOf(list), (std::vector<int>{100, 100, 10, 20, 30}));
    EXPECT_EQ(start->rbnext->resval.rreal, 4);
    EXPECT_EQ(start->rbnext->rbnext->resval.rreal, 5);
    EXPECT_EQ(OdDbLine::cast(line.get())->startPoint(), OdGePoint3d(3, 4, 5));
    // Closes the line so that the read by id sees the finished change.
    line = OdDbObjectPtr();
    const ksx_resbufW* after = keep(oddbEntGetEx(id, api, false));
    EXPECT_EQ(itemOf(after, 20), nullptr) << "the split items join the point again";
    EXPECT_EQ(itemOf(after, 10)->resval.rpoint[1], 4);
}

TEST_F(ObjectLists, XrecordListsGainTheirMarker)
{
    OdDbObjectId id;
    {
        OdDbDictionaryPtr named =
            db()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
        id = named->setAt(L"TQ_LISTS", record.get());
    }
    ksx_resbufW* list = this->list({T(0, L"XRECORD"), T(1, L"kept"), R(40, 2.5)});
    OdDbObjectPtr record = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(oddbEntModEx(record.get(), list, false), 0);
    // The caller's own list is altered: the 100 item is put in right behind the type item, and the
    // data items keep their order.
    EXPECT_EQ(typesOf(list), (std::vector<int>{0, 100, 1, 40}));
    EXPECT_EQ(textOf(list->rbnext), L"AcDbXrecord");
    record = OdDbObjectPtr();
    const ksx_resbufW* after = keep(oddbEntGetEx(id, api, false));
    ASSERT_NE(itemOf(after, 1), nullptr);
    EXPECT_EQ(textOf(itemOf(after, 1)), L"kept");
    ASSERT_NE(itemOf(after, 40), nullptr);
    EXPECT_EQ(itemOf(after, 40)->resval.rreal, 2.5);
}

TEST_F(ObjectLists, MergeKeepsTheSectionsOfApplicationsTheListDoesNotName)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // Two sections, of which the list below names one.
    setXData(id, {{L"TQ_A", L"old a"}, {L"TQ_B", L"old b"}});
    EXPECT_EQ(xdataOf(id), (std::vector<std::pair<std::wstring, std::wstring>>{
                               {L"TQ_A", L"old a"}, {L"TQ_B", L"old b"}}));
    // The application is spelled in lower case to show that names match without regard to case.
    // The list's section replaces TQ_A and keeps its own spelling, and TQ_B follows it unchanged.
    ksx_resbufW* list = this->list({T(0, L"LINE"), N(-3), T(1001, L"tq_a"), T(1000, L"new a")});
    {
        OdDbObjectPtr line = id.safeOpenObject(OdDb::kForWrite);
        // The last argument asks for the merge; the other tests that write a list pass false.
        EXPECT_EQ(oddbEntModEx(line.get(), list, true), 0);
    }
    EXPECT_EQ(xdataOf(id), (std::vector<std::pair<std::wstring, std::wstring>>{
                               {L"tq_a", L"new a"}, {L"TQ_B", L"old b"}}));

    // An object without extended data takes the list as it is.
    const OdDbObjectId bare = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    ksx_resbufW* plain = this->list({T(0, L"LINE"), T(8, L"0")});
    MergeXData(bare.safeOpenObject().get(), plain);
    EXPECT_EQ(typesOf(plain), (std::vector<int>{0, 8}));

    // A list without its own extended data gains the object's behind a new -3 item.
    ksx_resbufW* none = this->list({T(0, L"LINE")});
    MergeXData(id.safeOpenObject().get(), none);
    // One -3 item opens the extended data, followed by a 1001 and 1000 pair for each of the two
    // applications stored above.
    EXPECT_EQ(typesOf(none), (std::vector<int>{0, -3, 1001, 1000, 1001, 1000}));
}

TEST_F(ObjectLists, ListPredicates)
{
    ksx_resbufW* marked = list({T(0, L"LINE"), T(100, L"AcDbLine")});
    ksx_resbufW* bare = list({T(0, L"LINE"), T(8, L"0")});
    EXPECT_TRUE(HasSubclassMarkers(marked));
    EXPECT_FALSE(HasSubclassMarkers(bare));
    EXPECT_TRUE(IsLegacyClass(OdDbLine::desc()));
    EXPECT_TRUE(IsLegacyClass(OdDbBlockReference::desc()));
    EXPECT_FALSE(IsLegacyClass(OdDbXrecord::desc()));
    EXPECT_FALSE(IsLegacyClass(OdDbEntity::desc())) << "exact classes only";
    EXPECT_FALSE(IsLegacyClass(nullptr));

    ksx_resbufW* data = makeList(api, {T(1001, L"A"), T(1000, L"x"), T(1001, L"B"), S(1070, 3)});
    // Each 1001 starts a section that runs up to the next one, so four items become two sections
    // of two. Each section is a chain that ends by itself, which is why each is passed to keep on
    // its own below.
    std::vector<std::pair<OdString, ksx_resbufW*>> sections;
    GetXData(data, sections);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].first, OdString(L"A"));
    EXPECT_EQ(typesOf(sections[0].second), (std::vector<int>{1001, 1000}));
    EXPECT_EQ(typesOf(sections[1].second), (std::vector<int>{1001, 1070}));
    for (auto& section : sections)
        keep(section.second);
}

TEST_F(ObjectLists, ObjectsThatDoNotOpen)
{
    EXPECT_EQ(oddbEntGetEx(OdDbObjectId(), api, false), nullptr);
    // The result 4 stands for an object that could not be opened. The list is null here, as the id
    // already decides the outcome.
    EXPECT_EQ(oddbEntModEx(OdDbObjectId(), nullptr, false), 4);
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    id.safeOpenObject(OdDb::kForWrite)->erase(true);
    EXPECT_EQ(oddbEntGetEx(id, api, false), nullptr);
    // With true as the last argument an erased object is read as well; with false it counts as one
    // that does not open.
    EXPECT_NE(keep(oddbEntGetEx(id, api, true)), nullptr);
    EXPECT_EQ(oddbEntModEx(id, nullptr, false), 4);
}
} // namespace

namespace
{
// Adds nothing to the fixture; it gives the tests on links between caches a suite name of their
// own.
class ObjectListsCacheLinks : public ObjectLists
{
};

TEST_F(ObjectListsCacheLinks, ACacheLinksTheObjectsItRefersTo)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    keep(oddbEntGetEx(id, api, false));
    CTqKSXCache* line = cacheOf(id);
    CTqKSXCache* space = cacheOf(db()->getModelSpaceId());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(line->References().count(space), 1u) << "the owner is a soft pointer";
    // The link is kept at both ends: the line's cache lists the space under References, and the
    // space's cache lists the line under Dependents.
    EXPECT_EQ(space->Dependents().count(line), 1u);
    EXPECT_EQ(line->References().count(line), 0u);

    // Resetting the line unlinks it from the space as well.
    line->Reset(nullptr);
    EXPECT_TRUE(line->References().empty());
    // Both ends must go together, or the space would keep pointing at a cache that no longer
    // refers to it.
    EXPECT_EQ(space->Dependents().count(line), 0u);
}

TEST_F(ObjectListsCacheLinks, AnApiObjectGoingAwayTakesBackItsLists)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    {
        // A second API object on the same drawing, so that the cached list is made by one that
        // ends before the line does.
        CTqAPIImpl other;
        other.SetDatabase(document);
        // The caller's copy is given back straight away, leaving the cached list as the one at
        // stake.
        api->ksx_relrbW(oddbEntGetEx(id, &other, false));
        ksx_resbufW* cached = keep(cacheOf(id)->GetEntget());
        EXPECT_NE(cached, nullptr);
        other.SetDatabase(nullptr);
    }
    // The line itself has not changed; its list is gone because the API object that made it is.
    // The next read builds a new one through the remaining API object.
    EXPECT_EQ(cacheOf(id)->GetEntget(), nullptr);
    const ksx_resbufW* again = keep(oddbEntGetEx(id, api, false));
    EXPECT_NE(again, nullptr);
}
} // namespace
