#include <OdDb/OdDbMline.h>

#include "GeoEntityUtil.h"
#include "GeoItemTransform.h"

ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity, L"MLINE")

namespace
{
const OdChar* const kMlineMarker = OdDbMline::kMarker;
const OdDbFieldDef kMlineStyle{kMlineMarker, 340, 0};
const OdDbFieldDef kScale{kMlineMarker, 40, 1.0};
const OdDbFieldDef kMlineCount{kMlineMarker, 72, 0};
const OdDbFieldTable s_mlineFields(kMlineMarker, {{kMlineMarker, 2, L"STANDARD"},
                                        kMlineStyle,
                                        kScale,
                                        {kMlineMarker, 70, 0},
                                        {kMlineMarker, 71, 0},
                                        kMlineCount,
                                        {kMlineMarker, 10, 0.0, 0.0, 0.0},
                                        {kMlineMarker, 210, 0.0, 0.0, 1.0}});
} // namespace

OdDbMline::OdDbMline()
{
    appendSubclassMarker(kMlineMarker);
}

OdDbObjectId OdDbMline::style() const
{
    return fieldId(kMlineStyle);
}

void OdDbMline::setStyle(const OdDbObjectId& styleId)
{
    setFieldId(kMlineStyle, styleId);
}

double OdDbMline::scale() const
{
    return fieldReal(kScale);
}

void OdDbMline::setScale(double scale)
{
    setFieldReal(kScale, scale);
}

int OdDbMline::numVertices() const
{
    int count = 0;
    while (findField(kMlineMarker, 11, count) != nullptr)
        ++count;
    return count;
}

OdGePoint3d OdDbMline::vertexAt(int index) const
{
    const OdDbDxfItem* item = index >= 0 ? findField(kMlineMarker, 11, index) : nullptr;
    if (item == nullptr)
        throw OdError(eInvalidIndex);
    return item->point();
}

OdResult OdDbMline::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const int count = numVertices();
    for (int i = 0; i < count; ++i)
        extents.addPoint(vertexAt(i));
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& xform)
{
    using oddbgeo::ItemMotion;
    double scale = 1.0;
    if (!oddbgeo::uniformScale(xform, scale))
        return eInvalidInput;
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kMlineMarker, begin, end))
        return eOk;
    assertWriteEnabled();
    OdDbDxfItems& items = itemsForUpdate();
    // The element and fill parameters are distances along each vertex's miter: with the
    // miter turned and the distances scaled the lines land where the transform puts them.
    for (size_t i = begin; i < end; ++i)
    {
        ItemMotion motion = ItemMotion::kKeep;
        switch (items[i].code())
        {
        case 10:
        case 11:
            motion = ItemMotion::kPoint;
            break;
        case 12:
        case 13:
        case 210:
            motion = ItemMotion::kDirection;
            break;
        case 40:
        case 41:
        case 42:
            motion = ItemMotion::kLength;
            break;
        default:
            break;
        }
        oddbgeo::transformItem(items, i, motion, xform, scale);
    }
    return eOk;
}
