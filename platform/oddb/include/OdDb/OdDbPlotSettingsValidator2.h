#pragma once
// Validator with the page-setup setters the program's hook (CTqDbExtension) carries
// out: each hands its call to the hook when one is set, and the hook's call back on
// the validator does the work; the process's validator is one of these.

#include <OdDb/OdDbPlotSettingsValidator.h>

class OdDbPlotSettingsValidator2 : public OdDbPlotSettingsValidator
{
    ODRX_DECLARE_MEMBERS(OdDbPlotSettingsValidator2);

public:
    virtual OdResult setPlotViewId(OdDbPlotSettings* pSettings, const OdDbObjectId& viewId);
    virtual OdResult setPlotPaperSize(OdDbPlotSettings* pSettings, double width, double height);
    virtual OdResult setMargins(OdDbPlotSettings* pSettings, double left, double bottom,
                                double right, double top);
    virtual OdResult setStyleSheet(OdDbPlotSettings* pSettings, const OdString& styleSheet);
};
