#include <OdDb/OdDbMline.h>

ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity, L"MLINE")

namespace
{
const OdChar* const kMarker = OdDbMline::kMarker;
const OdDbFieldDef kStyle{kMarker, 340, 0};
const OdDbFieldDef kScale{kMarker, 40, 1.0};
const OdDbFieldDef kCount{kMarker, 72, 0};
const OdDbFieldTable s_fields(kMarker, {{kMarker, 2, L"STANDARD"},
                                        kStyle,
                                        kScale,
                                        {kMarker, 70, 0},
                                        {kMarker, 71, 0},
                                        kCount,
                                        {kMarker, 10, 0.0, 0.0, 0.0},
                                        {kMarker, 210, 0.0, 0.0, 1.0}});
} // namespace

OdDbMline::OdDbMline()
{
    appendSubclassMarker(kMarker);
}

OdDbObjectId OdDbMline::style() const
{
    return fieldId(kStyle);
}

void OdDbMline::setStyle(const OdDbObjectId& styleId)
{
    setFieldId(kStyle, styleId);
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
    while (findField(kMarker, 11, count) != nullptr)
        ++count;
    return count;
}

OdGePoint3d OdDbMline::vertexAt(int index) const
{
    const OdDbDxfItem* item = index >= 0 ? findField(kMarker, 11, index) : nullptr;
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
