#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbPlotSettingsValidator2.h>
#include <OdDb/TqDbExtension.h>

ODDB_RXIMPL_DEFINE_MEMBERS(OdDbPlotSettingsValidator, OdRxObject)
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbPlotSettingsValidator2, OdDbPlotSettingsValidator)

namespace
{
const OdChar* const kDevice = L"None";
const OdChar* const kMedia[] = {L"ISO_A4_(210.00_x_297.00_MM)", L"ANSI_A_(8.50_x_11.00_Inches)"};
const OdChar* const kLocaleMedia[] = {L"ISO A4 (210.00 x 297.00 MM)",
                                      L"ANSI A (8.50 x 11.00 Inches)"};
const double kSizes[][2] = {{210.0, 297.0}, {215.9, 279.4}};

int mediaIndex(const OdString& name)
{
    for (int i = 0; i < 2; ++i)
    {
        if (name.iCompare(kMedia[i]) == 0)
            return i;
    }
    return -1;
}

OdSmartPtr<OdDbPlotSettingsValidator>& validatorSlot()
{
    static OdSmartPtr<OdDbPlotSettingsValidator> s_validator;
    return s_validator;
}
} // namespace

OdDbPlotSettingsValidator* oddbPlotSettingsValidator()
{
    if (validatorSlot().isNull())
        validatorSlot() = OdDbPlotSettingsValidator2::createObject();
    return validatorSlot().get();
}

void OdDbPlotSettingsValidator::plotDeviceList(OdStringArray& deviceList)
{
    deviceList.clear();
    deviceList.append(OdString(kDevice));
}

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* pSettings,
                                                   const OdString& deviceName,
                                                   const OdString& mediaName)
{
    if (!pSettings || deviceName.iCompare(kDevice) != 0)
        return eInvalidInput;
    if (!mediaName.isEmpty() && mediaIndex(mediaName) < 0)
        return eInvalidInput;
    pSettings->setPlotCfgName(OdString(kDevice));
    if (!mediaName.isEmpty())
        return setCanonicalMediaName(pSettings, mediaName);
    return eOk;
}

void OdDbPlotSettingsValidator::canonicalMediaNameList(OdDbPlotSettings*, OdStringArray& mediaList)
{
    mediaList.clear();
    for (const OdChar* m : kMedia)
        mediaList.append(OdString(m));
}

OdString OdDbPlotSettingsValidator::getLocaleMediaName(OdDbPlotSettings*,
                                                       const OdString& canonicalName)
{
    const int i = mediaIndex(canonicalName);
    return i < 0 ? canonicalName : OdString(kLocaleMedia[i]);
}

OdString OdDbPlotSettingsValidator::getLocaleMediaName(OdDbPlotSettings*, int index)
{
    return index >= 0 && index < 2 ? OdString(kLocaleMedia[index]) : OdString();
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* pSettings,
                                                          const OdString& mediaName)
{
    const int i = mediaIndex(mediaName);
    if (!pSettings || i < 0)
        return eInvalidInput;
    pSettings->setCanonicalMediaName(OdString(kMedia[i]));
    pSettings->setPlotPaperSize(kSizes[i][0], kSizes[i][1]);
    return eOk;
}

OdResult OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* pSettings,
                                                         const OdString& styleSheet)
{
    if (!pSettings)
        return eInvalidInput;
    pSettings->setCurrentStyleSheet(styleSheet);
    return eOk;
}

namespace
{
// The application's hook carries the four setters out by calling them again on this
// validator; while it does, the call does the work instead of asking the hook anew.
thread_local int t_validatorInsideHook = 0;

struct ValidatorHookScope
{
    ValidatorHookScope() { ++t_validatorInsideHook; }
    ~ValidatorHookScope() { --t_validatorInsideHook; }
};

CTqDbExtension* validatorHook()
{
    return t_validatorInsideHook == 0 ? GetTqDbExtension() : nullptr;
}
} // namespace

OdResult OdDbPlotSettingsValidator2::setPlotViewId(OdDbPlotSettings* pSettings,
                                                   const OdDbObjectId& viewId)
{
    if (CTqDbExtension* ext = validatorHook())
    {
        const ValidatorHookScope scope;
        return ext->setPlotViewId(this, pSettings, viewId);
    }
    if (!pSettings)
        return eInvalidInput;
    pSettings->setPlotViewId(viewId);
    return eOk;
}

OdResult OdDbPlotSettingsValidator2::setPlotPaperSize(OdDbPlotSettings* pSettings, double width,
                                                      double height)
{
    if (CTqDbExtension* ext = validatorHook())
    {
        const ValidatorHookScope scope;
        return ext->setPlotPaperSize(this, pSettings, width, height);
    }
    if (!pSettings || !(width > 0.0) || !(height > 0.0))
        return eInvalidInput;
    pSettings->setPlotPaperSize(width, height);
    return eOk;
}

OdResult OdDbPlotSettingsValidator2::setMargins(OdDbPlotSettings* pSettings, double left,
                                                double bottom, double right, double top)
{
    if (CTqDbExtension* ext = validatorHook())
    {
        const ValidatorHookScope scope;
        return ext->setMargins(this, pSettings, left, bottom, right, top);
    }
    if (!pSettings)
        return eInvalidInput;
    pSettings->setPlotPaperMargins(left, bottom, right, top);
    return eOk;
}

OdResult OdDbPlotSettingsValidator2::setStyleSheet(OdDbPlotSettings* pSettings,
                                                   const OdString& styleSheet)
{
    if (CTqDbExtension* ext = validatorHook())
    {
        const ValidatorHookScope scope;
        return ext->setStyleSheet(this, pSettings, styleSheet);
    }
    return setCurrentStyleSheet(pSettings, styleSheet);
}
