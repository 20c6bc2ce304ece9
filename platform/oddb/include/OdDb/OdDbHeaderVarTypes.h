#pragma once
// Value kinds of the header and dimension variable tables (OdDbHeaderVarDefs.def,
// OdDimVarDefs.def): the C++ type of each kind's typed getter and setter. The *Id
// kinds keep the name of a table record in the header and answer its id.

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDate.h>
#include <OdDb/OdDbEnums.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdString.h>

enum class OdDbHvKind
{
    Int8,
    Int16,
    Int32,
    Bool,
    Real,
    Str,
    Pt2,
    Pt3,
    Vec3,
    Date,
    CodePage,
    LWeight,
    Measure,
    Color,
    LayerId,
    LtypeId,
    StyleId,
    DimStyleId,
    TableStyleId,
    UcsId,
    BlockId
};

#define ODDB_HV_KIND(Name, CppType)                                                                \
    struct OdDbHv_##Name                                                                           \
    {                                                                                              \
        using T = CppType;                                                                         \
        static constexpr OdDbHvKind kind = OdDbHvKind::Name;                                       \
    };

ODDB_HV_KIND(Int8, OdInt8)
ODDB_HV_KIND(Int16, OdInt16)
ODDB_HV_KIND(Int32, OdInt32)
ODDB_HV_KIND(Bool, bool)
ODDB_HV_KIND(Real, double)
ODDB_HV_KIND(Str, OdString)
ODDB_HV_KIND(Pt2, OdGePoint2d)
ODDB_HV_KIND(Pt3, OdGePoint3d)
ODDB_HV_KIND(Vec3, OdGeVector3d)
ODDB_HV_KIND(Date, OdDbDate)
ODDB_HV_KIND(CodePage, OdCodePageId)
ODDB_HV_KIND(LWeight, OdDb::LineWeight)
ODDB_HV_KIND(Measure, OdDb::MeasurementValue)
ODDB_HV_KIND(Color, OdCmColor)
ODDB_HV_KIND(LayerId, OdDbObjectId)
ODDB_HV_KIND(LtypeId, OdDbObjectId)
ODDB_HV_KIND(StyleId, OdDbObjectId)
ODDB_HV_KIND(DimStyleId, OdDbObjectId)
ODDB_HV_KIND(TableStyleId, OdDbObjectId)
ODDB_HV_KIND(UcsId, OdDbObjectId)
ODDB_HV_KIND(BlockId, OdDbObjectId)

#undef ODDB_HV_KIND
