// Storage of objects: the id records found by handle, the items' value slot, and
// the rarely used parts of an object that live apart until first used.
#include "../src/DbStubTable.h"
#include "CoreTestSupport.h"

#include <OdDb/OdDbBlockPool.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectReactor.h>
#include <OdGi/OdGsCache.h>
#include <OdRoot/OdStaticRxObject.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace coretest;

namespace
{

TEST(CoreStorage, StubTableFindsEveryHandleItWasGivenAndNoOther)
{
    DbStubTable table;
    EXPECT_EQ(table.find(1), nullptr);
    EXPECT_EQ(table.maxHandle(), 0u);
    // Runs of neighbouring handles, as files hold them, and scattered large ones,
    // past several growths of the index.
    std::set<OdUInt64> handles;
    for (OdUInt64 h = 1; h <= 5000; ++h)
        handles.insert(h);
    std::mt19937_64 random(7);
    while (handles.size() < 20000)
        handles.insert(random() | 1);
    std::vector<OdDbStub*> records;
    for (OdUInt64 h : handles)
        records.push_back(table.add(nullptr, h));
    ASSERT_EQ(table.size(), handles.size());
    size_t i = 0;
    for (OdUInt64 h : handles)
    {
        ASSERT_EQ(table.find(h), records[i]) << std::hex << h;
        ASSERT_EQ(OdUInt64(records[i]->handle()), h);
        ++i;
    }
    EXPECT_EQ(table.maxHandle(), *handles.rbegin());
    for (OdUInt64 absent : {OdUInt64(0), OdUInt64(5001), OdUInt64(0x10000), OdUInt64(2) << 40})
    {
        if (!handles.count(absent))
        {
            EXPECT_EQ(table.find(absent), nullptr) << std::hex << absent;
        }
    }
    // The records stayed where they were made.
    size_t walked = 0;
    for (OdDbStub& stub : table)
        EXPECT_EQ(&stub, records[walked++]);
}

// Runs of look-ups of one handle, as a file naming one owner again and again makes,
// A handle added while far beyond the others, then reached by a dense run added
// after it, is still found; so is every handle of the run, in any order of asking.
TEST(CoreStorage, StubTableFindsFarHandlesThatADenseRunLaterReaches)
{
    DbStubTable table;
    const OdUInt64 far[] = {70000, 150001, 400000};
    std::vector<std::pair<OdUInt64, OdDbStub*>> added;
    for (OdUInt64 h : far)
        added.emplace_back(h, table.add(nullptr, h));
    for (OdUInt64 h = 1; h <= 500000; ++h)
    {
        if (table.find(h) != nullptr)
            continue;
        added.emplace_back(h, table.add(nullptr, h));
    }
    ASSERT_EQ(table.size(), 500000u);
    for (size_t i = added.size(); i-- > 0;)
        ASSERT_EQ(table.find(added[i].first), added[i].second) << added[i].first;
    for (OdUInt64 h : far)
        EXPECT_EQ(OdUInt64(table.find(h)->handle()), h);
    EXPECT_EQ(table.find(500001), nullptr);
    EXPECT_EQ(table.find(OdUInt64(1) << 40), nullptr);
    // Handle 0 has no record, even when one was made for it.
    table.add(nullptr, 0);
    EXPECT_EQ(table.find(0), nullptr);
}

// A record given another handle keeps its address and object and is found by the new
// handle only; its old handle is free for a new record. Records found by position and
// through the index alike, the others of their probe runs among them, stay found.
TEST(CoreStorage, StubTableRecordsTakeAnotherHandleAndFreeTheirOld)
{
    DbStubTable table;
    std::vector<OdUInt64> handles;
    for (OdUInt64 h = 1; h <= 3000; ++h)
        handles.push_back(h);
    std::mt19937_64 random(11);
    while (handles.size() < 9000)
        handles.push_back((random() | 1) & ~(OdUInt64(1) << 63));
    handles.push_back(std::numeric_limits<OdUInt64>::max());
    std::map<OdUInt64, OdDbStub*> records;
    for (OdUInt64 h : handles)
        if (!records.count(h))
            records[h] = table.add(nullptr, h);
    // Every third record of the run and every fifth of the scattered ones moves, to a
    // free handle near the run or far off by turns.
    std::map<OdUInt64, OdDbStub*> moved;
    OdUInt64 near = 3001;
    OdUInt64 far = OdUInt64(1) << 62;
    size_t n = 0;
    for (OdUInt64 h : handles)
    {
        ++n;
        if (h <= 3000 ? n % 3 != 0 : n % 5 != 0)
            continue;
        if (!records.count(h))
            continue;
        const OdUInt64 to = n % 2 ? near++ : far++;
        OdDbStub* record = records[h];
        ASSERT_EQ(table.rehandle(h, to), record) << std::hex << h;
        EXPECT_EQ(OdUInt64(record->handle()), to);
        records.erase(h);
        moved[to] = record;
    }
    ASSERT_FALSE(moved.empty());
    for (const auto& [h, record] : records)
        ASSERT_EQ(table.find(h), record) << std::hex << h;
    for (const auto& [h, record] : moved)
        ASSERT_EQ(table.find(h), record) << std::hex << h;
    // The old handles are free: each takes a new record.
    for (OdUInt64 h : handles)
    {
        if (records.count(h) || moved.count(h))
            continue;
        ASSERT_EQ(table.find(h), nullptr) << std::hex << h;
        OdDbStub* fresh = table.add(nullptr, h);
        ASSERT_EQ(table.find(h), fresh) << std::hex << h;
        records[h] = fresh;
    }
    for (const auto& [h, record] : moved)
        ASSERT_EQ(table.find(h), record) << std::hex << h;
    // No record to move, or a new handle in use: nothing changes.
    EXPECT_EQ(table.rehandle(near + 100, near + 101), nullptr);
    EXPECT_EQ(table.rehandle(1, 2), nullptr);
    EXPECT_EQ(table.rehandle(1, 0), nullptr);
    EXPECT_EQ(OdUInt64(table.find(1)->handle()), 1u);
}

// mixed with look-ups of others, with misses and with records added between them.
TEST(CoreStorage, StubTableRepeatedLookupsAnswerFromTheirOwnTable)
{
    DbStubTable odd;
    DbStubTable all;
    for (OdUInt64 h = 1; h <= 300; ++h)
    {
        all.add(nullptr, h);
        if (h % 2 == 1)
            odd.add(nullptr, h);
    }
    const struct
    {
        DbStubTable* table;
        OdUInt64 handle;
        bool found;
    } lookups[] = {
        {&odd, 17, true},  {&odd, 17, true},   {&all, 17, true},   {&odd, 17, true},
        {&odd, 18, false}, {&odd, 17, true},   {&all, 18, true},   {&odd, 18, false},
        {&odd, 299, true}, {&odd, 301, false}, {&odd, 299, true},  {&all, 299, true},
        {&odd, 0, false},  {&all, 0, false},   {&odd, 1, true},    {&odd, 1, true},
    };
    for (const auto& lookup : lookups)
    {
        OdDbStub* pFound = lookup.table->find(lookup.handle);
        const char* name = lookup.table == &odd ? "odd" : "all";
        ASSERT_EQ(pFound != nullptr, lookup.found) << name << " " << lookup.handle;
        if (!pFound)
            continue;
        EXPECT_EQ(OdUInt64(pFound->handle()), lookup.handle) << name;
        bool inTable = false;
        for (OdDbStub& stub : *lookup.table)
            inTable = inTable || &stub == pFound;
        EXPECT_TRUE(inTable) << name << " " << lookup.handle;
    }
    // A handle missed right after a hit, then added, is found as the new record.
    ASSERT_NE(odd.find(17), nullptr);
    ASSERT_EQ(odd.find(18), nullptr);
    OdDbStub* pAdded = odd.add(nullptr, 18);
    EXPECT_EQ(odd.find(18), pAdded);
    EXPECT_EQ(odd.find(17)->handle(), OdDbHandle(17));
    EXPECT_EQ(odd.find(18), pAdded);
}

TEST(CoreStorage, ItemsCopyMoveAndChangeKindWithoutLosingValues)
{
    OdDbBinaryChunk bytes;
    bytes.append(OdUInt8(0xAB));
    bytes.append(OdUInt8(0x01));
    const OdDbDxfItem samples[] = {
        OdDbDxfItem(1, OdString(L"some text")), OdDbDxfItem(70, 42),
        OdDbDxfItem(40, 2.5),                     OdDbDxfItem(10, 1.0, 2.0, 3.0),
        OdDbDxfItem(10, 1.0, 2.0),                OdDbDxfItem(5, OdDbHandle(0x1F)),
        OdDbDxfItem(310, bytes),                  OdDbDxfItem(),
        OdDbDxfItem(11, 4.0, 5.0, 0.25),          OdDbDxfItem(210, 0.0, 0.0, -1.0),
    };
    for (const OdDbDxfItem& from : samples)
        for (const OdDbDxfItem& to : samples)
        {
            OdDbDxfItem copy(to);
            copy = from;
            EXPECT_EQ(copy, from) << from.code() << " over " << to.code();
            OdDbDxfItem moved(to);
            OdDbDxfItem source(from);
            moved = std::move(source);
            EXPECT_EQ(moved, from) << from.code() << " moved over " << to.code();
            OdDbDxfItem constructed(std::move(moved));
            EXPECT_EQ(constructed, from);
        }
    // Items that hold no text or data answer empty ones.
    EXPECT_TRUE(OdDbDxfItem(40, 2.5).text().isEmpty());
    EXPECT_TRUE(OdDbDxfItem(1, OdString(L"x")).binary().isEmpty());
    EXPECT_EQ(OdDbDxfItem(310, bytes).binary().size(), 2u);

    // A value assigned from itself or from its own text stays intact.
    OdDbDxfItem self(1, OdString(L"kept"));
    const OdDbDxfItem& alias = self;
    self = alias;
    EXPECT_EQ(self.text(), OdString(L"kept"));
    self.setText(self.text());
    EXPECT_EQ(self.text(), OdString(L"kept"));
    self.setReal(1.25);
    EXPECT_EQ(self.kind(), OdDbDxfItem::kReal);
    EXPECT_TRUE(self.text().isEmpty());
    EXPECT_EQ(sizeof(OdDbDxfItem), 24u);
}

TEST(CoreStorage, PointItemsKeepEveryCoordinateBitForBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // z values kept beside the code and z values kept apart, at and past the edges.
    const double zs[] = {0.0,    -0.0,   1.0,     -1.0,   32767.0, -32768.0, 32768.0, -32769.0,
                         0.5,    1e300,  -1e-300, nan,    1e18,    -7.0,     2.0 / 3.0};
    const auto bits = [](double v)
    {
        OdUInt64 b;
        std::memcpy(&b, &v, sizeof(b));
        return b;
    };
    for (const double z : zs)
    {
        const OdDbDxfItem item(10, 1.5, -2.25, z);
        const OdDbDxfItem copy(item);
        OdDbDxfItem assigned(1, OdString(L"text"));
        assigned = copy;
        OdDbDxfItem source(copy);
        const OdDbDxfItem moved(std::move(source));
        const OdDbDxfItem* const versions[] = {&item, &copy, &assigned, &moved};
        for (const OdDbDxfItem* it : versions)
        {
            EXPECT_EQ(it->kind(), OdDbDxfItem::kPoint) << z;
            EXPECT_EQ(bits(it->coords()[2]), bits(z)) << z;
            EXPECT_EQ(bits(it->point().z), bits(z)) << z;
            EXPECT_EQ(it->coords()[0], 1.5);
            EXPECT_EQ(it->vector().y, -2.25);
            EXPECT_EQ(*it, item) << z;
            EXPECT_FALSE(it->is2d());
        }
        // The source of a move stays a usable point.
        EXPECT_EQ(source.kind(), OdDbDxfItem::kPoint);
        EXPECT_TRUE(std::isfinite(source.coords()[2]));
        source = item;
        EXPECT_EQ(source, item);
        // The z takes part in equality, its sign included.
        if (!std::isnan(z))
        {
            EXPECT_NE(item, OdDbDxfItem(10, 1.5, -2.25, z == 0.0 ? (std::signbit(z) ? 0.0 : -0.0)
                                                                 : z * 2.0));
        }
    }
    // A list of items grows and shrinks with points of both kinds in it.
    OdDbDxfItems list;
    for (int i = 0; i < 100; ++i)
        list.emplace_back(10, double(i), 0.0, i % 2 ? i + 0.5 : double(i));
    list.erase(list.begin(), list.begin() + 10);
    list.insert(list.begin(), OdDbDxfItem(11, 0.0, 0.0, 0.125));
    EXPECT_EQ(list.front().coords()[2], 0.125);
    for (size_t i = 1; i < list.size(); ++i)
    {
        const int n = int(i) + 9;
        EXPECT_EQ(list[i].coords()[0], double(n));
        EXPECT_EQ(list[i].coords()[2], n % 2 ? n + 0.5 : double(n));
    }
    // A 2D point stays one; a real read from a point is its x.
    const OdDbDxfItem flat(10, 3.0, 4.0);
    EXPECT_TRUE(OdDbDxfItem(flat).is2d());
    EXPECT_EQ(flat.coords()[2], 0.0);
    EXPECT_EQ(OdDbDxfItem(10, 7.0, 8.0, 0.5).real(), 7.0);
    EXPECT_NE(flat, OdDbDxfItem(10, 3.0, 4.0, 0.0));
}

// A database looks a handle up before it adds its record: the record then goes where
// the search ended. Searches for other handles in between, growths of the index and
// handles that land on taken slots leave every record findable.
TEST(CoreStorage, StubTableAddsWhereTheLastSearchEnded)
{
    DbStubTable table;
    std::mt19937_64 random(11);
    std::vector<std::pair<OdUInt64, OdDbStub*>> added;
    for (int i = 0; i < 30000; ++i)
    {
        // Neighbouring handles, scattered ones, and ones a power of two apart.
        const OdUInt64 handle = i % 3 == 0   ? OdUInt64(i + 1)
                                : i % 3 == 1 ? (random() | 1)
                                             : (OdUInt64(i) << 20) + 7;
        if (table.find(handle) != nullptr)
            continue;
        if (i % 5 == 0)
            table.find(handle + 0x100000000ull); // another search comes between
        if (i % 7 == 0)
            table.find(handle); // the same search again
        added.emplace_back(handle, table.add(nullptr, handle));
    }
    ASSERT_EQ(table.size(), added.size());
    for (const auto& [handle, stub] : added)
    {
        ASSERT_EQ(table.find(handle), stub) << std::hex << handle;
        ASSERT_EQ(OdUInt64(stub->handle()), handle);
    }
    EXPECT_EQ(table.find(0x100000000ull + 5), nullptr);
}

TEST(CoreStorage, StubFlagsAndObjectStayApart)
{
    OdDbStub stub(nullptr, OdDbHandle(0x42));
    OdDbObjectPtr object(new OdDbObject, kOdRxObjAttach);
    stub.setFlag(OdDbStub::kNewObject, true);
    stub.setObject(object.get());
    EXPECT_EQ(stub.object(), object.get());
    EXPECT_TRUE(stub.flag(OdDbStub::kNewObject));
    EXPECT_FALSE(stub.flag(OdDbStub::kErased));
    stub.setFlag(OdDbStub::kErased, true);
    stub.setFlag(OdDbStub::kNewObject, false);
    EXPECT_EQ(stub.object(), object.get());
    EXPECT_TRUE(stub.flag(OdDbStub::kErased));
    stub.setObject(nullptr);
    EXPECT_EQ(stub.object(), nullptr);
    EXPECT_TRUE(stub.flag(OdDbStub::kErased));
    EXPECT_EQ(OdUInt64(stub.handle()), 0x42u);
}

class CoreStorageObjects : public CoreTest
{
};

class CountingReactor : public OdDbObjectReactor
{
public:
    int modifications = 0;
    void modified(const OdDbObject*) override { ++modifications; }
};

TEST_F(CoreStorageObjects, RarelyUsedPartsComeAndGoOnDemand)
{
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId id = db->getModelSpaceId();
    OdDbObjectId lineId;
    {
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(id.safeOpenObject(OdDb::kForWrite).get());
        lineId = space->appendOdDbEntity(line.get());
    }
    line.release();
    OdDbObjectPtr object = lineId.safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(object->xDataItems().empty());
    EXPECT_TRUE(object->extensionDictionary().isNull());
    EXPECT_TRUE(object->getPersistentReactors().isEmpty());
    EXPECT_TRUE(object->reactors().empty());
    EXPECT_EQ(object->gsNode(), nullptr);

    // Setting nothing leaves nothing; each part keeps its own value.
    object->setXDataItems(OdDbDxfItems());
    object->setExtensionDictionary(OdDbObjectId());
    object->setGsNode(nullptr);
    OdStaticRxObject<CountingReactor> reactor;
    object->addReactor(&reactor);
    object->addPersistentReactor(db->getLayerTableId());
    OdStaticRxObject<OdGsCache> node(nullptr, object.get());
    object->setGsNode(&node);
    EXPECT_EQ(object->gsNode(), &node);
    EXPECT_EQ(object->getPersistentReactors().size(), 1u);
    EXPECT_TRUE(object->xDataItems().empty());
    EXPECT_TRUE(object->createExtensionDictionary());
    EXPECT_FALSE(object->extensionDictionary().isNull());
    object->setGsNode(nullptr);
    object->removePersistentReactor(db->getLayerTableId());
    EXPECT_TRUE(object->getPersistentReactors().isEmpty());
    EXPECT_FALSE(object->extensionDictionary().isNull());

    OdDbLine::cast(object.get())->setStartPoint(OdGePoint3d(1, 2, 3));
    object.release();
    EXPECT_EQ(reactor.modifications, 1);
    OdDbObjectPtr again = lineId.safeOpenObject(OdDb::kForWrite);
    again->removeReactor(&reactor);
    EXPECT_TRUE(again->reactors().empty());
}

} // namespace

