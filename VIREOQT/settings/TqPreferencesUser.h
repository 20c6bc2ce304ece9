#pragma once
// Per-user choices of a profile: hyperlinks, languages, captions, drawing properties.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesUserImpl; reached through CTqPreferences::User().

#include <Tq/CTqString.h>

class CTqPreferencesUser
{
public:
    virtual ~CTqPreferencesUser() = default;

    virtual int GetKeyboardAccelerator() const = 0;
    virtual void SetKeyboardAccelerator(int const& value) = 0;
    virtual bool GetHyperlinkDisplayCursor() const = 0;
    virtual void SetHyperlinkDisplayCursor(bool const& value) = 0;
    virtual bool GetHyperlinkDisplayTooltip() const = 0;
    virtual void SetHyperlinkDisplayTooltip(bool const& value) = 0;
    virtual int GetSCMTimeValue() const = 0;
    virtual void SetSCMTimeValue(int const& value) = 0;
    virtual CTqString GetToggleLanguages() const = 0;
    virtual void SetToggleLanguages(CTqString const& value) = 0;
    virtual int GetUseFullPath() const = 0;
    virtual void SetUseFullPath(int const& value) = 0;
    virtual int GetKeepPaperUnits() const = 0;
    virtual void SetKeepPaperUnits(int const& value) = 0;
    virtual bool GetApplyFilterToLayersToolbar() const = 0;
    virtual void SetApplyFilterToLayersToolbar(bool const& value) = 0;
    virtual CTqString GetDrawingProperties() const = 0;
    virtual void SetDrawingProperties(CTqString const& value) = 0;
    virtual CTqString GetCmdLinePrompt() const = 0;
    virtual void SetCmdLinePrompt(CTqString const& value) = 0;
};
