#include <TqRenderBase/TqCurvePointsHelper.h>

#include "TqOsnapEngine.h"

#include <TqRenderBase/CTqOsnapPoint.h>
#include <TqRenderBase/CTqOsnapPointImpl.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqUtils.h>

#include <OdGe/OdGeTol.h>

#include <cmath>

namespace
{
// The interface's snap bits 1 to 512 are the first ten OSMODE bits; 1024 (apparent
// intersection) is OSMODE's 2048.
short curvePointsOsmode(int bits)
{
    short osmode = static_cast<short>(bits & 0x3ff);
    if ((bits & 1024) != 0)
        osmode |= CTqUtils::ConvertToOSMODE(CTqOsnapPoint::kApparentIntersection);
    return osmode;
}
} // namespace

int TqCurvePointsHelper::GetClosestOsnapPoint(CTqView* view, int bits, const OdDbObjectIdArray& paths,
                                              std::optional<CTqOsnapPointImpl>& found, const OdGePoint3d*,
                                              const OdGePoint3d*, const OdGePoint3d& point,
                                              const OdGePoint3d& lastPoint, int, double, const OdGeTol&, bool)
{
    // The entities are already those under the aperture: the nearest snap point of
    // any of them counts, however far from the point.
    found = CTqOsnapEngine::FindAmong(paths, point, HUGE_VAL, curvePointsOsmode(bits), lastPoint,
                                      view != nullptr ? view->GetViewingMatrix() : OdGeMatrix3d());
    return found ? 0 : 1;
}
