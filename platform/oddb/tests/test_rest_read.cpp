// Reading old files into the object model: constructor items replaced by the file's,
// vertices, attributes and sequence ends wired to their owners, and the host's
// progress meter driven through the read.

#include "DxfTestData.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbHostAppProgressMeter.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLine.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Exercises the DXF reader from two sides. The object tests call read, which fills db, then look
// objects up by handle through open or walk the whole database. The tests that count meter calls
// leave db null and go through a MeterServices object, whose readFile returns a database of its
// own. SetUp initializes the library before each test, and TearDown drops db before shutting the
// library down again.
class RestRead : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override
    {
        // The member outlives this body, so without the release the database would be destroyed
        // only after the library had been uninitialized.
        db.release();
        odUninitialize();
    }

    void read(const char* fixture)
    {
        // kOdRxObjAttach takes over the reference that new created instead of adding a second one,
        // so the release in TearDown is enough to free the database.
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        auto stream = dxftest::fixtureStream(fixture);
        oddbReadDxf(db.get(), stream.get());
    }
    OdDbObjectPtr open(OdUInt64 handle)
    {
        // Handles are stored in the file itself, so a test can name an object of a fixture by a
        // constant.
        return db->getOdDbObjectId(OdDbHandle(handle)).openObject();
    }
    // Plain numbers let EXPECT_EQ compare whole lists, order included, and print readable handles
    // on a mismatch.
    static std::vector<OdUInt64> handles(const std::vector<OdDbObjectId>& ids)
    {
        std::vector<OdUInt64> out;
        for (const OdDbObjectId& id : ids)
            out.push_back(OdUInt64(id.getHandle()));
        return out;
    }

    OdDbDatabasePtr db;
};

TEST_F(RestRead, OldFileSubEntitiesJoinTheirOwners)
{
    read("r12_handles.dxf");
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(open(0x3B).get());
    ASSERT_FALSE(polyline.isNull());
    // The order counts, and the sequence end 0x3C must stay out of the list although its handle
    // comes just before the first vertex.
    EXPECT_EQ(handles(polyline->vertexIds()), (std::vector<OdUInt64>{0x3D, 0x3E, 0x3F}));
    EXPECT_EQ(OdUInt64(polyline->sequenceEndId().getHandle()), 0x3Cu);

    OdDbBlockReferencePtr insert = OdDbBlockReference::cast(open(0x38).get());
    ASSERT_FALSE(insert.isNull());
    EXPECT_EQ(handles(insert->attributeIds()), (std::vector<OdUInt64>{0x3A}));
    EXPECT_EQ(OdUInt64(insert->sequenceEndId().getHandle()), 0x39u);
}

TEST_F(RestRead, SubEntitiesOfANewerFileJoinTheOwnerTheyName)
{
    read("r2018_mixed.dxf");
    // Walking the whole database instead of fixed handles covers whichever inserts and polylines
    // the fixture holds.
    for (const OdDbObjectId& id : db->allObjectIds())
    {
        OdDbObjectPtr object = id.openObject();
        // The raw pointer stays valid after the temporary from cast is gone, because object holds
        // a reference for the whole loop body.
        if (OdDbBlockReference* insert = OdDbBlockReference::cast(object.get()).get())
        {
            for (const OdDbObjectId& attribute : insert->attributeIds())
                EXPECT_EQ(attribute.openObject()->ownerId(), id);
            // A sequence end is required only of an insert that has attributes, so its id is
            // opened and dereferenced only then.
            if (!insert->attributeIds().empty())
                EXPECT_EQ(insert->sequenceEndId().openObject()->ownerId(), id);
        }
        if (OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get()).get())
        {
            for (const OdDbObjectId& vertex : polyline->vertexIds())
                EXPECT_EQ(vertex.openObject()->ownerId(), id);
        }
    }
}

// The constructor's defaults give way to the file's items of the same code: no
// group code of an old file's entity appears twice.
TEST_F(RestRead, OldFileItemsReplaceConstructorDefaults)
{
    read("r12_handles.dxf");
    for (OdUInt64 handle : {OdUInt64(0x3B), OdUInt64(0x38), OdUInt64(0x3D)})
    {
        OdDbObjectPtr object = open(handle);
        ASSERT_FALSE(object.isNull()) << handle;
        std::vector<int> codes;
        // Subclass markers, code 100, may repeat because an object writes one per class level, so
        // they are left out of the search for duplicates.
        for (const OdDbDxfItem& item : object->items())
            if (item.code() != 100)
                codes.push_back(item.code());
        // Sorting puts equal codes side by side, which adjacent_find needs: 10, 8, 10 becomes 8,
        // 10, 10 and is reported, while 8, 10, 20 runs through to the end.
        std::vector<int> unique = codes;
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end())
            << "handle " << handle;
    }
    // Unique codes alone do not show which copy survived, so two values read from the file are
    // checked as well.
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(open(0x3B).get());
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(OdDbBlockReference::cast(open(0x38).get())->position(), OdGePoint3d(20, 20, 0));
}

