#include <TqCommandsBase/CTqMouseWheelAccumulator.h>
#include <TqCommandsBase/TqViewForZoomPan.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>

CTqMouseWheelAccumulator& CTqMouseWheelAccumulator::instance()
{
    static CTqMouseWheelAccumulator accumulator;
    return accumulator;
}

int CTqMouseWheelAccumulator::getAccumulatedDelta(int delta, int)
{
    m_delta += delta;
    return m_delta;
}

void CTqMouseWheelAccumulator::setAccumulatedDelta(int remainder, int)
{
    m_delta = remainder;
}

CTqView* GetTqViewForZoomPan(CTqDocument* document)
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
    return device != nullptr ? device->GetActiveView() : nullptr;
}
