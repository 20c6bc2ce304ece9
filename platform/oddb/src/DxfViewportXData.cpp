#include "DxfViewportXData.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>

#include <optional>
#include <vector>

namespace
{
const OdChar* const kMarker = L"AcDbViewport";

// The window descriptor as the format orders it; each value is there only when the
// data holds it in its place.
struct MviewData
{
    std::optional<OdGePoint3d> target;
    std::optional<OdGePoint3d> direction;
    std::optional<double> twist, viewHeight, centerX, centerY, lens, front, back;
    std::vector<OdString> frozenLayers;
};

// Reads the data after "1000 MVIEW", "1002 {"; false when the viewport has none.
bool readMview(const OdDbDxfItems& xdata, MviewData& out)
{
    size_t i = dxfMviewStart(xdata);
    if (i == size_t(-1))
        return false;
    const auto next = [&](int code) -> const OdDbDxfItem*
    {
        if (i >= xdata.size() || xdata[i].code() != code)
            return nullptr;
        return &xdata[i++];
    };
    const auto point = [&](std::optional<OdGePoint3d>& value)
    {
        if (const OdDbDxfItem* item = next(1010); item && item->kind() == OdDbDxfItem::kPoint)
            value = item->point();
        return value.has_value();
    };
    const auto real = [&](std::optional<double>& value)
    {
        if (const OdDbDxfItem* item = next(1040); item && item->kind() == OdDbDxfItem::kReal)
            value = item->real();
        return value.has_value();
    };
    if (next(1070) == nullptr)
        return false;
    if (!point(out.target) || !point(out.direction))
        return true;
    for (std::optional<double>* value : {&out.twist, &out.viewHeight, &out.centerX, &out.centerY,
                                         &out.lens, &out.front, &out.back})
        if (!real(*value))
            return true;
    // The display settings up to the layer list are kept in the data, not read here.
    while (i < xdata.size() && xdata[i].code() != 1002)
        ++i;
    if (i < xdata.size() && xdata[i].kind() == OdDbDxfItem::kString && xdata[i].text() == L"{")
        for (++i; i < xdata.size() && xdata[i].code() == 1003; ++i)
            if (xdata[i].kind() == OdDbDxfItem::kString)
                out.frozenLayers.push_back(xdata[i].text());
    return true;
}
} // namespace

size_t dxfMviewStart(const OdDbDxfItems& xdata)
{
    bool inAcad = false;
    for (size_t i = 0; i < xdata.size(); ++i)
    {
        const OdDbDxfItem& item = xdata[i];
        if (item.code() == 1001)
            inAcad = item.kind() == OdDbDxfItem::kString && item.text().iCompare(L"ACAD") == 0;
        else if (inAcad && item.code() == 1000 && item.kind() == OdDbDxfItem::kString &&
                 item.text().iCompare(L"MVIEW") == 0)
            return i + 2 < xdata.size() && xdata[i + 1].code() == 1002 && xdata[i + 2].code() == 1070
                       ? i + 2
                       : size_t(-1);
    }
    return size_t(-1);
}

void dxfViewportViewFromXData(OdDbDatabase* pDb, const OdDbObjectId& viewportId)
{
    OdDbObjectPtr object = viewportId.openObject(OdDb::kForWrite, true);
    OdDbViewport* pViewport = OdDbViewport::cast(object.get()).get();
    if (pViewport == nullptr || pViewport->xDataItems().empty())
        return;
    MviewData data;
    if (!readMview(pViewport->xDataItems(), data))
        return;
    const auto lacks = [pViewport](int code) { return pViewport->findField(kMarker, code) == nullptr; };
    const auto putReal = [&](int code, const std::optional<double>& value)
    {
        if (value && lacks(code))
            pViewport->putField(kMarker, OdDbDxfItem(code, *value));
    };
    if (data.centerX && data.centerY && lacks(12))
        pViewport->putField(kMarker, OdDbDxfItem(12, *data.centerX, *data.centerY));
    if (data.direction && lacks(16) && !data.direction->asVector().isZeroLength())
        pViewport->putField(kMarker, OdDbDxfItem(16, data.direction->asVector()));
    if (data.target && lacks(17))
        pViewport->putField(kMarker, OdDbDxfItem(17, *data.target));
    putReal(42, data.lens);
    putReal(43, data.front);
    putReal(44, data.back);
    if (data.viewHeight && *data.viewHeight > 0.0)
        putReal(45, data.viewHeight);
    putReal(51, data.twist);
    if (data.frozenLayers.empty() || !lacks(331) || !lacks(341))
        return;
    OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(pDb->getLayerTableId().openObject().get());
    if (layers.isNull())
        return;
    size_t begin = 0;
    size_t end = 0;
    if (!pViewport->sectionRange(kMarker, begin, end))
        return;
    OdDbDxfItems& items = pViewport->itemsForUpdate();
    for (const OdString& name : data.frozenLayers)
    {
        const OdDbObjectId layer = layers->getAt(name);
        if (!layer.isNull())
            items.insert(items.cbegin() + std::ptrdiff_t(end++), OdDbDxfItem(341, static_cast<OdDbStub*>(layer)));
    }
}
