// PURGE: unused layers go, used and standard ones stay, and the database hook has the
// last word on what may go.

#include "CommandTestSupport.h"

#include "TqPurgeCommand.h"

#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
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

} // namespace
