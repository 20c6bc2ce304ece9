#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/TqDbExtension.h>

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <gtest/gtest.h>

namespace
{
class Purge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
        db = services->createDatabase(true);
    }

    OdDbObjectId addLayer(const wchar_t* name)
    {
        OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        return table->add(layer);
    }

    OdDbObjectId addBlock(const wchar_t* name)
    {
        OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(name));
        return table->add(block);
    }

    void addLine(const OdDbObjectId& blockId, const wchar_t* layer)
    {
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(1, 1, 0));
        block->appendOdDbEntity(line);
        line->setLayer(OdString(layer));
    }

    OdSmartPtr<OdDbHostAppServices> services;
    OdDbDatabasePtr db;
};

// What a record owns (a block's entities) does not keep it: a block nothing inserts
// is unreferenced however full, while the layers its entities use are referenced.
TEST_F(Purge, KeepsWhatIsReferencedByNameButNotByWhatItOwns)
{
    const OdDbObjectId used = addLayer(L"Used");
    const OdDbObjectId unused = addLayer(L"Unused");
    const OdDbObjectId inBlock = addLayer(L"InBlock");
    const OdDbObjectId full = addBlock(L"FULL");
    const OdDbObjectId empty = addBlock(L"EMPTY");
    addLine(db->getModelSpaceId(), L"used"); // names compare without case
    addLine(full, L"InBlock");
    // A layer that shares a block's name keeps the layer, not the block.
    const OdDbObjectId namesake = addLayer(L"Empty");
    addLine(db->getModelSpaceId(), L"EMPTY");

    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : {used, unused, inBlock, full, empty, namesake})
        ids.append(id);
    db->purge(ids);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], unused);
    EXPECT_EQ(ids[1], full);
    EXPECT_EQ(ids[2], empty);
}

class ProtectingHook : public CTqDbExtension
{
public:
    OdDbObjectId protectedId;
    OdDbObjectId countedId;
    OdResult purge(const OdDbDatabase*, OdDbObjectIdArray& ids) const override
    {
        OdDbObjectIdArray::size_type index = 0;
        if (ids.find(protectedId, index))
            ids.removeAt(index);
        return eOk;
    }
    OdResult countHardReferences(const OdDbDatabase*, const OdDbObjectIdArray& ids,
                                 unsigned int* counts) const override
    {
        OdDbObjectIdArray::size_type index = 0;
        if (ids.find(countedId, index))
            ++counts[index];
        return eOk;
    }
};

TEST_F(Purge, HookProtectsAndCountsReferences)
{
    const OdDbObjectId a = addLayer(L"A");
    const OdDbObjectId b = addLayer(L"B");
    const OdDbObjectId c = addLayer(L"C");
    ProtectingHook hook;
    hook.protectedId = a;
    hook.countedId = b;
    SetTqDbExtension(&hook);
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : {a, b, c})
        ids.append(id);
    db->purge(ids);
    SetTqDbExtension(nullptr);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], c);
}
} // namespace
