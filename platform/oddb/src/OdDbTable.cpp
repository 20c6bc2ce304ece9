#include <OdDb/OdDbTable.h>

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
