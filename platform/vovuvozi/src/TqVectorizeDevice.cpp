/*
 * Registers the two device classes with the runtime class system and gives the bitmap device a
 * fresh image, which it paints into, each time its size changes.
 */
#include <Tq/CTqVectorizeDevice.h>

#include <OdRoot/OdRxClass.h>

#include <algorithm>
#include <cstdlib>

ODRX_CONS_DEFINE_MEMBERS(CTqVectorizeDevice, OdGsQtDevice, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(CTqBitmapDeviceImpl, CTqVectorizeDevice, RXIMPL_CONSTR)

void CTqBitmapDeviceImpl::onSize(const OdGsDCRect& outputRect)
{
    // The rectangle may run in either direction, so the absolute difference is taken: top 0 and
    // bottom 600 give 600.
    const long width = std::labs(outputRect.right - outputRect.left);
    const long height = std::labs(outputRect.top - outputRect.bottom);
    // The painter must not hold the old image while it is replaced.
    setPaintDevice(nullptr);
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    m_image = QImage(int(std::max(width, 1L)), int(std::max(height, 1L)),
                     QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialized pixels.
    m_image.fill(Qt::transparent);
    setPaintDevice(&m_image);
    // The base class is told last, when the new image is already the paint target.
    OdGsQtDevice::onSize(outputRect);
}
