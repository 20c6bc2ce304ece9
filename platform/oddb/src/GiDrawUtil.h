#pragma once
// Shared by the entities' world drawing: an entity with a thickness is drawn at its
// place and again moved along its normal by the thickness (its extruded top).

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGiWorldDraw.h>

namespace oddbgi
{

template <class DrawFn>
void drawWithThickness(OdGiWorldDraw* pWd, double thickness, const OdGeVector3d& normal,
                       DrawFn draw)
{
    OdGiWorldGeometry& geometry = pWd->geometry();
    draw(geometry);
    if (thickness == 0.0)
        return;
    OdGeMatrix3d lift;
    lift.setToTranslation(normal * thickness);
    geometry.pushModelTransform(lift);
    draw(geometry);
    geometry.popModelTransform();
}

} // namespace oddbgi
