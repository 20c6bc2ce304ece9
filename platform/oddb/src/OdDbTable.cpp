#include <OdDb/OdDbTable.h>

#include "GeoEntityUtil.h"
#include "GeoItemTransform.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference, L"ACAD_TABLE")

namespace
{
const OdChar* const kTableMarker = OdDbTable::kMarker;
const OdDbFieldDef kTableStyle{kTableMarker, 342, 0};
const OdDbFieldDef kTableRows{kTableMarker, 91, 0};
const OdDbFieldDef kTableColumns{kTableMarker, 92, 0};
const OdDbFieldTable s_tableFields(kTableMarker, {kTableStyle, {kTableMarker, 343, 0}, kTableRows, kTableColumns});
} // namespace

OdDbTable::OdDbTable()
{
    appendSubclassMarker(kTableMarker);
}

OdDbObjectId OdDbTable::tableStyle() const
{
    return fieldId(kTableStyle);
}

void OdDbTable::setTableStyle(const OdDbObjectId& styleId)
{
    setFieldId(kTableStyle, styleId);
}

OdUInt32 OdDbTable::numRows() const
{
    return static_cast<OdUInt32>(fieldInt(kTableRows));
}

OdUInt32 OdDbTable::numColumns() const
{
    return static_cast<OdUInt32>(fieldInt(kTableColumns));
}

OdResult OdDbTable::transformBy(const OdGeMatrix3d& xform)
{
    // Row heights, column widths and the cells' text sizes are the table's own and are
    // not scaled here, and a table has no mirrored form: it follows a move or a turn.
    double scale = 1.0;
    if (!oddbgeo::uniformScale(xform, scale) || std::fabs(scale - 1.0) > 1e-9 ||
        oddbgeo::turnsHand(xform))
        return eInvalidInput;
    const OdResult res = OdDbBlockReference::transformBy(xform);
    if (res != eOk)
        return res;
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kTableMarker, begin, end))
        return eOk;
    // The first 11 of the section is the direction its rows run along.
    OdDbDxfItems& items = itemsForUpdate();
    for (size_t i = begin; i < end; ++i)
        if (items[i].code() == 11)
        {
            oddbgeo::transformItem(items, i, oddbgeo::ItemMotion::kDirection, xform, scale);
            break;
        }
    return eOk;
}
