// The entity snaps of the input-point manager.

#include "TqOsnapEngine.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbFullSubentPath.h>

// Null when the document has no display device or the device has no active view; callers need
// their own fallback.
CTqView* CTqInputPointManagerImpl::ActiveView() const
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document);
    return device != nullptr ? device->GetActiveView() : nullptr;
}

double CTqInputPointManagerImpl::GetOsnapApertureInDrawing() const
{
    const CTqView* view = ActiveView();
    if (view == nullptr)
        return double(m_osnapAperture);
    // A view not laid out yet (a run without a window) counts a thousand pixels to
    // its field height.
    const double pixelSize = view->GetPixelSize();
    // With an aperture of 10 pixels, a pixel size of 0.2 gives 2 drawing units; a view not laid
    // out, with field height 500, gives 500 / 1000 * 10 = 5.
    return (pixelSize > 0.0 ? pixelSize : view->GetFieldHeight() / 1000.0) * m_osnapAperture;
}

// Searches without storing anything: the caller passes the result to SetOsnapPoint. Empty when
// snapping is off, there is no database or nothing is found.
std::optional<CTqOsnapPointImpl> CTqInputPointManagerImpl::FindOsnapPoint(const OdGePoint3d& at) const
{
    if (!m_osnapCalculation || m_document == nullptr)
        return std::nullopt;
    CTqCommandContext* context = m_document->GetTqCommandContext();
    OdDbDatabase* database = context != nullptr ? context->database() : nullptr;
    if (database == nullptr)
        return std::nullopt;
    const CTqView* view = ActiveView();
    const OdGePoint3d last = m_basePoint ? *m_basePoint : m_primaryPoint;
    const OdDbObjectId block = database->getActiveLayoutBTRId();
    const double aperture = GetOsnapApertureInDrawing();
    // The display's index names the few entities near the cursor: a large drawing is
    // not opened whole for every move of the mouse.
    std::vector<OdDbObjectId> candidates;
    const CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document);
    // The index counts only if the device shows this same database.
    const bool indexed = device != nullptr && device->GetDatabase() == database &&
                         device->SnapCandidates(block, at, aperture, candidates);
    // Null candidates mean that no index was usable, whereas an empty list means that the index
    // found nothing nearby.
    return CTqOsnapEngine::Find(block, at, aperture, m_osmode, last,
                                view != nullptr ? view->GetViewingMatrix() : OdGeMatrix3d(),
                                indexed ? &candidates : nullptr);
}

// With compute the search runs again at the primary point, not at the raw cursor. The returned
// pointer belongs to the manager and is valid only until the next SetOsnapPoint.
const CTqOsnapPointImpl* CTqInputPointManagerImpl::GetOsnapPoint(bool compute)
{
    if (compute)
    {
        std::optional<CTqOsnapPointImpl> found = FindOsnapPoint(m_primaryPoint);
        SetOsnapPoint(found ? &*found : nullptr);
    }
    return m_osnapPoint.get();
}

void CTqInputPointManagerImpl::SetOsnapPoint(const CTqOsnapPointImpl* point)
{
    // The copy is made before the old point is freed, so passing the pointer from GetOsnapPoint is
    // allowed.
    m_osnapPoint = point != nullptr ? std::make_unique<CTqOsnapPointImpl>(*point) : nullptr;
}

void CTqInputPointManagerImpl::SetOsnapPoint(int mode, const OdGePoint3d& point,
                                             const OdDbFullSubentPath& first,
                                             const OdDbFullSubentPath& second)
{
    m_osnapPoint =
        std::make_unique<CTqOsnapPointImpl>(mode, point, first.objectIds(), second.objectIds());
}
