#pragma once
// Layout ("Model" or a paper-space sheet): name, tab order, its block table record,
// the viewports drawn on it. Kept in the layout dictionary of the database.

#include <OdDb/OdDbPlotSettings.h>

class OdDbLayout : public OdDbPlotSettings
{
    ODRX_DECLARE_MEMBERS(OdDbLayout);

public:
    static constexpr const OdChar* kMarker = L"AcDbLayout";
    OdDbLayout();

    OdString getLayoutName() const;
    void setLayoutName(const OdString& name);
    int getTabOrder() const;
    void setTabOrder(int order);
    OdDbObjectId getBlockTableRecordId() const;
    void setBlockTableRecordId(const OdDbObjectId& id);
    OdDbObjectId activeViewportId() const;
    void setActiveViewportId(const OdDbObjectId& id);
    // The first viewport of a paper-space layout (the sheet itself).
    OdDbObjectId overallVportId() const;
    // Viewport entities of the layout's block, in order.
    OdDbObjectIdArray getViewportArray() const;
    OdGePoint2d getLimMin() const;
    OdGePoint2d getLimMax() const;
};

using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;

class OdDbObjectIterator;

// The layout's viewports in activity order: those that are on by their stacking
// order (status 68: 1 the active one, then 2, …), then the others in block order.
// A null layout gives an empty iterator.
OdSmartPtr<OdDbObjectIterator> oddbNewViewportsActivityIterator(const OdDbLayout* pLayout);
