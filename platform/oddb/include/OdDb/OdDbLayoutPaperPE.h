#pragma once
// Protocol extension of OdDbLayout (addX on OdDbLayout::desc()) that draws the sheet
// of a paper-space layout: the paper, its border and its margins, each given the
// layout, the drawing context and the corner points. The library registers none of
// its own and its Gs device draws no sheet, so an extension is only kept for those
// who ask OdDbLayout's class for it.

#include <OdRoot/OdRxObject.h>

class OdDbLayout;
class OdGiWorldDraw;
class OdGePoint3d;

class OdDbLayoutPaperPE : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbLayoutPaperPE);

public:
    // Each answers true when it has drawn its part.
    virtual bool drawPaper(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
    virtual bool drawBorder(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
    virtual bool drawMargins(const OdDbLayout* pLayout, OdGiWorldDraw* pWd,
                             OdGePoint3d* points) = 0;
};

using OdDbLayoutPaperPEPtr = OdSmartPtr<OdDbLayoutPaperPE>;
