#pragma once
// Page setup of a layout or a named page setup ("AcDbPlotSettings" section): device,
// paper, margins, style sheet. Validators and the program change it.

#include <OdDb/OdDbObject.h>

class OdDbPlotSettings : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbPlotSettings);

public:
    static constexpr const OdChar* kMarker = L"AcDbPlotSettings";
    OdDbPlotSettings();

    OdString getPlotSettingsName() const;
    void setPlotSettingsName(const OdString& name);
    OdString getPlotCfgName() const;
    void setPlotCfgName(const OdString& name);
    OdString getCanonicalMediaName() const;
    void setCanonicalMediaName(const OdString& name);
    OdString getCurrentStyleSheet() const;
    void setCurrentStyleSheet(const OdString& name);
    // Model-space page setup (flag 1024 of group 70).
    bool modelType() const;
    void setModelType(bool model);
    void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
    void setPlotPaperMargins(double left, double bottom, double right, double top);
    void getPlotPaperSize(double& width, double& height) const;
    void setPlotPaperSize(double width, double height);
    OdDbObjectId plotViewId() const;
    void setPlotViewId(const OdDbObjectId& id);
};

using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
