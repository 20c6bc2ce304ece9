#pragma once
// Geometry of world drawing (OdGiWorldDraw::geometry()).

#include <OdGi/OdGiGeometry.h>

class OdGiWorldGeometry : public OdGiGeometry
{
    ODRX_DECLARE_MEMBERS(OdGiWorldGeometry);
};
