// The host services as the database sees them: its undo controller carries the
// database's undo groups, and the layout manager and plot-settings validator are the
// database side's own.

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPlotSettingsValidator.h>
#include <OdDb/OdDbUndoController.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <StandIn/Reset.h>

#include <OdRoot/OdMemoryStream.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Passes everything to an in-memory store and counts the traffic.
class CountingController : public OdDbUndoController
{
public:
    // A working store keeps undo and redo functional while the calls are counted. A test may also
    // use it directly, which leaves pushes and pops untouched.
    OdDbUndoControllerPtr store = oddbCreateMemoryUndoController();
    int pushes = 0;
    int pops = 0;
    void pushData(OdStreamBuf* pStream, OdUInt32 numBytes, OdUInt32 options) override
    {
        ++pushes;
        store->pushData(pStream, numBytes, options);
    }
    bool hasData() const override { return store->hasData(); }
    OdUInt32 popData(OdStreamBuf* pStream) override
    {
        ++pops;
        return store->popData(pStream);
    }
    OdRxIteratorPtr newRecordStackIterator() override { return store->newRecordStackIterator(); }
    void clearData() override { store->clearData(); }
};

// Answers each request with the same controller, so a test can compare it with the one the
// database holds and read its counters afterwards.
class UndoServices : public OdDbHostAppServices
{
public:
    OdSmartPtr<CountingController> controller = OdRxObjectImpl<CountingController>::createObject();
    int asked = 0;
    OdDbUndoControllerPtr newUndoController() override
    {
        ++asked;
        // Built from a raw pointer without kOdRxObjAttach, the result adds a reference of its own,
        // and the controller member keeps the one it has.
        return OdDbUndoControllerPtr(controller.get());
    }
};

// A line added to model space as one undo step, the step closed.
OdDbObjectId appendLineAsOneStep(const OdDbDatabasePtr& db)
{
    // Separates the append from whatever was recorded before it. Together with the second call at
    // the end, this makes one undo take back just the line.
    db->startUndoRecord();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id =
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    // Releasing the pointers closes both objects. That has to happen before the next
    // startUndoRecord, so that their changes belong to the step being closed.
    line.release();
    space.release();
    db->startUndoRecord();
    return id;
}

class RestServices : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }
};

TEST_F(RestServices, UndoGroupsGoThroughTheHostsController)
{
    OdSmartPtr<UndoServices> services = OdRxObjectImpl<UndoServices>::createObject();
    OdDbDatabasePtr db = services->createDatabase(true);
    EXPECT_EQ(services->asked, 1);
    ASSERT_EQ(db->undoController(), services->controller.get());

    const OdDbObjectId id = appendLineAsOneStep(db);
    // A lower bound is enough: what matters is that the step reached the host's controller, not
    // how many pushes it took.
    EXPECT_GE(services->controller->pushes, 1);
    EXPECT_TRUE(services->controller->hasData());

    db->undo();
    EXPECT_GE(services->controller->pops, 1);
    // The id outlives the undone append: opening it gives null now and the line again after redo.
    EXPECT_TRUE(id.openObject().isNull());
    // The block's own record of the append holds nothing to replay; redo brings the
    // line back.
    db->redo();
    EXPECT_FALSE(id.openObject().isNull());
}

TEST_F(RestServices, ADamagedUndoGroupIsRefusedAndKept)
{
    OdSmartPtr<UndoServices> services = OdRxObjectImpl<UndoServices>::createObject();
    OdDbDatabasePtr db = services->createDatabase(true);
    const OdDbObjectId id = appendLineAsOneStep(db);

    // Going past the counting wrapper lets the test swap the stored group without the database
    // noticing.
    OdDbUndoController* store = services->controller->store.get();
    OdMemoryStreamPtr whole = OdMemoryStream::createNew();
    // Takes the good group off the store, so that damaged copies can stand in its place.
    store->popData(whole.get());
    const OdUInt64 length = whole->length();
    // Keeps the cuts below distinct and short of the whole: a length of 5 gives 1, 2 and 4 bytes.
    ASSERT_GT(length, 4u);
    std::vector<OdUInt8> bytes(static_cast<size_t>(length));
    // popData left the stream position behind the bytes it wrote, and getBytes reads from the
    // current position. The streams filled by putBytes further down are rewound for the same
    // reason.
    whole->rewind();
    whole->getBytes(bytes.data(), OdUInt32(length));
    // Cut short, and with a record that claims more bytes than follow.
    for (const size_t keep : {size_t(1), size_t(length / 2), size_t(length - 1)})
    {
        OdMemoryStreamPtr cut = OdMemoryStream::createNew();
        cut->putBytes(bytes.data(), OdUInt32(keep));
        cut->rewind();
        store->pushData(cut.get(), OdUInt32(keep), 0);
        EXPECT_THROW(db->undo(), OdError) << keep;
        EXPECT_TRUE(store->hasData()) << "the group stays for another try";
        // The refusal must leave the drawing as it was, so the line still opens.
        EXPECT_FALSE(id.openObject().isNull());
        // The refused group is still on the store. Popping it keeps the damaged copies from piling
        // up under the next one.
        OdMemoryStreamPtr drop = OdMemoryStream::createNew();
        store->popData(drop.get());
    }
    // The complete bytes go back last. That undo now succeeds shows that the three refusals did
    // not spoil the database's own undo state.
    OdMemoryStreamPtr again = OdMemoryStream::createNew();
    again->putBytes(bytes.data(), OdUInt32(length));
    again->rewind();
    store->pushData(again.get(), OdUInt32(length), 0);
    db->undo();
    EXPECT_TRUE(id.openObject().isNull());
}

TEST_F(RestServices, LayoutManagerAndValidatorAreTheDatabaseSidesOwn)
{
    OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    ASSERT_NE(services->layoutManager(), nullptr);
    EXPECT_EQ(services->layoutManager(), oddbLayoutManager());
    ASSERT_NE(services->plotSettingsValidator(), nullptr);
    EXPECT_EQ(services->plotSettingsValidator(), oddbPlotSettingsValidator());

    // The manager works on the services' drawings.
    OdDbDatabasePtr db = services->createDatabase(true);
    // Nothing here creates Layout1, so it has to come with the new drawing.
    services->layoutManager()->setCurrentLayout(OdString(L"Layout1"), db.get());
    EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(OdString(L"Layout1")));
}

TEST_F(RestServices, DatabasesKnowTheServicesThatMadeThem)
{
    OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    EXPECT_EQ(services->createDatabase(true)->appServices(), services.get());
    // Made without any services, as opposed to the database above, so there is no host to report.
    OdDbDatabasePtr plain(new OdDbDatabase, kOdRxObjAttach);
    EXPECT_EQ(plain->appServices(), nullptr);
}

} // namespace
