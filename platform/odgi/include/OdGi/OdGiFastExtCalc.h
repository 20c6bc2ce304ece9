#pragma once
// Extents by drawing: draws drawables into an extents accumulator and gives the
// box of everything drawn, in world coordinates. Circles, arcs and elliptical arcs
// count by their exact extremes, text by its synthetic box (OdGiTextStyle.h),
// images by their corners; infinite lines and rays have no extents and add nothing.
// Used on the stack (OdStaticRxObject<OdGiFastExtCalc>) by the program's extents
// code; one context is set before drawing.

#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdRxObject.h>

#include <memory>

class OdGiContext;
class OdGiDrawable;

class OdGiFastExtCalc : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiFastExtCalc);

public:
    OdGiFastExtCalc();
    ~OdGiFastExtCalc() override;

    void setContext(OdGiContext* pContext);
    OdGiContext* context() const;
    // Adds the drawable's geometry (attributes first, then world drawing; a drawable
    // whose world drawing is incomplete adds only what it drew).
    void draw(const OdGiDrawable* pDrawable);
    // The box so far; invalid (empty) when nothing with extents was drawn.
    void getExtents(OdGeExtents3d& extents) const;
    void resetExtents();

private:
    class Accumulator;
    std::unique_ptr<Accumulator> m_pImpl;
};
