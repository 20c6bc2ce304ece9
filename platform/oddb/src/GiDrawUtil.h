#pragma once
// Shared by the entities' world drawing: an entity with a thickness is drawn at its
// place and again moved along its normal by the thickness (its extruded top); filled
// areas set the fill type for their own geometry only.

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include <vector>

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

// Runs draw with the fill type set to always, then restores the previous one.
template <class DrawFn> void drawFilled(OdGiWorldDraw* pWd, DrawFn draw)
{
    OdGiSubEntityTraits& traits = pWd->subEntityTraits();
    const OdGiFillType before = traits.fillType();
    traits.setFillType(kOdGiFillAlways);
    draw(pWd->geometry());
    traits.setFillType(before);
}

// A SOLID or TRACE: corners stored 1, 2, 3, 4 lie around the area as 1, 2, 4, 3; a
// fourth corner equal to the third makes a triangle.
inline void drawQuadrilateral(OdGiWorldDraw* pWd, const OdGePoint3d corners[4], double thickness,
                              const OdGeVector3d& normal)
{
    std::vector<OdGePoint3d> outline{corners[0], corners[1], corners[3]};
    if (!corners[3].isEqualTo(corners[2]))
        outline.push_back(corners[2]);
    drawFilled(pWd,
               [&](OdGiWorldGeometry&)
               {
                   drawWithThickness(pWd, thickness, normal,
                                     [&](OdGiWorldGeometry& g)
                                     { g.polygon(OdInt32(outline.size()), outline.data()); });
               });
}

} // namespace oddbgi
