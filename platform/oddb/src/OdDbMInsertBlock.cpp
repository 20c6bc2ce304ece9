#include <OdDb/OdDbMInsertBlock.h>

#include "GeoEntityUtil.h"
#include "GeoItemTransform.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbMInsertBlock, OdDbBlockReference, L"INSERT")

namespace
{
const OdChar* const kMInsertBlockMarker = OdDbMInsertBlock::kMarker;
const OdDbFieldDef kMInsertBlockColumns{kMInsertBlockMarker, 70, 1};
const OdDbFieldDef kMInsertBlockRows{kMInsertBlockMarker, 71, 1};
const OdDbFieldDef kColumnSpacing{kMInsertBlockMarker, 44, 0.0};
const OdDbFieldDef kRowSpacing{kMInsertBlockMarker, 45, 0.0};
const OdDbFieldTable s_mInsertBlockFields(kMInsertBlockMarker, {{kMInsertBlockMarker, 66, 0},
                                        {kMInsertBlockMarker, 2, L""},
                                        {kMInsertBlockMarker, 10, 0.0, 0.0, 0.0},
                                        {kMInsertBlockMarker, 41, 1.0},
                                        {kMInsertBlockMarker, 42, 1.0},
                                        {kMInsertBlockMarker, 43, 1.0},
                                        {kMInsertBlockMarker, 50, 0.0},
                                        kMInsertBlockColumns,
                                        kMInsertBlockRows,
                                        kColumnSpacing,
                                        kRowSpacing,
                                        {kMInsertBlockMarker, 210, 0.0, 0.0, 1.0}});
} // namespace

OdDbMInsertBlock::OdDbMInsertBlock()
{
    // The grid form replaces the single reference's section.
    OdDbDxfItems& all = itemsForUpdate();
    if (!all.empty() && all.back().code() == 100 &&
        all.back().text() == OdDbBlockReference::kMarker)
        all.pop_back();
    appendSubclassMarker(kMInsertBlockMarker);
}

OdUInt16 OdDbMInsertBlock::columns() const
{
    return static_cast<OdUInt16>(fieldInt(kMInsertBlockColumns));
}

void OdDbMInsertBlock::setColumns(OdUInt16 columns)
{
    setFieldInt(kMInsertBlockColumns, columns);
}

OdUInt16 OdDbMInsertBlock::rows() const
{
    return static_cast<OdUInt16>(fieldInt(kMInsertBlockRows));
}

void OdDbMInsertBlock::setRows(OdUInt16 rows)
{
    setFieldInt(kMInsertBlockRows, rows);
}

double OdDbMInsertBlock::columnSpacing() const
{
    return fieldReal(kColumnSpacing);
}

void OdDbMInsertBlock::setColumnSpacing(double spacing)
{
    setFieldReal(kColumnSpacing, spacing);
}

double OdDbMInsertBlock::rowSpacing() const
{
    return fieldReal(kRowSpacing);
}

void OdDbMInsertBlock::setRowSpacing(double spacing)
{
    setFieldReal(kRowSpacing, spacing);
}

OdResult OdDbMInsertBlock::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdResult res = OdDbBlockReference::getGeomExtents(extents);
    if (res != eOk)
        return res;
    // The grid runs along the reference's rotated X and Y axes in its object system.
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal());
    const double r = rotation();
    const OdGeVector3d along = toWorld * OdGeVector3d(std::cos(r), std::sin(r), 0.0) *
                               (columnSpacing() * (columns() > 0 ? columns() - 1 : 0));
    const OdGeVector3d across = toWorld * OdGeVector3d(-std::sin(r), std::cos(r), 0.0) *
                                (rowSpacing() * (rows() > 0 ? rows() - 1 : 0));
    extents.expandBy(along);
    extents.expandBy(across);
    return eOk;
}

OdResult OdDbMInsertBlock::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!oddbgeo::uniformScale(xform, scale))
        return eInvalidInput;
    const OdResult res = OdDbBlockReference::transformBy(xform);
    if (res != eOk)
        return res;
    // The grid steps along the reference's own axes: its spacing scales with it, and
    // the mirror that turned the X axis round turns the columns' step round too.
    setColumnSpacing(columnSpacing() * scale * (oddbgeo::turnsHand(xform) ? -1.0 : 1.0));
    setRowSpacing(rowSpacing() * scale);
    return eOk;
}
