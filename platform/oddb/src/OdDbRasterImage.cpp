#include <OdDb/OdDbRasterImage.h>

ODDB_DEFINE_MEMBERS(OdDbRasterImage, OdDbEntity, L"IMAGE")

namespace
{
const OdChar* const kMarker = OdDbRasterImage::kMarker;
const OdDbFieldDef kOrigin{kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kPixelU{kMarker, 11, 1.0, 0.0, 0.0};
const OdDbFieldDef kPixelV{kMarker, 12, 0.0, 1.0, 0.0};
const OdDbFieldDef kSize{kMarker, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kDefinition{kMarker, 340, 0};
const OdDbFieldDef kClipping{kMarker, 280, 0};
const OdDbFieldTable s_fields(kMarker, {{kMarker, 90, 0},
                                        kOrigin,
                                        kPixelU,
                                        kPixelV,
                                        kSize,
                                        kDefinition,
                                        {kMarker, 70, 1},
                                        kClipping,
                                        {kMarker, 281, 50},
                                        {kMarker, 282, 50},
                                        {kMarker, 283, 0}});
} // namespace

OdDbRasterImage::OdDbRasterImage()
{
    appendSubclassMarker(kMarker);
}

OdDbObjectId OdDbRasterImage::imageDefId() const
{
    return fieldId(kDefinition);
}

void OdDbRasterImage::setImageDefId(const OdDbObjectId& id)
{
    setFieldId(kDefinition, id);
}

OdGeVector2d OdDbRasterImage::imageSize() const
{
    const OdGePoint3d size = fieldPoint(kSize);
    return {size.x, size.y};
}

void OdDbRasterImage::setImageSize(const OdGeVector2d& pixels)
{
    setFieldPoint(kSize, OdGePoint3d(pixels.x, pixels.y, 0.0));
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
    const OdGeVector2d size = imageSize();
    origin = fieldPoint(kOrigin);
    u = fieldVector(kPixelU) * size.x;
    v = fieldVector(kPixelV) * size.y;
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u,
                                     const OdGeVector3d& v)
{
    const OdGeVector2d size = imageSize();
    if (size.x <= 0.0 || size.y <= 0.0 || u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v))
        return false;
    assertWriteEnabled();
    setFieldPoint(kOrigin, origin);
    setFieldVector(kPixelU, u / size.x);
    setFieldVector(kPixelV, v / size.y);
    return true;
}

bool OdDbRasterImage::isClipped() const
{
    return fieldInt(kClipping) != 0;
}

void OdDbRasterImage::getVertices(OdGePoint3dArray& vertices) const
{
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    getOrientation(origin, u, v);
    vertices.append(origin);
    vertices.append(origin + u);
    vertices.append(origin + u + v);
    vertices.append(origin + v);
    vertices.append(origin);
}

OdResult OdDbRasterImage::transformBy(const OdGeMatrix3d& xform)
{
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    getOrientation(origin, u, v);
    if (!setOrientation(origin.transformBy(xform), xform * u, xform * v))
        return eInvalidInput;
    return eOk;
}

OdResult OdDbRasterImage::getGeomExtents(OdGeExtents3d& extents) const
{
    OdGePoint3dArray corners;
    getVertices(corners);
    extents = OdGeExtents3d();
    for (const OdGePoint3d& p : corners)
        extents.addPoint(p);
    return eOk;
}
