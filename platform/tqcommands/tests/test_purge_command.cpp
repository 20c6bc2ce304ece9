// PURGE: unused layers go, used and standard ones stay, and the database hook has the
// last word on what may go.

#include "CommandTestSupport.h"

#include "TqPurgeCommand.h"

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbLinetypeTable.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/TqDbExtension.h>

using namespace commandtest;

namespace
{

// Keeps the layer it names out of every purge.
class PurgeCommandKeeper : public CTqDbExtension
{
public:
    OdDbObjectId kept;
    OdResult purge(const OdDbDatabase*, OdDbObjectIdArray& ids) const override
    {
        OdDbObjectIdArray::size_type index = 0;
        if (ids.find(kept, index, 0))
            ids.removeAt(index);
        return eOk;
    }
};

class PurgeCommand : public CommandTest
{
protected:
    OdDbObjectId addLayer(const wchar_t* name)
    {
        const OdDbLayerTablePtr layers = OdDbLayerTable::cast(
            document.drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
        const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        return layers->add(layer.get());
    }
    bool hasLayer(const wchar_t* name)
    {
        const OdDbLayerTablePtr layers =
            OdDbLayerTable::cast(document.drawing->getLayerTableId().safeOpenObject().get());
        return layers->has(OdString(name));
    }
    bool has(const OdDbObjectId& table, const wchar_t* name)
    {
        const OdDbSymbolTablePtr records = OdDbSymbolTable::cast(table.safeOpenObject().get());
        return records->has(OdString(name));
    }
    OdDbObjectId addBlock(const wchar_t* name)
    {
        const OdDbBlockTablePtr blocks = OdDbBlockTable::cast(
            document.drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(name));
        return blocks->add(block.get());
    }
    OdDbObjectId addLinetype(const wchar_t* name)
    {
        const OdDbLinetypeTablePtr types = OdDbLinetypeTable::cast(
            document.drawing->getLinetypeTableId().safeOpenObject(OdDb::kForWrite).get());
        const OdDbLinetypeTableRecordPtr type = OdDbLinetypeTableRecord::createObject();
        type->setName(OdString(name));
        return types->add(type.get());
    }
    // A line on the layer in the block.
    void addLine(const OdDbObjectId& blockId, const wchar_t* layer)
    {
        const OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite).get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(1, 1, 0));
        block->appendOdDbEntity(line.get());
        line->setLayer(OdString(layer));
    }
    // An insert of the block into the owner block.
    void addInsert(const OdDbObjectId& ownerId, const OdDbObjectId& blockId)
    {
        const OdDbBlockTableRecordPtr owner =
            OdDbBlockTableRecord::cast(ownerId.safeOpenObject(OdDb::kForWrite).get());
        OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
        owner->appendOdDbEntity(insert.get());
        insert->setBlockTableRecord(blockId);
    }
};

TEST_F(PurgeCommand, UnusedLayersGoUnlessTheHookKeepsThem)
{
    addLayer(L"Spare");
    const OdDbObjectId kept = addLayer(L"Kept");
    addLayer(L"Walls");
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(OdString(L"Walls"));
    AddToModelSpace(document.drawing, line.get());

    PurgeCommandKeeper hook;
    hook.kept = kept;
    SetTqDbExtension(&hook);
    OdStaticRxObject<CTqPurgeCommand>().execute(&document);
    SetTqDbExtension(nullptr);

    EXPECT_FALSE(hasLayer(L"Spare"));
    EXPECT_TRUE(hasLayer(L"Kept")) << "the hook keeps it";
    EXPECT_TRUE(hasLayer(L"Walls")) << "a line is on it";
    EXPECT_TRUE(hasLayer(L"0"));
    ASSERT_FALSE(io().written.empty());
    EXPECT_EQ(io().written.back().toQString(), QStringLiteral("\n1 items purged."));
}

// Blocks nothing inserts go, full or empty, and in the same run what only they used:
// the layers of their entities, the blocks they insert, the line type of such a layer.
TEST_F(PurgeCommand, UnusedBlocksGoWithWhatOnlyTheyUsed)
{
    const OdDbObjectId dashed = addLinetype(L"Dashed");
    const OdDbObjectId inner = addLayer(L"Inner");
    {
        const OdDbLayerTableRecordPtr layer =
            OdDbLayerTableRecord::cast(inner.safeOpenObject(OdDb::kForWrite).get());
        layer->setLinetypeObjectId(dashed);
    }
    addLayer(L"Placed");
    addBlock(L"EMPTY");
    const OdDbObjectId full = addBlock(L"FULL");
    addLine(full, L"Inner");
    const OdDbObjectId nested = addBlock(L"NESTED");
    addLine(nested, L"0");
    addInsert(full, nested);
    const OdDbObjectId used = addBlock(L"USED");
    addLine(used, L"Placed");
    addInsert(document.drawing->getModelSpaceId(), used);

    OdStaticRxObject<CTqPurgeCommand>().execute(&document);

    struct Case
    {
        OdDbObjectId table;
        const wchar_t* name;
        bool stays;
    };
    const Case cases[] = {
        {document.drawing->getBlockTableId(), L"EMPTY", false},
        {document.drawing->getBlockTableId(), L"FULL", false},
        {document.drawing->getBlockTableId(), L"NESTED", false},
        {document.drawing->getBlockTableId(), L"USED", true},
        {document.drawing->getLayerTableId(), L"Inner", false},
        {document.drawing->getLayerTableId(), L"Placed", true},
        {document.drawing->getLinetypeTableId(), L"Dashed", false},
        {document.drawing->getLinetypeTableId(), L"Continuous", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(has(c.table, c.name), c.stays) << QString::fromWCharArray(c.name).toStdString();
    EXPECT_EQ(io().written.back().toQString(), QStringLiteral("\n5 items purged."));

    // A second run finds nothing more.
    io().written.clear();
    OdStaticRxObject<CTqPurgeCommand>().execute(&document);
    EXPECT_EQ(io().written.back().toQString(), QStringLiteral("\n0 items purged."));
}

} // namespace
