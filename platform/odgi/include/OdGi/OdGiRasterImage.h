#pragma once
// A raster image handed between the program and the graphics system (thumbnails,
// converted snapshots). The stand-in keeps the pixels in a QImage; scan lines are
// the image's rows from the top, each padded to 4 bytes as QImage keeps them.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>

#include <QImage>

class OdGiRasterImage : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiRasterImage);

public:
    OdGiRasterImage() = default;

    // Slots in this order.
    virtual OdUInt32 pixelWidth() const;
    virtual OdUInt32 pixelHeight() const;
    // Bytes of one scan line (with padding).
    virtual OdUInt32 scanLineSize() const;
    // numLines rows from firstScanline copied to pBuffer; rows outside the image
    // are not copied.
    virtual void scanLines(OdUInt8* pBuffer, OdUInt32 firstScanline, OdUInt32 numLines = 1) const;
    // Direct access to the pixels (null for an empty image).
    virtual const OdUInt8* scanLines() const;

    void setImage(const QImage& image) { m_image = image; }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

using OdGiRasterImagePtr = OdSmartPtr<OdGiRasterImage>;
