// Undo and redo: groups of records replayed newest first through applyPartialUndo,
// the program's own records on the database, header values, appended objects and
// the redo groups.
#include "CoreTestSupport.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryVar.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbUndoController.h>
#include <OdDb/OdDbUndoMarks.h>
#include <OdRoot/OdError.h>

#include <vector>

namespace
{
// A database with records of its own, as the program writes them: the database
// class, a code, the old value.
class UndoDb : public OdDbDatabase
{
public:
    std::vector<int> values{0};
    std::vector<int> replayed;

    void setValue(int value)
    {
        assertWriteEnabled(false, true);
        if (OdDbDwgFiler* filer = undoFiler())
        {
            filer->wrAddress(OdDbDatabase::desc());
            filer->wrInt16(7);
            filer->wrInt32(values.back());
        }
        values.push_back(value);
    }
    int value() const { return values.back(); }

    void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override
    {
        if (pClass != OdDbDatabase::desc())
        {
            OdDbDatabase::applyPartialUndo(pFiler, pClass);
            return;
        }
        EXPECT_EQ(pFiler->rdInt16(), 7);
        const int old = pFiler->rdInt32();
        replayed.push_back(old);
        setValue(old); // writes the reverse record for redo
    }
};

class CoreUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        db = OdSmartPtr<UndoDb>(new UndoDb, kOdRxObjAttach);
        db->initialize();
    }
    void TearDown() override
    {
        db.release();
        odUninitialize();
    }

    OdDbObjectId addVar(const wchar_t* name, const wchar_t* value)
    {
        OdDbDictionaryPtr dict =
            OdDbDictionary::cast(db->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
        OdDbDictionaryVarPtr var = OdDbDictionaryVar::createObject();
        var->setValue(OdString(value));
        return dict->setAt(OdString(name), var.get());
    }
    static OdString valueOf(const OdDbObjectId& id)
    {
        return OdDbDictionaryVar::cast(id.openObject(OdDb::kForRead, true).get())->value();
    }

    OdSmartPtr<UndoDb> db;
};
} // namespace

TEST_F(CoreUndo, ProgramRecordsReplayNewestFirstAndRedo)
{
    db->startUndoRecord();
    db->setValue(1);
    db->setValue(2);
    db->startUndoRecord();
    db->setValue(3);
    EXPECT_TRUE(db->hasUndo());

    db->undo();
    EXPECT_EQ(db->value(), 2);
    EXPECT_TRUE(db->hasRedo());
    db->undo();
    EXPECT_EQ(db->value(), 0);
    EXPECT_EQ(db->replayed, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(db->hasUndo());

    db->redo();
    EXPECT_EQ(db->value(), 2);
    db->redo();
    EXPECT_EQ(db->value(), 3);
    EXPECT_FALSE(db->hasRedo());
    db->undo();
    EXPECT_EQ(db->value(), 2);
}

TEST_F(CoreUndo, ObjectSnapshotsAndAppendsRoundTrip)
{
    db->startUndoRecord();
    const OdDbObjectId id = addVar(L"v", L"one");
    db->startUndoRecord();
    OdDbDictionaryVar::cast(id.openObject(OdDb::kForWrite).get())->setValue(OdString(L"two"));
    OdDbDictionaryVar::cast(id.openObject(OdDb::kForWrite).get())->setValue(OdString(L"three"));

    db->undo();
    EXPECT_EQ(valueOf(id), OdString(L"one"));
    db->undo();
    EXPECT_TRUE(id.isErased());
    db->redo();
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(valueOf(id), OdString(L"one"));
    db->redo();
    EXPECT_EQ(valueOf(id), OdString(L"three"));
}

// Looking a handle up again, after its object was undone or redone, or after the
// same handle was looked up in another database, gives this database's record.
TEST_F(CoreUndo, HandleLookupsFollowUndoAndStayInTheirDatabase)
{
    OdDbDatabasePtr other(new OdDbDatabase, kOdRxObjAttach);
    other->initialize();
    db->startUndoRecord();
    const OdDbObjectId id = addVar(L"v", L"one");
    const OdDbHandle handle = id.getHandle();
    const OdDbObjectId otherId = other->getOdDbObjectId(handle, true);
    ASSERT_FALSE(otherId.isNull());
    EXPECT_NE(otherId, id);

    const struct
    {
        const char* step;
        void (*apply)(UndoDb&);
        bool erased;
    } steps[] = {
        {"added", [](UndoDb&) {}, false},
        {"undone", [](UndoDb& d) { d.undo(); }, true},
        {"redone", [](UndoDb& d) { d.redo(); }, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        step.apply(*db);
        EXPECT_EQ(db->getOdDbObjectId(handle), id);
        EXPECT_EQ(other->getOdDbObjectId(handle), otherId);
        EXPECT_EQ(db->getOdDbObjectId(handle), id);
        EXPECT_EQ(id.isErased(), step.erased);
        EXPECT_EQ(id.database(), db.get());
        EXPECT_EQ(otherId.database(), other.get());
    }
    // A handle past every record, looked up after one that exists, is still unknown.
    const OdDbHandle beyond(OdUInt64(db->handseed()) + 100);
    EXPECT_EQ(db->getOdDbObjectId(handle), id);
    EXPECT_TRUE(db->getOdDbObjectId(beyond).isNull());
}

TEST_F(CoreUndo, HeaderValuesUndoWithTheirEvents)
{
    db->startUndoRecord();
    db->setTEXTSIZE(5.0);
    db->setORTHOMODE(true);
    db->undo();
    EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 0.2);
    EXPECT_FALSE(db->getORTHOMODE());
    db->redo();
    EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 5.0);
    EXPECT_TRUE(db->getORTHOMODE());
}

