#pragma once
// The program's layout-paper extension of OdDbLayout: the sheet, its border and its
// margins are not drawn by the CAD library. One instance lives in the services object,
// which adds it at the CAD-library start and deletes it at the stop; the library's
// references never free it.

#include <OdDb/OdDbLayoutPaperPE.h>
#include <OdRoot/OdStaticRxObject.h>

class CTqLayoutPaper : public OdStaticRxObject<OdDbLayoutPaperPE>
{
public:
    // Each draws nothing, leaves its arguments alone and answers true.
    bool drawPaper(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) override;
    bool drawBorder(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) override;
    bool drawMargins(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) override;
};
