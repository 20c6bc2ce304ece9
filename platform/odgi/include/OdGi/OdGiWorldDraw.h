/*
 * Extends the common drawing context with access to world geometry.
 */
#pragma once
// World drawing: view-independent geometry (OdGiDrawable::subWorldDraw).

#include <OdGi/OdGiCommonDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

class OdGiWorldDraw : public OdGiCommonDraw
{
    ODRX_DECLARE_MEMBERS(OdGiWorldDraw);

public:
    // Non-const reference: drawing works even through a const context.
    virtual OdGiWorldGeometry& geometry() const = 0;
};
