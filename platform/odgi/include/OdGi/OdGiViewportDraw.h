#pragma once
// Per-viewport drawing (OdGiDrawable::subViewportDraw): geometry plus the viewport
// with its view transform.

#include <OdGi/OdGiCommonDraw.h>
#include <OdGi/OdGiViewport.h>
#include <OdGi/OdGiViewportGeometry.h>

class OdGiViewportDraw : public OdGiCommonDraw
{
    ODRX_DECLARE_MEMBERS(OdGiViewportDraw);

public:
    virtual OdGiViewport& viewport() const = 0;
    virtual OdGiViewportGeometry& geometry() const = 0;
};
