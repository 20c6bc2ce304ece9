#pragma once
// The program's graphics devices: a vectorising device over the CAD library's device,
// and the bitmap device that draws into an image of its own (previews, thumbnails).
// The services object creates bitmap devices (GetTqGDIDevice) and registers both
// classes when the CAD library starts.

#include <Tq/TqExport.h>

#include <OdGi/OdGsQtDevice.h>

#include <QImage>

class VOVUVOZI_EXPORT CTqVectorizeDevice : public OdGsQtDevice
{
    ODRX_DECLARE_MEMBERS(CTqVectorizeDevice);
};

class VOVUVOZI_EXPORT CTqBitmapDeviceImpl : public CTqVectorizeDevice
{
    ODRX_DECLARE_MEMBERS(CTqBitmapDeviceImpl);

public:
    // The image follows the device's size; update() paints into it.
    void onSize(const OdGsDCRect& outputRect) override;
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};
