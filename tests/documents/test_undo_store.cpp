// The drawing's undo store: records kept byte for byte, newest first through the
// iterator, memory and record limits with their truncation messages, refused
// records, and the store behind a drawing's undo.

#include "../sysvars/SysVarTestSupport.h"

#include <documents/TqUndoControllerImpl.h>

#include <OdDb/OdDbUndoControllerRecord.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>

#include <numeric>

using namespace sysvartest;

namespace
{

class UndoStore : public ::testing::Test
{
protected:
    // The services are installed before the store is created, so messages sent from then on end up
    // in services.lines, which truncations() reads.
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
        store = OdRxObjectImpl<CTqUndoControllerImpl>::createObject();
    }
    // Runs before the fixture's members are destroyed, so the global pointer never refers to a
    // dead services object.
    void TearDown() override { SetTqSystemServices(nullptr); }

    // Pushes dataBytes bytes counting up from first, read from the middle of a stream
    // so that the store must start at the stream's position.
    void push(OdUInt32 dataBytes, OdUInt32 options, OdUInt8 first = 0)
    {
        OdMemoryStreamPtr source = OdMemoryStream::createNew();
        // The filler bytes would show up in the popped data if the store rewound the source
        // instead of reading from its position.
        const OdUInt8 lead[3] = {0xEE, 0xEE, 0xEE};
        source->putBytes(lead, 3);
        std::vector<OdUInt8> data(dataBytes);
        // The values wrap at 256, so long records repeat their pattern.
        std::iota(data.begin(), data.end(), first);
        if (dataBytes > 0)
            source->putBytes(data.data(), dataBytes);
        source->seek(3, OdDb::kSeekFromStart);
        store->pushData(source.get(), dataBytes, options);
    }

    // Pops the newest record; returns its options and fills data.
    OdUInt32 pop(std::vector<OdUInt8>& data)
    {
        OdMemoryStreamPtr target = OdMemoryStream::createNew();
        const OdUInt32 options = store->popData(target.get());
        // The record's size isn't returned by popData; it is taken from the length of the stream,
        // which starts out empty.
        data.resize(std::size_t(target->length()));
        target->rewind();
        if (!data.empty())
            target->getBytes(data.data(), OdUInt32(data.size()));
        return options;
    }

    // Reads the options through the iterator without popping, so the store is unchanged and the
    // order seen is the iterator's own, newest first.
    std::vector<OdUInt32> iteratedOptions() const
    {
        std::vector<OdUInt32> options;
        OdRxIteratorPtr it = store->newRecordStackIterator();
        for (; !it->done(); it->next())
            options.push_back(OdDbUndoControllerRecord::cast(it->object().get())->options());
        return options;
    }

    // Counts only lines that equal this text exactly. The count runs over the whole life of
    // services.lines, so a test that needs a fresh count must clear the lines first.
    long truncations() const
    {
        return std::count(services.lines.begin(), services.lines.end(), "Undo truncated");
    }

    Services services;
    OdSmartPtr<CTqUndoControllerImpl> store;
};

TEST_F(UndoStore, AFreshStoreHoldsNothing)
{
    EXPECT_FALSE(store->hasData());
    // An empty store is already charged 128 bytes, and every expected sum below starts from that.
    EXPECT_EQ(store->usedMemory(), 128u);
    EXPECT_EQ(store->recordLimit(), 0xFFFFFFFFu);
    EXPECT_EQ(store->memoryLimit(), 0x5FFFFFFu);
    EXPECT_TRUE(store->newRecordStackIterator()->done());
    EXPECT_THROW(store->newRecordStackIterator()->object(), OdError);
    std::vector<OdUInt8> data;
    try
    {
        pop(data);
        FAIL() << "popData on an empty store must raise";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.code(), eEndOfFile);
    }
    // The failed pop must not have changed the charge.
    EXPECT_EQ(store->usedMemory(), 128u);
}