TEST(CoreStorage, StubTableKnowsItsOwnRecordsByAddress)
{
    DbStubTable table;
    DbStubTable other;
    OdDbStub* first = table.add(nullptr, 1);
    OdDbStub* foreign = other.add(nullptr, 1);
    EXPECT_TRUE(table.owns(first));
    EXPECT_FALSE(table.owns(foreign));
    EXPECT_FALSE(table.owns(nullptr));
    // Records added after the first question are known too.
    OdDbStub* later = table.add(nullptr, 2);
    EXPECT_TRUE(table.owns(later));
    EXPECT_FALSE(other.owns(later));
}

TEST(CoreStorage, PoolBlocksAreAlignedApartAndReusedBySize)
{
    struct Case
    {
        size_t size;
        size_t alignment;
    };
    // Sizes at and between the grain, the largest pooled size and beyond it.
    const Case cases[] = {{0, 8},  {1, 8},   {8, 8},    {24, 8},   {64, 16},
                          {72, 8}, {120, 8}, {128, 16}, {512, 16}, {513, 16}, {4096, 16}};
    for (const Case& c : cases)
    {
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 300; ++i)
        {
            auto* block = static_cast<unsigned char*>(OdDbBlockPool::allocate(c.size));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u) << c.size;
            std::memset(block, i & 0xFF, c.size);
            blocks.push_back(block);
        }
        // No block overlaps another: each kept what was written into it.
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t b = 0; b < c.size; ++b)
                ASSERT_EQ(blocks[i][b], i & 0xFF) << "size " << c.size << " block " << i;
        if (c.size <= OdDbBlockPool::kLargest)
        {
            // A block given back is the next one of its size handed out, whatever the
            // size asked for within its grain.
            OdDbBlockPool::release(blocks.back(), c.size);
            const size_t sameGrain = c.size == 0 ? 1 : ((c.size - 1) / 8) * 8 + 1;
            void* again = OdDbBlockPool::allocate(sameGrain);
            EXPECT_EQ(again, blocks.back()) << c.size;
            blocks.back() = static_cast<unsigned char*>(again);
        }
        for (unsigned char* block : blocks)
            OdDbBlockPool::release(block, c.size);
    }
    OdDbBlockPool::release(nullptr, 16);
}

