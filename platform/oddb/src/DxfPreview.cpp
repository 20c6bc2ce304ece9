#include "DxfPreview.h"

#include <OdDb/TqDbExtension.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdRoot/OdError.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace
{
// The BMP file header in front of the bitmap: the section keeps the bitmap alone.
constexpr int kDxfPreviewFileHeaderSize = 14;
} // namespace

std::vector<OdUInt8> dxfPreviewBytes(OdDbDatabase* pDb)
{
    CTqDbExtension* hook = GetTqDbExtension();
    if (hook == nullptr)
        return {};
    QImage picture;
    try
    {
        const OdRxObjectPtr image =
            hook->GetThumbnailImage(pDb, kDxfPreviewWidth, kDxfPreviewHeight);
        if (const auto* raster = dynamic_cast<const OdGiRasterImage*>(image.get()))
            picture = raster->image();
    }
    catch (const OdError&)
    {
        // A drawing the host cannot picture is saved without a preview.
        return {};
    }
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP") || bytes.size() <= kDxfPreviewFileHeaderSize)
        return {};
    return std::vector<OdUInt8>(bytes.begin() + kDxfPreviewFileHeaderSize, bytes.end());
}