TEST_F(UndoStore, RecordsComeBackNewestFirstByteForByte)
{
    push(5, 1, 10);
    push(0, 2);
    push(300, 0x103, 7); // only the low 8 bits of the options are kept
    EXPECT_TRUE(store->hasData());
    // Each record costs its data, one byte for the options and 40 bytes of overhead. Here that is
    // 128 + 46 + 41 + 341 = 556, and the record without data still costs 41.
    EXPECT_EQ(store->usedMemory(), 128u + (5 + 41) + (0 + 41) + (300 + 41));
    EXPECT_EQ(iteratedOptions(), (std::vector<OdUInt32>{3, 2, 1}));

    // With three records the first two steps land on a record, while the third moves past the last
    // one and so returns false.
    OdRxIteratorPtr it = store->newRecordStackIterator();
    EXPECT_TRUE(it->next());
    EXPECT_TRUE(it->next());
    EXPECT_FALSE(it->next());
    EXPECT_TRUE(it->done());
    EXPECT_FALSE(it->next()) << "a finished iterator stays where it is";

    std::vector<OdUInt8> data;
    EXPECT_EQ(pop(data), 3u);
    ASSERT_EQ(data.size(), 300u);
    EXPECT_EQ(data.front(), 7);
    // 7 + 299 = 306, which wraps to 50 in a byte, as the data made by push() does.
    EXPECT_EQ(data.back(), OdUInt8(7 + 299));
    EXPECT_EQ(pop(data), 2u);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(pop(data), 1u);
    EXPECT_EQ(data, (std::vector<OdUInt8>{10, 11, 12, 13, 14}));
    EXPECT_FALSE(store->hasData());
    EXPECT_EQ(store->usedMemory(), 128u);
}

TEST_F(UndoStore, ClearingReturnsToTheEmptyCharge)
{
    push(10, 1);
    EXPECT_EQ(store->usedMemory(), 128u + 10 + 1 + 40);
    // The only record is both front and back, so both calls give the same 10 + 1 + 40 = 51.
    EXPECT_EQ(store->frontRecordMemory(), 51u);
    EXPECT_EQ(store->backRecordMemory(), 51u);
    store->clearData();
    EXPECT_FALSE(store->hasData());
    EXPECT_EQ(store->usedMemory(), 128u);
    EXPECT_TRUE(store->newRecordStackIterator()->done());
}

TEST_F(UndoStore, AtTheRecordLimitTheOldestIsReplacedSilently)
{
    store->setLimits(2, 0x5FFFFFF);
    push(4, 1);
    push(4, 2);
    // The new record is longer than the 4-byte one it replaces, so neither the old length nor old
    // bytes may remain. The charge becomes 128 + 45 + 49 = 222.
    push(8, 3, 50);
    EXPECT_EQ(store->recordCount(), 2u);
    EXPECT_EQ(truncations(), 0);
    EXPECT_EQ(iteratedOptions(), (std::vector<OdUInt32>{3, 2}));
    EXPECT_EQ(store->usedMemory(), 128u + (4 + 41) + (8 + 41));
    std::vector<OdUInt8> data;
    EXPECT_EQ(pop(data), 3u);
    EXPECT_EQ(data, (std::vector<OdUInt8>{50, 51, 52, 53, 54, 55, 56, 57}));
}

TEST_F(UndoStore, AMemoryLimitDropsTheOldestWithAMessageAndReusesTheNext)
{
    // Three records of 100 bytes (options byte included): 128 + 3 * 140 = 548.
    store->setLimits(0xFFFFFFFF, 600);
    push(99, 1);
    push(99, 2);
    push(99, 3);
    ASSERT_EQ(store->usedMemory(), 548u);
    // 300 more bytes: the first record goes with a message, the second gives its buffer.
    push(299, 4);
    // The store holds 548 and 300 more would make 848. Without the first record it is 708, still
    // above 600; without the second it is 568, which fits. Only the first removal is reported, as
    // the second record's buffer is taken over by the new one.
    EXPECT_EQ(truncations(), 1);
    EXPECT_EQ(iteratedOptions(), (std::vector<OdUInt32>{4, 3}));
    EXPECT_EQ(store->usedMemory(), 128u + 140 + 340);
    // The new record's own charge is not counted when deciding: it may end above.
    EXPECT_LE(store->usedMemory(), store->memoryLimit() + 40);
}

TEST_F(UndoStore, LoweringTheLimitsDropsOldestRecordsWithAMessage)
{
    // Each record is charged 59 + 1 + 40 = 100, so the five bring the store to 628.
    for (OdUInt32 i = 1; i <= 5; ++i)
        push(59, i);
    store->setLimits(3, 0x5FFFFFF);
    EXPECT_EQ(truncations(), 2);
    EXPECT_EQ(iteratedOptions(), (std::vector<OdUInt32>{5, 4, 3}));
    // The limit is 268. Three records stand at 428, and dropping one leaves 328, so a second must
    // go to reach 228. These two add to the earlier two messages, which makes four.
    store->setLimits(3, 128 + 100 + 40);
    EXPECT_EQ(iteratedOptions(), (std::vector<OdUInt32>{5}));
    EXPECT_EQ(truncations(), 4);
    // Freeing spare memory must leave the record still in use.
    store->freeExtra();
    EXPECT_EQ(store->recordCount(), 1u);
}