TEST(CoreStorage, PoolFreeBytesFollowBlocksGivenBackAndTakenAgain)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.push_back(OdDbBlockPool::allocate(40));
    // Measured with the blocks out: earlier work may have left blocks of this size free.
    const OdDbBlockPool::Usage before = OdDbBlockPool::usage();
    for (void* block : blocks)
        OdDbBlockPool::release(block, 40);
    EXPECT_EQ(OdDbBlockPool::usage().freeBytes, before.freeBytes + 100 * 40);
    for (void*& block : blocks)
        block = OdDbBlockPool::allocate(33);
    EXPECT_EQ(OdDbBlockPool::usage().freeBytes, before.freeBytes);
    for (void* block : blocks)
        OdDbBlockPool::release(block, 33);
}

TEST(CoreStorage, PoolServesThreadsAtOnce)
{
    // Each thread writes its own mark into its blocks while the others take and give
    // back blocks of the same sizes: a block handed out twice shows another mark.
    std::atomic<int> damaged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t, &damaged]
            {
                std::vector<std::pair<unsigned char*, size_t>> held;
                for (int round = 0; round < 20000; ++round)
                {
                    const size_t size = size_t(8 + (round * 7 + t * 13) % 200);
                    auto* block = static_cast<unsigned char*>(OdDbBlockPool::allocate(size));
                    std::memset(block, t + 1, size);
                    held.emplace_back(block, size);
                    if (held.size() > 64)
                    {
                        const auto [old, oldSize] = held.front();
                        for (size_t b = 0; b < oldSize; ++b)
                            if (old[b] != t + 1)
                            {
                                ++damaged;
                                break;
                            }
                        OdDbBlockPool::release(old, oldSize);
                        held.erase(held.begin());
                    }
                }
                for (const auto& [block, size] : held)
                    OdDbBlockPool::release(block, size);
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged.load(), 0);
}

