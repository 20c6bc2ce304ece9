// The table and dictionary utilities: binding to a drawing, look-up by name, the
// per-container cursors, and record creation and dictionary edits.

#include "ApiTestSupport.h"

#include "api/KSXTableUtils.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbXrecord.h>

namespace
{
// The walk helpers and the tests step through the same utils object, which remembers its place in
// a container between calls. A full walk leaves that place at the end, so a test that goes on
// stepping by hand has to rewind or use FindRecord first. Look-ups fail until SetDatabase has been
// called, so a test binds the drawing before it creates records.
class TableUtils : public apitest::DrawingApi
{
protected:
    OdDbDatabase* db() { return document->GetDatabase(); }

    // The table name serves twice: it finds the container and it selects the class of the new
    // record. The checks are EXPECT because googletest's ASSERT macros return without a value and
    // cannot be used in a function that returns an id. A failed creation therefore lets the caller
    // run on, and a caller that depends on the id has to test it for null.
    OdDbObjectId create(const OdChar* table, const OdChar* name)
    {
        OdDbObjectId container;
        EXPECT_EQ(utils.GetTableByName(table, container), 5100);
        OdDbObjectId id;
        EXPECT_EQ(utils.CreateRecord(container, table, name, id), 5100);
        return id;
    }
    // Every record a walk of the container hands out from a rewind until its end.
    std::vector<OdDbObjectId> walkTable(const OdDbObjectId& table)
    {
        std::vector<OdDbObjectId> ids;
        // Flag 1 goes back to the first record and the later calls pass 0 to step on, until a null
        // id ends the loop. With layers 0, A and B this collects three ids.
        for (OdDbObjectId id = utils.FindNextSymbolRecord(table, 1); !id.isNull();
             id = utils.FindNextSymbolRecord(table, 0))
            ids.push_back(id);
        return ids;
    }
    std::vector<OdDbObjectId> walkDictionary(const OdDbObjectId& dictionary)
    {
        std::vector<OdDbObjectId> ids;
        for (OdDbObjectId id = utils.FindNextDictionaryRecord(dictionary, 1); !id.isNull();
             id = utils.FindNextDictionaryRecord(dictionary, 0))
            ids.push_back(id);
        return ids;
    }