// Counts what the reader asks of the meter.
class CountingMeter : public OdDbHostAppProgressMeter
{
public:
    int starts = 0;
    int stops = 0;
    int steps = 0;
    // Starting at -1 keeps a limit that was never set apart from one set to 0.
    int limit = -1;
    void start(const OdString&) override { ++starts; }
    void stop() override { ++stops; }
    void meterProgress() override { ++steps; }
    void setLimit(int max) override { limit = max; }
};

// Hands out the address of its own member, so the services must outlive any read or write that
// uses the meter. Handing back frees nothing and is merely recorded, which lets the tests check
// that both calls come in pairs.
class MeterServices : public OdDbHostAppServices
{
public:
    CountingMeter meter;
    int handedOut = 0;
    int handedBack = 0;
    OdDbHostAppProgressMeter* lastReleased = nullptr;
    OdDbHostAppProgressMeter* newProgressMeter() override
    {
        ++handedOut;
        return &meter;
    }
    void releaseProgressMeter(OdDbHostAppProgressMeter* pMeter) override
    {
        ++handedBack;
        lastReleased = pMeter;
    }
};

TEST_F(RestRead, ReadingDrivesTheHostsProgressMeterOneStepPerPercent)
{
    OdSmartPtr<MeterServices> services = OdRxObjectImpl<MeterServices>::createObject();
    for (const char* fixture : {"r12_handles.dxf", "r2018_mixed.dxf"})
    {
        // Assigning a fresh meter clears the counts in place and keeps the address, on which the
        // lastReleased check relies. The handedOut and handedBack counters belong to the services
        // and add up over both files.
        services->meter = CountingMeter();
        auto stream = dxftest::fixtureStream(fixture);
        // The local hides the fixture's read method. It goes at the end of each pass, while the
        // services declared outside the loop still exist.
        OdDbDatabasePtr read = services->readFile(stream.get());
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(services->meter.starts, 1) << fixture;
        EXPECT_EQ(services->meter.limit, 100) << fixture;
        EXPECT_EQ(services->meter.steps, 100) << fixture;
        EXPECT_EQ(services->meter.stops, 1) << fixture;
    }
    EXPECT_EQ(services->handedOut, 2);
    EXPECT_EQ(services->handedBack, 2);
    EXPECT_EQ(services->lastReleased, &services->meter);
}

TEST_F(RestRead, AFailedReadStillStopsAndHandsBackTheMeter)
{
    OdSmartPtr<MeterServices> services = OdRxObjectImpl<MeterServices>::createObject();
    auto stream = dxftest::fixtureStream("damaged_badcode.dxf");
    EXPECT_THROW(services->readFile(stream.get()), OdError);
    EXPECT_EQ(services->meter.starts, 1);
    EXPECT_EQ(services->meter.stops, 1);
    // A failed read must not fill the meter up on its way out.
    EXPECT_LT(services->meter.steps, 100);
    EXPECT_EQ(services->handedBack, 1);

    // Recovery reads what it can and finishes the meter.
    services->meter = CountingMeter();
    auto again = dxftest::fixtureStream("damaged_truncated.dxf");
    services->recoverFile(again.get(), nullptr, OdString());
    EXPECT_EQ(services->meter.stops, 1);
    EXPECT_EQ(services->meter.steps, 100);
    // This counter was not reset with the meter, so it holds one return from the failed read and
    // one from the recovery.
    EXPECT_EQ(services->handedBack, 2);
}

TEST_F(RestRead, SavingDrivesTheHostsProgressMeterOneStepPerPercent)
{
    OdSmartPtr<MeterServices> services = OdRxObjectImpl<MeterServices>::createObject();
    auto stream = dxftest::fixtureStream("r2000_xdata.dxf");
    // writeFile below takes no services argument, so the meter has to come from the services
    // through which this database was read.
    OdDbDatabasePtr read = services->readFile(stream.get());
    ASSERT_FALSE(read.isNull());
    // The oldest format writes light-weight polylines without their objects: the
    // meter still ends full.
    for (int version : {31, 16})
    {
        services->meter = CountingMeter();
        // The read above already took and returned a meter. Without these resets handedOut would
        // be 2 in the first pass and 3 in the second.
        services->handedOut = 0;
        services->handedBack = 0;
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        read->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(version));
        EXPECT_GT(out->length(), 0u);
        EXPECT_EQ(services->meter.starts, 1) << version;
        EXPECT_EQ(services->meter.limit, 100) << version;
        EXPECT_EQ(services->meter.steps, 100) << version;
        EXPECT_EQ(services->meter.stops, 1) << version;
        EXPECT_EQ(services->handedOut, 1) << version;
        EXPECT_EQ(services->handedBack, 1) << version;
    }
    // A refused version writes nothing and asks for no meter.
    services->meter = CountingMeter();
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    EXPECT_THROW(read->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(7)), OdError);
    EXPECT_EQ(services->meter.starts, 0);
}

TEST_F(RestRead, ReadingWithoutServicesNeedsNoMeter)
{
    // read fills a database made with plain new, behind which no host services stand, so the
    // reader has to manage without a meter.
    read("r2013_mixed.dxf");
    EXPECT_FALSE(db->getModelSpaceId().isNull());
}

} // namespace
