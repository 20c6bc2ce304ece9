// The grips of a document's main selection on its display device: where they are and
// how they are drawn over the drawing.

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbEntity.h>

#include <QPainter>

namespace
{
// Turns the grip points of the selected entities into screen positions and paints them as small
// squares. PaintGrips calls GetGrips afresh each time, so no grip list is kept between paints and
// the positions follow the active view. The host application services supply the settings that
// switch grips on, limit, size and colour them; without those services nothing is drawn.
CTqHostAppServices* gripsHost()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetHostAppServices() : nullptr;
}

QColor gripsColour(const CTqDisplayDeviceImpl& device, int index)
{
    const ODCOLORREF rgb = device.PaletteColor(index);
    return QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
}
} // namespace

std::vector<CTqDisplayDeviceImpl::Grip> CTqDisplayDeviceImpl::GetGrips() const
{
    std::vector<Grip> grips;
    const CTqView* view = GetActiveView();
    CTqDocument* document = GetDocument();
    CTqHostAppServices* host = gripsHost();
    CTqSelectionSet* main = document != nullptr ? document->GetMainSelection() : nullptr;
    if (view == nullptr || main == nullptr || host == nullptr || host->getGRIPS() == 0)
        return grips;
    const CTqSelectionSetImplPrivate* set = ss_impl(main);
    const int limit = host->getGRIPOBJLIMIT();
    // A limit of zero or less means no limit. With a limit of 100, a selection of 100 objects
    // still shows its grips and one of 101 shows none.
    if (set->IsEmpty() || (limit > 0 && set->GetLength() > limit))
        return grips;
    const OdArray<OdDbObjectId> members = set->GetIdArray();
    for (const OdDbObjectId& id : members)
    {
        if (id.isErased())
            continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        OdGePoint3dArray points;
        // The cast gives null for an object that is not an entity, so the null test must come
        // before the grip query.
        if (entity.isNull() || entity->getGripPoints(points) != eOk)
            continue;
        for (const OdGePoint3d& point : points)
            grips.push_back(Grip{id, point, view->WorldToScreen(point)});
    }
    return grips;
}

void CTqDisplayDeviceImpl::PaintGrips(QPainter& painter) const
{
    CTqHostAppServices* host = gripsHost();
    if (host == nullptr)
        return;
    const std::vector<Grip> grips = GetGrips();
    if (grips.empty())
        return;
    const double half = host->getGRIPSIZE();
    const QColor cold = gripsColour(*this, host->getGRIPCOLOR());
    const QColor hot = gripsColour(*this, host->getGRIPHOT());
    CTqDocument* document = GetDocument();
    const CTqInputPointManagerImpl* manager =
        document != nullptr ? document->GetTqInputPointManager() : nullptr;
    const CTqInputPointManagerImpl::GripPoint* current =
        manager != nullptr ? manager->GetGripPoint() : nullptr;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Grip& grip : grips)
    {
        // One entity can have several grips, so matching the id alone would mark them all hot.
        // With no current grip, all are drawn cold.
        const bool isHot = current != nullptr && current->id == grip.id &&
                           current->point.isEqualTo(grip.point);
        // The size setting is half the side: at 5, a grip at (100, 50) covers x 95 to 105 and y 45
        // to 55.
        const QRectF box(grip.screen.x - half, grip.screen.y - half, 2.0 * half, 2.0 * half);
        painter.fillRect(box, isHot ? hot : cold);
        // Width 0 gives a cosmetic pen, one pixel wide under any painter transform. The empty
        // brush keeps the outline from covering the fill.
        painter.setPen(QPen(QColor(0, 0, 0), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    painter.restore();
}