    CKSXTableUtils utils;
};

TEST_F(TableUtils, BindingMapsTableNamesAndAddsAppData)
{
    OdDbObjectId id;
    EXPECT_EQ(utils.GetTableByName(L"LAYER", id), -5001) << "no drawing yet";
    EXPECT_EQ(utils.GetNamedDictionaryId(id), -5001);

    {
        // The document's own binding added one already: taken away to see this one add it.
        OdDbDictionaryPtr bound = OdDbDictionary::cast(
            db()->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(bound.isNull());
        EXPECT_TRUE(bound->has(L"APPDATA"));
        bound->remove(L"APPDATA");
    }
    // The pointer opened for write has gone out of scope with its block, which closes the
    // dictionary again before it is opened here for read and before the binding below adds its
    // entry.
    OdDbDictionaryPtr named = OdDbDictionary::cast(
        db()->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
    ASSERT_FALSE(named.isNull());
    ASSERT_FALSE(named->has(L"APPDATA"));
    utils.SetDatabase(db());
    const OdDbObjectId appData = named->getAt(L"APPDATA");
    OdDbDictionaryPtr added = OdDbDictionary::cast(appData.openObject(OdDb::kForRead).get());
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(added->numEntries(), 0U);
    utils.SetDatabase(db());
    EXPECT_EQ(named->getAt(L"APPDATA"), appData) << "a second binding keeps the dictionary";

    // The lower-case "layer" shows that the look-up ignores case, and both Ccs and UCS lead to the
    // UCS table. The last three names are dictionaries, reached through the same call as the
    // symbol tables.
    const std::pair<const OdChar*, OdDbObjectId> tables[] = {
        {L"layer", db()->getLayerTableId()},  {L"BLOCK", db()->getBlockTableId()},
        {L"Ccs", db()->getUCSTableId()},      {L"UCS", db()->getUCSTableId()},
        {L"APPDATA", appData},                {L"LAYOUT", db()->getLayoutDictionaryId(false)},
        {L"GROUP", db()->getGroupDictionaryId(false)},
    };
    for (const auto& [name, expected] : tables)
    {
        EXPECT_EQ(utils.GetTableByName(name, id), 5100) << OdString(name).c_str();
        EXPECT_EQ(id, expected);
    }
    // Starting from a valid id makes the null check below meaningful: a failed look-up has to
    // clear the output, not leave the old id in it.
    id = appData;
    EXPECT_EQ(utils.GetTableByName(L"WINDOWS", id), -5001);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(utils.GetNamedDictionaryId(id), 5100);
    EXPECT_EQ(id, db()->getNamedObjectsDictionaryId());
}

TEST_F(TableUtils, RecordClassesByTableName)
{
    OdRxClass* recordClass = nullptr;
    EXPECT_EQ(CKSXTableUtils::GetRecordClassByTableName(L"APPDATA", recordClass), 5100);
    EXPECT_EQ(recordClass, OdDbXrecord::desc());
    EXPECT_EQ(CKSXTableUtils::GetRecordClassByTableName(L"BLOCK", recordClass), 5100);
    EXPECT_EQ(recordClass, OdDbBlockTableRecord::desc());
    // Callers upper-case the name; anything else is no table.
    EXPECT_EQ(CKSXTableUtils::GetRecordClassByTableName(L"block", recordClass), -5001);
    // The variable still held the block record class from the call before, so null here proves
    // that a failed call resets it.
    EXPECT_EQ(recordClass, nullptr);
}

TEST_F(TableUtils, BlockWalkSkipsLayoutsAndStartsWithoutRewind)
{
    utils.SetDatabase(db());
    const OdDbObjectId first = create(L"BLOCK", L"B1");
    const OdDbObjectId second = create(L"BLOCK", L"B2");
    ASSERT_FALSE(first.isNull());
    // The first step of a container gives its first record whatever the rewind flag.
    EXPECT_EQ(utils.FindNextSymbolRecord(db()->getBlockTableId(), 0), first);
    EXPECT_EQ(utils.FindNextSymbolRecord(db()->getBlockTableId(), 0), second);
    // The end of a walk holds: stepping on without a rewind gives null again and does not wrap
    // round to B1.
    EXPECT_TRUE(utils.FindNextSymbolRecord(db()->getBlockTableId(), 0).isNull());
    EXPECT_TRUE(utils.FindNextSymbolRecord(db()->getBlockTableId(), 0).isNull());
    EXPECT_EQ(walkTable(db()->getBlockTableId()), (std::vector<OdDbObjectId>{first, second}));
}

TEST_F(TableUtils, ErasingTheRecordUnderTheCursorEndsTheWalkUntilRewind)
{
    utils.SetDatabase(db());
    const OdDbObjectId a = create(L"LAYER", L"A");
    const OdDbObjectId b = create(L"LAYER", L"B");
    const OdDbObjectId table = db()->getLayerTableId();
    const std::vector<OdDbObjectId> all = walkTable(table);
    ASSERT_EQ(all.size(), 3U) << "layer 0, A, B";
    EXPECT_EQ(all[1], a);

    // The rewind and one step put the cursor on A, the record that is erased next.
    EXPECT_EQ(utils.FindNextSymbolRecord(table, 1), all[0]);
    EXPECT_EQ(utils.FindNextSymbolRecord(table, 0), a);
    // The temporary pointer closes the layer at the end of this statement, so the erasure is
    // complete before the next step.
    ASSERT_EQ(a.openObject(OdDb::kForWrite)->erase(), eOk);
    EXPECT_TRUE(utils.FindNextSymbolRecord(table, 0).isNull());
    EXPECT_TRUE(utils.FindNextSymbolRecord(table, 0).isNull());
    EXPECT_EQ(walkTable(table), (std::vector<OdDbObjectId>{all[0], b}));
}

TEST_F(TableUtils, FindRecordPlacesTheCursor)
{
    utils.SetDatabase(db());
    const OdDbObjectId a = create(L"LAYER", L"A");
    const OdDbObjectId b = create(L"LAYER", L"B");
    const OdDbObjectId table = db()->getLayerTableId();
    OdDbObjectId id;
    // The search ignores case, and its last argument, true, moves the cursor to A. The step after
    // it, without a rewind, therefore gives B and not layer 0.
    EXPECT_EQ(utils.FindRecord(table, L"a", id, true), 5100);
    EXPECT_EQ(id, a);
    EXPECT_EQ(utils.FindNextSymbolRecord(table, 0), b);

    EXPECT_EQ(utils.FindRecord(table, L"missing", id, true), -5001);
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(utils.FindNextSymbolRecord(table, 0).isNull()) << "a failed search ends the walk";
    EXPECT_EQ(utils.FindRecord(table, L"B", id, false), 5100);
    EXPECT_TRUE(utils.FindNextSymbolRecord(table, 0).isNull()) << "without setnext the cursor stays";

    // A record that is neither a table nor a dictionary holds no records.
    EXPECT_EQ(utils.FindRecord(a, L"A", id, true), -5001);
}

TEST_F(TableUtils, DictionaryEditsAndWalk)
{
    utils.SetDatabase(db());
    OdDbObjectId appData;
    ASSERT_EQ(utils.GetTableByName(L"APPDATA", appData), 5100);
    // The names are created out of alphabetical order, and the checks below ask only for two
    // entries in a repeatable order, not for a particular one.
    const OdDbObjectId first = create(L"APPDATA", L"ZETA");
    const OdDbObjectId second = create(L"APPDATA", L"ALPHA");
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(OdDbXrecord::cast(first.openObject(OdDb::kForRead).get()).isNull());

    const std::vector<OdDbObjectId> order = walkDictionary(appData);
    ASSERT_EQ(order.size(), 2U);
    EXPECT_EQ(walkDictionary(appData), order) << "the same order on every pass";
    EXPECT_EQ(utils.FindNextDictionaryRecord(appData, true), order[0]);

    OdDbObjectId found;
    EXPECT_EQ(utils.FindRecord(appData, L"zeta", found, false), 5100);
    EXPECT_EQ(found, first);
    // Renaming changes the key and leaves the record alone: BETA then finds the same id that ZETA
    // had.
    EXPECT_EQ(utils.RenameRecord(appData, L"ZETA", L"BETA"), 5100);
    EXPECT_EQ(utils.FindRecord(appData, L"BETA", found, false), 5100);
    EXPECT_EQ(found, first);
    // The layer table is not a dictionary, so renaming through it fails even though layer 0
    // exists.
    EXPECT_EQ(utils.RenameRecord(db()->getLayerTableId(), L"0", L"X"), -5001);

    OdDbObjectId removed;
    // Deletion hands back the id of the record that left the dictionary. A second deletion of the
    // same key fails and clears that id.
    EXPECT_EQ(utils.DeleteDictionaryRecord(appData, L"BETA", removed), 5100);
    EXPECT_EQ(removed, first);
    EXPECT_EQ(utils.DeleteDictionaryRecord(appData, L"BETA", removed), -5001);
    EXPECT_TRUE(removed.isNull());

    EXPECT_EQ(utils.AddDictionaryRecord(appData, L"ALPHA", first), -5001) << "key taken";
    // The record taken out under BETA can be entered again under a new key, and GAMMA then gives
    // its old id.
    EXPECT_EQ(utils.AddDictionaryRecord(appData, L"GAMMA", first), 5100);
    EXPECT_EQ(utils.FindRecord(appData, L"GAMMA", found, false), 5100);
    EXPECT_EQ(found, first);
    EXPECT_EQ(utils.AddDictionaryRecord(db()->getLayerTableId(), L"K", second), -5001);
}

TEST_F(TableUtils, CreatingAndListingRecords)
{
    utils.SetDatabase(db());
    OdDbObjectId layers;
    ASSERT_EQ(utils.GetTableByName(L"LAYER", layers), 5100);
    OdDbObjectId id;
    // The container is valid here; it is the table name, for which there is no record class, that
    // makes the creation fail.
    EXPECT_EQ(utils.CreateRecord(layers, L"NOSUCH", L"X", id), -5001);
    EXPECT_TRUE(id.isNull());
    const OdDbObjectId red = create(L"LAYER", L"RED");
    std::vector<OdDbObjectId> ids;
    EXPECT_EQ(utils.GetTableRecords(layers, ids), 5100);
    ASSERT_EQ(ids.size(), 2U);
    EXPECT_EQ(ids.back(), red);
    // A layer record is no table, so listing fails. The vector still held two ids, so finding it
    // empty shows that a failed call clears it.
    EXPECT_EQ(utils.GetTableRecords(red, ids), -5001);
    EXPECT_TRUE(ids.empty());
}

} // namespace
