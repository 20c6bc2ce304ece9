#pragma once
// Viewport protocol extension of OdDbViewport, OdDbViewportTableRecord and
// OdDbViewTableRecord: the view protocol plus the viewport-only queries. The
// library registers one object of it at start as both this extension and
// OdAbstractViewPE of the three classes; the program swaps in its own.

#include <OdDb/OdAbstractViewPE.h>
#include <OdRoot/OdPlatform.h>

class OdDbAbstractViewportData : public OdAbstractViewPE
{
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportData);

public:
    // The viewport's number (1 the paper sheet of a layout), 0 for a record.
    virtual OdInt16 number(const OdRxObject* pViewport) const;
    // Whether the viewport shows anything (records are always on).
    virtual bool isOn(const OdRxObject* pViewport) const;
};

using OdDbAbstractViewportDataPtr = OdSmartPtr<OdDbAbstractViewportData>;
