#pragma once
// Geometry of per-viewport drawing (OdGiViewportDraw::geometry()).

#include <OdGi/OdGiGeometry.h>

class OdGiViewportGeometry : public OdGiGeometry
{
    ODRX_DECLARE_MEMBERS(OdGiViewportGeometry);
};
