// Colours for add-ons and the LISP engine: colour indexes and their colour values,
// the colours of the current profile's display preferences and the colour picker.

#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqCommandsBase/CTqQtColorPicker.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdCmEntityColor.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdGi/OdColorRef.h>
#include <OdRoot/OdError.h>

namespace
{
constexpr int kColoursByLayer = 256;
constexpr int kColoursLastKind = 5;
// Kinds 1 and 5 stand for no colour of their own; they answer the foreground index.
constexpr int kColoursNoKindIndex = 7;

CTqPreferencesDisplay* coloursDisplay()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    return preferences != nullptr ? preferences->Display() : nullptr;
}

// The display preference of a desktop colour kind.
struct ColoursKind
{
    unsigned int (CTqPreferencesDisplay::*get)() const;
    void (CTqPreferencesDisplay::*set)(unsigned int const&);
};
const ColoursKind kColoursKinds[kColoursLastKind + 1] = {
    {&CTqPreferencesDisplay::GetGraphicsWinModelBackgrndColor, &CTqPreferencesDisplay::SetGraphicsWinModelBackgrndColor},
    {nullptr, nullptr},
    {&CTqPreferencesDisplay::GetCrosshairXAxisColor, &CTqPreferencesDisplay::SetCrosshairXAxisColor},
    {&CTqPreferencesDisplay::GetCrosshairYAxisColor, &CTqPreferencesDisplay::SetCrosshairYAxisColor},
    {&CTqPreferencesDisplay::GetCrosshairZAxisColor, &CTqPreferencesDisplay::SetCrosshairZAxisColor},
    {nullptr, nullptr},
};

CTqDisplayDeviceImpl* coloursDevice(const CTqAPIImpl& api)
{
    const CTqDocumentImpl* document = api.GetTqDocumentImpl();
    return document != nullptr ? document->GetTqDisplayDevice() : nullptr;
}
} // namespace

unsigned long CTqAPIImpl::ksx_getrgb(int index)
{
    ResetZVERRNO();
    OdCmColor color;
    color.setColorIndex(static_cast<OdInt16>(index));
    return (static_cast<unsigned long>(color.red()) << 16) | (static_cast<unsigned long>(color.green()) << 8) |
           color.blue();
}

int CTqAPIImpl::ksx_getcolorref(int index, unsigned long* out)
{
    ResetZVERRNO();
    OdDbDatabase* drawing = GetTqDatabase();
    if (out == nullptr || index < 0 || drawing == nullptr)
        return tqres::kFailed;
    try
    {
        if (index == kColoursByLayer)
        {
            const OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(drawing->getCLAYER().openObject());
            if (layer.isNull())
                return tqres::kFailed;
            index = layer->colorIndex();
        }
        if (index == 0)
        {
            CTqPreferencesDisplay* display = coloursDisplay();
            if (display == nullptr)
                return tqres::kFailed;
            *out = display->GetGraphicsWinModelBackgrndColor();
            return tqres::kOk;
        }
        // The palette has 256 entries: a layer that is off (negative index) or an index
        // beyond them has no colour value.
        const CTqDisplayDeviceImpl* device = coloursDevice(*this);
        if (device == nullptr || index < 0 || index > 255)
            return tqres::kFailed;
        *out = device->PaletteColor(index);
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_getbackgroundcolorref(unsigned long* out)
{
    ResetZVERRNO();
    const CTqDisplayDeviceImpl* device = coloursDevice(*this);
    if (out == nullptr || device == nullptr)
        return tqres::kFailed;
    try
    {
        *out = device->GetBackgroundColor();
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_getdesktopcolor(int kind, int* out)
{
    ResetZVERRNO();
    if (kind < 0 || kind > kColoursLastKind || out == nullptr)
        return tqres::kFailed;
    const ColoursKind& entry = kColoursKinds[kind];
    if (entry.get == nullptr)
    {
        *out = kColoursNoKindIndex;
        return tqres::kOk;
    }
    CTqPreferencesDisplay* display = coloursDisplay();
    if (display == nullptr)
        return tqres::kFailed;
    const ODCOLORREF value = (display->*entry.get)();
    *out = OdCmEntityColor::lookUpACI(ODGETRED(value), ODGETGREEN(value), ODGETBLUE(value));
    return tqres::kOk;
}

int CTqAPIImpl::ksx_setdesktopcolor(int kind, int index)
{
    ResetZVERRNO();
    if (kind < 0 || kind > kColoursLastKind || index < 0 || index > kColoursByLayer)
        return tqres::kFailed;
    const ColoursKind& entry = kColoursKinds[kind];
    if (entry.set == nullptr)
        return tqres::kOk;
    CTqPreferencesDisplay* display = coloursDisplay();
    if (display == nullptr)
        return tqres::kFailed;
    const unsigned int value = OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index & 0xFF));
    (display->*entry.set)(value);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_getcolorindex(int, int* index, int flag, int* out)
{
    ResetZVERRNO();
    if (out == nullptr)
        return tqres::kFailed;
    CTqMainFrame* frame = TqMainFrame();
    OdCmColor black(OdCmEntityColor::kByColor);
    black.setRGB(0, 0, 0);
    CTqQtColorPicker picker(frame != nullptr ? frame->GetQWidget() : nullptr, black, true, flag != 0);
    if (index != nullptr)
        picker.setColorIndex(*index);
    picker.setWriteForeground(false);
    if (picker.exec() != QDialog::Accepted)
        return tqres::kFailed;
    const QString text = picker.getColor().toQString();
    if (text == QLatin1String("ByLayer"))
        *out = kColoursByLayer;
    else if (text == QLatin1String("ByBlock"))
        *out = 0;
    else if (text.size() <= 3)
        *out = text.toInt();
    return tqres::kOk;
}

int CTqAPIImpl::ksx_setcolorref(int, unsigned long)
{
    ResetZVERRNO();
    return tqres::kFailed;
}
