#pragma once
// The program's viewport protocol extension of viewport table records, as view
// and as viewport data. The services object holds one and puts it in place of the
// library's while the CAD library runs.

#include <OdDb/OdDbAbstractViewportData.h>

class CTqAbstractViewportTableRecordPE : public OdDbAbstractViewportData
{
    ODRX_DECLARE_MEMBERS(CTqAbstractViewportTableRecordPE);
};
