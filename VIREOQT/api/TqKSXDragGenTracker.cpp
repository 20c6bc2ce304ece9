#include "api/TqKSXDragGenTracker.h"

#include "app/TqAccess.h"

#include <Tq/CTqAPI.h>
#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqRenderBase/CTqHitTestInfoImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayout.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

namespace
{
// DRAGMODE below this draws nothing while dragging.
constexpr int kDragGenDrawingDragMode = 2;

int dragGenDragMode()
{
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr ? host->getDRAGMODE() : kDragGenDrawingDragMode;
}

// Whether the set is drawn in view: a layout that works through a floating viewport
// (its active viewport is not its sheet) shows it in the model views, a sheet worked on
// directly in its paper view; model space always in the model views.
bool dragGenDrawsIn(const CTqView* view, const CTqHitTestInfo* hit)
{
    CTqDocument* document = hit != nullptr ? hit->GetDocument() : nullptr;
    CTqCommandContext* context = document != nullptr ? document->GetTqCommandContext() : nullptr;
    OdDbDatabase* database = context != nullptr ? context->database() : nullptr;
    if (database == nullptr || view == nullptr)
        return false;
    bool sheet = false;
    if (database->getActiveLayoutBTRId() != database->getModelSpaceId())
    {
        OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject().get());
        sheet = !layout.isNull() && layout->activeViewportId() == layout->overallVportId();
    }
    return view->IsPaperSpaceView() == sheet;
}
} // namespace

CTqKSXDragGenTracker::CTqKSXDragGenTracker(CTqSelectionSet* set, ScanFunction scan)
    : m_set(set), m_scan(scan)
{
}

CTqKSXDragGenTracker::~CTqKSXDragGenTracker() = default;

void CTqKSXDragGenTracker::Update(CTqTrackerContext* context, CTqHitTestInfo* hit)
{
    if (m_cursorDisabled)
        if (auto* info = dynamic_cast<CTqHitTestInfoImpl*>(hit))
            info->DisableCursor();
    CTqInputPointManagerImpl* manager = context != nullptr ? context->GetInputPointManager() : nullptr;
    if (manager == nullptr || m_scan == nullptr)
        return;
    double point[3];
    double matrix[4][4];
    CTqAPI::GetPointKSX(manager->GetPrimaryPoint(), point);
    CTqAPI::GetMatrixKSX(OdGeMatrix3d(), matrix);
    m_scanResult = m_scan(point, matrix);
    CTqAPI::GetPoint3D(m_point, point);
    CTqAPI::GetMatrix3D(m_matrix, matrix);
}

void CTqKSXDragGenTracker::DrawDDTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const
{
    if (context == nullptr)
        return;
    CTqInputPointManagerImpl* manager = context->GetInputPointManager();
    if (manager != nullptr && manager->OperationAborted())
        return;
    if (dragGenDragMode() < kDragGenDrawingDragMode)
        return;
    if (dragGenDrawsIn(context->GetView(), hit))
        context->Draw(this, true);
}

bool CTqKSXDragGenTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    const CTqSelectionSetImplPrivate* set = ss_impl(m_set);
    if (draw == nullptr || set == nullptr)
        return true;
    draw->geometry().pushModelTransform(m_matrix);
    for (const OdDbObjectId& id : set->GetIdArray())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
        if (!entity.isNull())
            draw->geometry().draw(entity.get());
    }
    draw->geometry().popModelTransform();
    return true;
}
