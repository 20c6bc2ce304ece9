/*
 * Runs a point selection into the manager's own pick set, emptied first so that earlier picks do
 * not remain. Without a manager or a set it returns false.
 */
#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>

bool CTqInputContext::SelectEntities(CTqInputPointManagerImpl* manager, CTqView* view,
                                     const OdGePoint3d& point, int, bool, bool, bool)
{
    CTqSelectionSetImplPrivate* pickSet = manager != nullptr ? manager->GetSelectionSet(1) : nullptr;
    if (pickSet == nullptr)
        return false;
    pickSet->Clear();
    return pickSet->SelectByPoint(point, manager->GetOsnapApertureInDrawing(), view, nullptr,
                                  false);
}
