#pragma once
// Narrowing a selection to what lies under the pick aperture, for the snap queries of
// the C-level interface (an entity snap at a given point). Stateless.

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>

class CTqSelectionSetImpl;
class CTqView;
class OdGeTol;

class TqSelectionSetHelper
{
public:
    // Flag: hatches are left out.
    static constexpr int kSkipHatches = 8;

    // The members of set whose geometry passes within aperture (drawing units, in the
    // XY plane) of point, in set order, into paths (emptied first). Entities without a
    // closest-point query count by their extents. kind, view and the last flag are kept
    // for the callers.
    static void FilterObjectsByAperture(int kind, CTqView* view, const CTqSelectionSetImpl* set, int flags,
                                        OdDbObjectIdArray& paths, const OdGePoint3d& point,
                                        const OdGeTol& tolerance, double aperture, bool);
};
