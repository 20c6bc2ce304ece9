/*
 * Exposes the size and pixel rows of the held Qt image, with zeros and a null pointer for an empty
 * one.
 */
#include <OdGi/OdGiRasterImage.h>

#include <algorithm>
#include <cstring>

OdUInt32 OdGiRasterImage::pixelWidth() const
{
    return OdUInt32(std::max(0, m_image.width()));
}

OdUInt32 OdGiRasterImage::pixelHeight() const
{
    return OdUInt32(std::max(0, m_image.height()));
}

OdUInt32 OdGiRasterImage::scanLineSize() const
{
    return m_image.isNull() ? 0 : OdUInt32(m_image.bytesPerLine());
}

void OdGiRasterImage::scanLines(OdUInt8* pBuffer, OdUInt32 firstScanline, OdUInt32 numLines) const
{
    const OdUInt32 lineSize = scanLineSize();
    // Stops at the last row, leaving the rest of the buffer untouched. Rows are copied with their
    // padding.
    for (OdUInt32 i = 0; i < numLines && firstScanline + i < pixelHeight(); ++i)
        std::memcpy(pBuffer + size_t(i) * lineSize, m_image.constScanLine(int(firstScanline + i)),
                    lineSize);
}

const OdUInt8* OdGiRasterImage::scanLines() const
{
    return m_image.isNull() ? nullptr : m_image.constBits();
}
