#include <Tq/CTqRasterImage.h>

#include <OdRoot/OdRxObjectImpl.h>

OdSmartPtr<CTqRasterImage> CTqRasterImage::createObject()
{
    return OdRxObjectImpl<CTqRasterImage>::createObject();
}

void CTqRasterImage::SetImage(const QImage& image, int mode)
{
    setImage(image);
    m_mode = mode;
}
