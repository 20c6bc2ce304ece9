#include <OdDb/OdDbTable.h>

ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference, L"ACAD_TABLE")

namespace
{
const OdChar* const kMarker = OdDbTable::kMarker;
const OdDbFieldDef kStyle{kMarker, 342, 0};
const OdDbFieldDef kRows{kMarker, 91, 0};
const OdDbFieldDef kColumns{kMarker, 92, 0};
const OdDbFieldTable s_fields(kMarker, {kStyle, {kMarker, 343, 0}, kRows, kColumns});
} // namespace

OdDbTable::OdDbTable()
{
    appendSubclassMarker(kMarker);
}

OdDbObjectId OdDbTable::tableStyle() const
{
    return fieldId(kStyle);
}

void OdDbTable::setTableStyle(const OdDbObjectId& styleId)
{
    setFieldId(kStyle, styleId);
}

OdUInt32 OdDbTable::numRows() const
{
    return static_cast<OdUInt32>(fieldInt(kRows));
}

OdUInt32 OdDbTable::numColumns() const
{
    return static_cast<OdUInt32>(fieldInt(kColumns));
}
