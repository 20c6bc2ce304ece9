/*
 * Draws the outline that follows the cursor: a rectangle from the first point, or a run of given
 * points ending at the cursor. Outline and kind are worked out anew from the cursor at each draw,
 * and the kind picks the line style and, for a closed outline, the tint.
 */
#include <TqCommandsBase/CTqFrameTracker.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqTrackerContext.h>

#include <QPainter>

CTqFrameTracker::CTqFrameTracker(const OdGePoint3d& first)
    : m_points(&m_own), m_first(first), m_frameMode(kFrameCorners), m_colorMode(kColorImplied)
{
    m_own.push_back(first);
}

// Keeps the address of the caller's array, which must therefore outlive the tracker; points added
// to it later appear at the next draw.
CTqFrameTracker::CTqFrameTracker(_FrameMode frameMode, _ColorMode colorMode,
                                 const OdArray<OdGePoint3d>& points)
    : m_points(&points), m_first(points.isEmpty() ? OdGePoint3d() : points.first()),
      m_frameMode(frameMode), m_colorMode(colorMode)
{
}

CTqFrameTracker::~CTqFrameTracker() = default;

OdArray<OdGePoint3d> CTqFrameTracker::GetOutline(const OdGePoint3d& cursor) const
{
    OdArray<OdGePoint3d> outline;
    if (m_frameMode == kFrameCorners)
    {
        // First point (1,2) and cursor (5,7) give (1,2), (5,2), (5,7), (1,7), all at the first
        // point's height.
        outline.push_back(m_first);
        outline.push_back(OdGePoint3d(cursor.x, m_first.y, m_first.z));
        outline.push_back(OdGePoint3d(cursor.x, cursor.y, m_first.z));
        outline.push_back(OdGePoint3d(m_first.x, cursor.y, m_first.z));
        return outline;
    }
    // Copied, so that adding the cursor does not grow the caller's array.
    outline = *m_points;
    outline.push_back(cursor);
    return outline;
}

CTqFrameTracker::_ColorMode CTqFrameTracker::GetEffectiveColorMode(const OdGePoint3d& cursor) const
{
    if (m_colorMode != kColorImplied)
        return m_colorMode;
    // The direction decides: from x 10, a cursor at 10 or more means window, one at 9 means
    // crossing.
    return cursor.x >= m_first.x ? kColorWindow : kColorCrossing;
}

void CTqFrameTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr)
        return;
    const OdGePoint3d& cursor = context->GetCurrentPoint();
    const QPolygonF outline = tqcommandsbase::toPixels(context, GetOutline(cursor));
    const _ColorMode kind = GetEffectiveColorMode(cursor);
    QPen pen(tqcommandsbase::contrastColor(context));
    pen.setWidth(0);
    pen.setStyle(kind == kColorCrossing ? Qt::DashLine : Qt::SolidLine);
    painter->save();
    painter->setPen(pen);
    if (IsOutlineClosed())
    {
        const QColor tint = kind == kColorCrossing ? QColor(0, 160, 0, 60) : QColor(0, 80, 255, 60);
        painter->setBrush(tint);
        painter->drawPolygon(outline);
    }
    else
        painter->drawPolyline(outline);
    painter->restore();
}