// A record that cannot be kept must not go unnoticed, and the older records, which
// would now be undone out of order, must not be undone over the newer state.
TEST_F(UndoStore, ARecordThatCannotBeKeptEmptiesTheStoreAndSaysSo)
{
    struct Case
    {
        const char* what;
        OdUInt32 memoryLimit;
        OdUInt32 dataBytes;
    };
    // With the options byte the first record needs 300, which equals the limit and is refused. The
    // second needs 250, below the limit, but with the 128 of an empty store it comes to 378, so
    // dropping both older records doesn't make room.
    const Case cases[] = {
        {"length not below the limit", 300, 299},
        {"fits the limit but not once the older records are counted", 300, 249},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one store and one message list. Both are emptied here, and the limits
        // raised again, because the previous case left a limit of 300.
        services.lines.clear();
        store->clearData();
        store->setLimits(0xFFFFFFFF, 0x5FFFFFF);
        push(3, 1);
        push(3, 2);
        // The two small records stand at 128 + 2 * 44 = 216, so this limit alone drops neither,
        // and both truncations counted below come from the push.
        store->setLimits(0xFFFFFFFF, c.memoryLimit);
        ASSERT_EQ(store->recordCount(), 2u);
        push(c.dataBytes, 9);
        EXPECT_FALSE(store->hasData());
        EXPECT_EQ(store->usedMemory(), 128u);
        EXPECT_TRUE(store->newRecordStackIterator()->done());
        EXPECT_EQ(truncations(), 2);
        ASSERT_FALSE(services.lines.empty());
        // The loss is reported last, after the two truncation messages for the older records.
        EXPECT_NE(services.lines.back().find("Undo information lost"), std::string::npos);
    }
    EXPECT_FALSE(store->pushRecord(0x5FFFFFFu)) << "nothing can fill the whole limit";
}

TEST_F(UndoStore, ASourceShorterThanAnnouncedLeavesTheStoreAsItWas)
{
    push(2, 1);
    OdMemoryStreamPtr source = OdMemoryStream::createNew();
    const OdUInt8 bytes[4] = {1, 2, 3, 4};
    source->putBytes(bytes, 4);
    source->rewind();
    // Ten bytes are announced but the stream holds four. The checks that follow show that no
    // half-read record stays behind and that the older one keeps its charge of 43.
    EXPECT_THROW(store->pushData(source.get(), 10, 2), OdError);
    EXPECT_EQ(store->recordCount(), 1u);
    EXPECT_EQ(store->usedMemory(), 128u + 3 + 40);
    EXPECT_EQ(iteratedOptions(), (std::vector<OdUInt32>{1}));
}

TEST_F(UndoStore, TheIteratorKeepsItsOwnListWhileTheStoreChanges)
{
    push(1, 1);
    push(1, 2);
    // The iterator is taken while records 2 and 1 exist. Both are then popped and 7 is pushed, yet
    // it must still give 2 and then 1, so it can't depend on the store's current list.
    OdRxIteratorPtr it = store->newRecordStackIterator();
    std::vector<OdUInt8> data;
    pop(data);
    pop(data);
    push(1, 7);
    ASSERT_FALSE(it->done());
    EXPECT_EQ(OdDbUndoControllerRecord::cast(it->object().get())->options(), 2u);
    EXPECT_TRUE(it->next());
    EXPECT_EQ(OdDbUndoControllerRecord::cast(it->object().get())->options(), 1u);
    EXPECT_FALSE(it->next());
    ASSERT_TRUE(it->done());
    try
    {
        it->object();
        FAIL() << "object() on a finished iterator must raise";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.code(), eIteratorDone);
    }
}

TEST_F(UndoStore, TheRunTimeClassMakesStores)
{
    ASSERT_NE(CTqUndoControllerImpl::desc(), nullptr);
    EXPECT_EQ(OdString(CTqUndoControllerImpl::desc()->name()), OdString(L"CTqUndoControllerImpl"));
    EXPECT_TRUE(CTqUndoControllerImpl::desc()->isDerivedFrom(OdDbUndoController::desc()));
    // Creates a store from the class description alone, and the result must cast both to the
    // concrete class and to its base.
    OdRxObjectPtr made = CTqUndoControllerImpl::desc()->create();
    EXPECT_FALSE(CTqUndoControllerImpl::cast(made.get()).isNull());
    EXPECT_FALSE(OdDbUndoController::cast(made.get()).isNull());
}

} // namespace