// One redo puts back what one undo request took back: a single group, every group of
// a block, or every group after a mark; steps are redone newest request first, and the
// groups return to the undo store one by one.
TEST_F(CoreUndo, RedoPutsBackWhatOneUndoRequestTookBack)
{
    for (int value = 1; value <= 5; ++value)
    {
        db->startUndoRecord();
        db->setValue(value);
    }
    EXPECT_EQ(db->undoBlock(3), 3);
    EXPECT_EQ(db->value(), 2);
    db->undo();
    EXPECT_EQ(db->value(), 1);

    db->redo();
    EXPECT_EQ(db->value(), 2);
    db->redo();
    EXPECT_EQ(db->value(), 5);
    EXPECT_FALSE(db->hasRedo());
    db->undo();
    EXPECT_EQ(db->value(), 4);
    db->redo();

    // A block asked for more than there is takes everything, and gives it all back.
    EXPECT_EQ(db->undoBlock(10000), 5);
    EXPECT_EQ(db->value(), 0);
    db->redo();
    EXPECT_EQ(db->value(), 5);
    EXPECT_FALSE(db->hasRedo());

    // Back to a mark: the groups after it come back together.
    oddbSetUndoMark(db.get());
    db->startUndoRecord();
    db->setValue(6);
    db->startUndoRecord();
    db->setValue(7);
    EXPECT_EQ(oddbUndoToMark(db.get()), 2);
    EXPECT_EQ(db->value(), 5);
    db->redo();
    EXPECT_EQ(db->value(), 7);
    db->undo();
    EXPECT_EQ(db->value(), 6);
}

TEST_F(CoreUndo, NewWorkAfterUndoDropsRedo)
{
    db->startUndoRecord();
    db->setValue(1);
    db->undo();
    EXPECT_TRUE(db->hasRedo());
    db->startUndoRecord();
    db->setValue(5);
    EXPECT_FALSE(db->hasRedo());
}

