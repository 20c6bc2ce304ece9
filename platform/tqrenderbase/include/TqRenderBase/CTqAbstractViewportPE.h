#pragma once
// The program's viewport protocol extension of viewports (OdDbViewport), as view
// and as viewport data. The services object holds one and puts it in place of the
// library's while the CAD library runs.

#include <OdDb/OdDbAbstractViewportData.h>

class CTqAbstractViewportPE : public OdDbAbstractViewportData
{
    ODRX_DECLARE_MEMBERS(CTqAbstractViewportPE);
};
