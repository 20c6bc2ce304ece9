#include "macros/TqActionRecorderTracker.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqDocument.h>

#include <TqRenderBase/CTqHitTestInfo.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QBrush>
#include <QPainter>
#include <QRectF>

CTqActionRecorderTracker::CTqActionRecorderTracker() : m_name(L"CTqActionRecorderTracker") {}

void CTqActionRecorderTracker::DrawTracker(CTqTrackerContext* context,
                                           const CTqHitTestInfo* info) const
{
    if (context == nullptr || info == nullptr)
        return;
    CTqInputPointManagerImpl* manager = context->GetInputPointManager();
    CTqDocument* document = manager != nullptr ? manager->GetTqDocument() : nullptr;
    const CTqActionRecorder* recorder =
        document != nullptr ? document->GetActionRecorder() : nullptr;
    if (recorder == nullptr || !recorder->IsRecording())
        return;
    // The hit-test information must describe an event of this document's views, and
    // the context must be one of a paint (an Update context has no painter).
    if (info->GetDocument() != document)
        return;
    QPainter* painter = context->GetPainter();
    if (painter == nullptr)
        return;

    const OdGePoint3d device = context->GetWorldToDeviceMatrix() * manager->GetCursorPoint();
    // Saved and restored so that the trackers drawn after this one keep their brush.
    painter->save();
    painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
    painter->drawEllipse(QRectF(device.x + 15 - 5, device.y - 15 - 5, 10, 10));
    painter->restore();
}
