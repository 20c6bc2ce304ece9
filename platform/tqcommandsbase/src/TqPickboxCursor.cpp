#include <TqCommandsBase/CTqPickboxCursor.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqTrackerContext.h>

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QPainter>

namespace
{
int pickbox()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    return host != nullptr ? host->getPICKBOX() : 3;
}
} // namespace

void CTqPickboxCursor::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr)
        return;
    const QPointF center = tqcommandsbase::toPixel(context, context->GetCurrentPoint());
    const int half = pickbox();
    QPen pen(tqcommandsbase::contrastColor(context));
    pen.setWidth(0);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(center.x() - half, center.y() - half, 2.0 * half, 2.0 * half));
    painter->restore();
}
