#pragma once
// Checks and sets page-setup values against the plot devices of this build: the only
// device is "None" with two paper sizes. OdDbPlotSettingsValidator2 adds the setters
// the program's hook (CTqDbExtension) carries out.

#include <OdDb/OdDbPlotSettings.h>
#include <OdRoot/OdArray.h>

using OdStringArray = OdArray<OdString>;

class OdDbPlotSettingsValidator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbPlotSettingsValidator);

public:
    virtual void plotDeviceList(OdStringArray& deviceList);
    // eInvalidInput for a device other than "None" or an unknown paper name.
    virtual OdResult setPlotCfgName(OdDbPlotSettings* pSettings, const OdString& deviceName,
                                    const OdString& mediaName = OdString::kEmpty);
    virtual void canonicalMediaNameList(OdDbPlotSettings* pSettings, OdStringArray& mediaList);
    virtual OdString getLocaleMediaName(OdDbPlotSettings* pSettings, const OdString& canonicalName);
    virtual OdString getLocaleMediaName(OdDbPlotSettings* pSettings, int index);
    virtual OdResult setCanonicalMediaName(OdDbPlotSettings* pSettings, const OdString& mediaName);
    virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* pSettings, const OdString& styleSheet);
};

using OdDbPlotSettingsValidatorPtr = OdSmartPtr<OdDbPlotSettingsValidator>;

// The process's validator (an OdDbPlotSettingsValidator2, see its header).
OdDbPlotSettingsValidator* oddbPlotSettingsValidator();