TEST_F(CoreUndo, DisabledOrBlockedRecordingKeepsNothing)
{
    db->disableUndoRecording(true);
    EXPECT_EQ(db->undoFiler(), nullptr);
    db->setValue(1);
    db->disableUndoRecording(false);
    EXPECT_FALSE(db->hasUndo());

    db->startUndoRecord();
    db->setValue(2);
    db->blockUndoRecording(true);
    db->startUndoRecord(); // no-op while blocked: 3 joins the open group
    db->setValue(3);
    db->blockUndoRecording(false);
    db->undo();
    EXPECT_EQ(db->value(), 1);

    db->clearUndo();
    EXPECT_FALSE(db->hasUndo());
    EXPECT_FALSE(db->hasRedo());
}

TEST_F(CoreUndo, FailedUndoLeavesTheGroupWholeAndUndoable)
{
    db->setValue(5);
    db->startUndoRecord();
    // An older record nobody can replay, then a good one.
    db->assertWriteEnabled(false, true);
    db->undoFiler()->wrAddress(OdDbDictionary::desc());
    db->setValue(6);
    try
    {
        db->undo();
        FAIL() << "unknown record replayed";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotApplicable);
    }
    EXPECT_FALSE(db->isUndoing());
    EXPECT_EQ(db->value(), 6);
    EXPECT_TRUE(db->hasUndo());
    EXPECT_FALSE(db->hasRedo());
}

TEST_F(CoreUndo, ControllerStoresGroupsWithOptions)
{
    OdDbUndoControllerPtr controller = oddbCreateMemoryUndoController();
    db->setUndoController(controller.get());
    db->startUndoRecord();
    db->setValue(1);
    db->startUndoRecord();
    db->setValue(2);
    db->startUndoRecord();
    int groups = 0;
    for (OdRxIteratorPtr it = controller->newRecordStackIterator(); !it->done(); it->next())
        ++groups;
    EXPECT_EQ(groups, 2);
    db->undo();
    db->undo();
    EXPECT_EQ(db->value(), 0);
    EXPECT_FALSE(controller->hasData());
}

// Look-up by name follows every way a record gets or loses its name: renames, erase and
// its undo, undo of a rename, and a name taken again by a new record.
TEST_F(CoreUndo, TableLookUpFollowsRenamesErasuresAndUndo)
{
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    const auto addLayer = [&](const wchar_t* name)
    {
        OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
        rec->setName(OdString(name));
        return layers->add(rec.get());
    };
    const auto rename = [](const OdDbObjectId& id, const wchar_t* name)
    {
        OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForWrite).get())->setName(OdString(name));
    };
    const auto at = [&](const wchar_t* name) { return layers->getAt(OdString(name)); };

    db->startUndoRecord();
    const OdDbObjectId walls = addLayer(L"Walls");
    const OdDbObjectId doors = addLayer(L"Doors");
    EXPECT_EQ(at(L"WALLS"), walls) << "case does not matter";
    EXPECT_EQ(at(L"doors"), doors);

    db->startUndoRecord();
    rename(walls, L"Outer walls");
    EXPECT_TRUE(at(L"Walls").isNull());
    EXPECT_EQ(at(L"outer WALLS"), walls);

    db->startUndoRecord();
    OdDbObject::cast(doors.openObject(OdDb::kForWrite).get())->erase();
    EXPECT_TRUE(at(L"Doors").isNull());
    EXPECT_EQ(layers->getAt(OdString(L"Doors"), true), doors) << "erased records on request";
    const OdDbObjectId newDoors = addLayer(L"DOORS");
    EXPECT_EQ(at(L"Doors"), newDoors) << "the name is free again";

    db->undo(); // the erasure and the new layer
    EXPECT_EQ(at(L"Doors"), doors);
    db->undo(); // the rename
    EXPECT_EQ(at(L"Walls"), walls);
    EXPECT_TRUE(at(L"Outer walls").isNull());
    db->redo();
    EXPECT_EQ(at(L"Outer walls"), walls);
    EXPECT_TRUE(at(L"Walls").isNull());
}
