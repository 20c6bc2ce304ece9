/*
 * Creates raster image objects and fills them either from a ready QImage or from a raw buffer of
 * four-byte pixels. Raw input that does not fit its stated size leaves an empty image.
 */
#include <Tq/CTqRasterImage.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <climits>

OdSmartPtr<CTqRasterImage> CTqRasterImage::createObject()
{
    return OdRxObjectImpl<CTqRasterImage>::createObject();
}

void CTqRasterImage::SetImage(const QImage& image, int mode)
{
    setImage(image);
    m_mode = mode;
}

void CTqRasterImage::SetPixels(const OdArray<OdUInt8>& pixels, int width, int height, int format)
{
    constexpr int kFourBytePixels = 5;
    // Widened before multiplying so that large sizes do not overflow int; 100 by 50 pixels need
    // 20000 bytes.
    const qsizetype needed = qsizetype(width) * qsizetype(height) * 4;
    // The limit on the width keeps the line length, width * 4, within int.
    if (format != kFourBytePixels || width <= 0 || height <= 0 || width > INT_MAX / 4 ||
        qsizetype(pixels.size()) < needed)
    {
        setImage(QImage());
        return;
    }
    // Little-endian 32-bit pixels keep blue, green, red, alpha in that byte order.
    const QImage view(pixels.asArrayPtr(), width, height, width * 4, QImage::Format_ARGB32);
    // The view only borrows the caller's buffer, so the image keeps a deep copy.
    setImage(view.copy());
}