TEST(CoreStorage, ItemListsOfThePoolCopyMoveAndGrowLikeAnyOther)
{
    OdDbDxfItems items;
    for (int i = 0; i < 100; ++i)
        items.emplace_back(i, OdString(L"item ") + OdString().format(L"%d", i));
    OdDbDxfItems copy = items;
    OdDbDxfItems moved = std::move(copy);
    ASSERT_EQ(moved.size(), 100u);
    EXPECT_EQ(moved, items);
    moved.erase(moved.begin() + 10, moved.end());
    moved.shrink_to_fit();
    ASSERT_EQ(moved.size(), 10u);
    EXPECT_EQ(moved[9].text(), L"item 9");
    EXPECT_TRUE(std::equal(moved.begin(), moved.end(), items.begin()));
}

TEST_F(CoreStorageObjects, ObjectsOfEverySizeComeAndGoThroughThePool)
{
    // Each object goes back to the list of its own class's size, whatever the type
    // of the pointer it goes through.
    const auto pooled = [](size_t bytes) { return (bytes + 15) & ~size_t(15); };
    std::vector<OdDbObjectPtr> bare;
    std::vector<OdRxObjectPtr> lines;
    for (int i = 0; i < 50; ++i)
    {
        bare.push_back(OdDbObjectPtr(new OdDbObject, kOdRxObjAttach));
        lines.push_back(OdDbLine::createObject());
    }
    OdDbLinePtr line = OdDbLine::cast(lines.front().get());
    line->setStartPoint(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3));
    line.release();
    const size_t held = OdDbBlockPool::usage().freeBytes;
    bare.clear();
    EXPECT_EQ(OdDbBlockPool::usage().freeBytes, held + 50 * pooled(sizeof(OdDbObject)));
    lines.clear();
    // The lines' item lists went back with them.
    EXPECT_GT(OdDbBlockPool::usage().freeBytes,
              held + 50 * (pooled(sizeof(OdDbObject)) + pooled(sizeof(OdDbLine))));
}

TEST(CoreStorage, StubRecordsKeepTheirPlacesAcrossSegments)
{
    DbStubRecords records;
    std::vector<OdDbStub*> made;
    // Past the first segment and several doublings, each boundary crossed.
    for (OdUInt64 n = 0; n < 5000; ++n)
        made.push_back(&records.emplace_back(nullptr, OdDbHandle(n + 1)));
    ASSERT_EQ(records.size(), made.size());
    std::set<const OdDbStub*> distinct(made.begin(), made.end());
    EXPECT_EQ(distinct.size(), made.size());
    for (size_t n : {size_t(0), size_t(255), size_t(256), size_t(257), size_t(511), size_t(512),
                     size_t(1023), size_t(1024), size_t(4095), size_t(4096), size_t(4999)})
    {
        EXPECT_EQ(&records[n], made[n]) << n;
        EXPECT_EQ(OdUInt64(records[n].handle()), n + 1) << n;
    }
    EXPECT_EQ(&records.back(), made.back());
    size_t walked = 0;
    for (OdDbStub& stub : records)
        ASSERT_EQ(&stub, made[walked++]);
    EXPECT_EQ(walked, made.size());
}
