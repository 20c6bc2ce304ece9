#pragma once
// IMAGE entity: a raster image placed in the drawing ("AcDbRasterImage" section: 10
// lower-left corner, 11 and 12 the world size of one pixel along the image's width and
// height, 13 size in pixels, 340 image definition, 70 display flags, 280 clipping on,
// 281 brightness, 282 contrast, 283 fade, 71 clip type, 91/14 clip vertices).

#include <OdDb/OdDbEntity.h>

class OdDbRasterImage : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbRasterImage);

public:
    static constexpr const OdChar* kMarker = L"AcDbRasterImage";
    OdDbRasterImage();

    OdDbObjectId imageDefId() const;
    void setImageDefId(const OdDbObjectId& id);
    OdGeVector2d imageSize() const;
    void setImageSize(const OdGeVector2d& pixels);
    // Origin and the full width and height vectors of the image.
    void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
    // Zero or parallel vectors, or no pixel size yet, give false and change nothing.
    bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
    bool isClipped() const;
    // The display flags (group 70); an image without the group is shown.
    enum ImageDisplayOpt
    {
        kShow = 1,
        kShowUnAligned = 2,
        kClip = 4,
        kTransparent = 8
    };
    void setDisplayOpt(ImageDisplayOpt option, bool on);
    bool isSetDisplayOpt(ImageDisplayOpt option) const;
    // The frame's corners from the origin counter-clockwise, the first repeated at
    // the end. The clip boundary is not applied here.
    virtual void getVertices(OdGePoint3dArray& vertices) const;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

    // Drawing: the definition's picture over the frame, the frame alone without one.
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
};

using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
