#include <OdDb/OdDbRasterImage.h>

ODDB_DEFINE_MEMBERS(OdDbRasterImage, OdDbEntity, L"IMAGE")

namespace
{
const OdChar* const kRasterImageMarker = OdDbRasterImage::kMarker;
const OdDbFieldDef kRasterImageOrigin{kRasterImageMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kPixelU{kRasterImageMarker, 11, 1.0, 0.0, 0.0};
const OdDbFieldDef kPixelV{kRasterImageMarker, 12, 0.0, 1.0, 0.0};
const OdDbFieldDef kRasterImageSize{kRasterImageMarker, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kRasterImageDefinition{kRasterImageMarker, 340, 0};
const OdDbFieldDef kClipping{kRasterImageMarker, 280, 0};
const OdDbFieldDef kDisplayFlags{kRasterImageMarker, 70, 1};
const OdDbFieldTable s_rasterImageFields(kRasterImageMarker, {{kRasterImageMarker, 90, 0},
                                        kRasterImageOrigin,
                                        kPixelU,
                                        kPixelV,
                                        kRasterImageSize,
                                        kRasterImageDefinition,
                                        kDisplayFlags,
                                        kClipping,
                                        {kRasterImageMarker, 281, 50},
                                        {kRasterImageMarker, 282, 50},
                                        {kRasterImageMarker, 283, 0}});
} // namespace

OdDbRasterImage::OdDbRasterImage()
{
    appendSubclassMarker(kRasterImageMarker);
}

OdDbObjectId OdDbRasterImage::imageDefId() const
{
    return fieldId(kRasterImageDefinition);
}

void OdDbRasterImage::setImageDefId(const OdDbObjectId& id)
{
    setFieldId(kRasterImageDefinition, id);
}

OdGeVector2d OdDbRasterImage::imageSize() const
{
    const OdGePoint3d size = fieldPoint(kRasterImageSize);
    return {size.x, size.y};
}

void OdDbRasterImage::setImageSize(const OdGeVector2d& pixels)
{
    setFieldPoint(kRasterImageSize, OdGePoint3d(pixels.x, pixels.y, 0.0));
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
    const OdGeVector2d size = imageSize();
    origin = fieldPoint(kRasterImageOrigin);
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
    setFieldPoint(kRasterImageOrigin, origin);
    setFieldVector(kPixelU, u / size.x);
    setFieldVector(kPixelV, v / size.y);
    return true;
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on)
{
    assertWriteEnabled();
    const int flags = fieldInt(kDisplayFlags);
    setFieldInt(kDisplayFlags, on ? (flags | int(option)) : (flags & ~int(option)));
}

bool OdDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const
{
    return (fieldInt(kDisplayFlags) & int(option)) != 0;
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
