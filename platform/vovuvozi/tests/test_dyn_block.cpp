// Which block references count as dynamic blocks: a reference to the definition itself,
// or to an anonymous representation that names its definition.

#include <Tq/CTqUtils.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbXrecord.h>
#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

namespace
{

class DynBlockIds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        database = OdDbDatabase::createObject();
        database->initialize();
        OdDbObjectPtr apps = database->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbRegAppTableRecord> app = OdDbRegAppTableRecord::createObject();
        app->setName(OdString(L"AcDbBlockRepBTag"));
        OdDbSymbolTable::cast(apps.get())->add(app.get());
    }
    void TearDown() override
    {
        database = OdDbDatabasePtr();
        odUninitialize();
    }

    OdDbObjectId block(const wchar_t* name, bool enhanced)
    {
        OdDbObjectPtr table = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString(name));
        const OdDbObjectId id = OdDbSymbolTable::cast(table.get())->add(record.get());
        if (enhanced)
        {
            record->createExtensionDictionary();
            OdDbDictionaryPtr extension =
                record->extensionDictionary().safeOpenObject(OdDb::kForWrite);
            OdSmartPtr<OdDbXrecord> data = OdDbXrecord::createObject();
            extension->setAt(OdString(L"ACAD_ENHANCEDBLOCK"), data.get());
        }
        return id;
    }
    // The representation tag naming the block it was made from.
    void tag(const OdDbObjectId& representation, const OdDbObjectId& definition)
    {
        OdDbObjectPtr record = representation.safeOpenObject(OdDb::kForWrite);
        OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"AcDbBlockRepBTag"));
        OdResBufPtr version = OdResBuf::newRb(1070, OdInt16(1));
        OdResBufPtr handle = OdResBuf::newRb(1005, definition.getHandle().ascii());
        head->setNext(version);
        version->setNext(handle);
        record->setXData(head.get());
    }
    OdDbObjectId reference(const OdDbObjectId& blockId)
    {
        OdSmartPtr<OdDbBlockReference> made = OdDbBlockReference::createObject();
        made->setBlockTableRecord(blockId);
        OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(made.get());
    }

    OdDbDatabasePtr database;
};

TEST_F(DynBlockIds, TheDefinitionItselfOrTheOneARepresentationNames)
{
    const OdDbObjectId dynamic = block(L"DOOR", true);
    const OdDbObjectId plain = block(L"WINDOW", false);
    const OdDbObjectId representation = block(L"*U7", false);
    tag(representation, dynamic);
    const OdDbObjectId stray = block(L"*U8", false);
    tag(stray, plain);

    EXPECT_EQ(CTqUtils::GetDynBlockId(reference(dynamic)), dynamic);
    EXPECT_EQ(CTqUtils::GetDynBlockId(reference(representation)), dynamic);
    // A plain block, a tag naming a plain block, and no reference at all: none.
    EXPECT_TRUE(CTqUtils::GetDynBlockId(reference(plain)).isNull());
    EXPECT_TRUE(CTqUtils::GetDynBlockId(reference(stray)).isNull());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(CTqUtils::GetDynBlockId(space->appendOdDbEntity(line.get())).isNull());
    EXPECT_TRUE(CTqUtils::GetDynBlockId(OdDbObjectId()).isNull());
}

} // namespace
