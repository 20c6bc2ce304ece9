/*
 * Fixes the table layout through which outside modules read and change the system switches. The
 * accessors mostly come in getter and setter pairs, but one setter is parted from its getter and
 * the destructor sits between two runs of accessors. Positions therefore cannot be worked out from
 * a simple pair rule, and tidying the order would redirect calls from modules already built.
 */
#pragma once
// System preferences of a profile: switches read at start-up and by the services object.
// Outside modules call it by virtual slot. Its order is its own and fixed: no slot
// before GetDisplayOLEScale, the destructor after MaxArray, and three accessors last.
// Implemented by CTqPreferencesSystemImpl; reached through CTqPreferences::System().

#include <Tq/CTqString.h>

// Counting GetDisplayOLEScale as 0, getters sit at even positions up to 22 and at odd ones from 23
// to 39.
class CTqPreferencesSystem
{
public:
    virtual bool GetDisplayOLEScale() const = 0;
    virtual void SetDisplayOLEScale(bool const& value) = 0;
    virtual bool GetStoreSQLIndex() const = 0;
    virtual void SetStoreSQLIndex(bool const& value) = 0;
    virtual bool GetTablesReadOnly() const = 0;
    virtual void SetTablesReadOnly(bool const& value) = 0;
    virtual bool GetEnableStartupDialog() const = 0;
    virtual void SetEnableStartupDialog(bool const& value) = 0;
    virtual bool GetBeepOnError() const = 0;
    virtual void SetBeepOnError(bool const& value) = 0;
    virtual bool GetShowWarningMessages() const = 0;
    virtual void SetShowWarningMessages(bool const& value) = 0;
    virtual CTqString GetHelpFileName() const = 0;
    virtual void SetHelpFileName(CTqString const& value) = 0;
    virtual bool GetUsePerformanceMonitor() const = 0;
    virtual void SetUsePerformanceMonitor(bool const& value) = 0;
    virtual bool GetCheckBackBufferIssues() const = 0;
    virtual void SetCheckBackBufferIssues(bool const& value) = 0;
    virtual bool GetCheckForQwellUpdates() const = 0;
    virtual void SetCheckForQwellUpdates(bool const& value) = 0;
    virtual CTqString GetAdditionalSupportPaths() const = 0;
    virtual void SetAdditionalSupportPaths(CTqString const& value) = 0;
    // Stands alone at 22; its setter is the last declaration. Placing the setter here would move
    // GetLoadMFCUI from 23 to 24 and shift everything after it.
    virtual int GetUseDefaultFileLocationSetting() const = 0;
    virtual bool GetLoadMFCUI() const = 0;
    virtual void SetLoadMFCUI(bool const& value) = 0;
    virtual bool GetTopLevelMode() const = 0;
    virtual void SetTopLevelMode(bool const& value) = 0;
    virtual bool Get3DMousePlugged() const = 0;
    virtual void Set3DMousePlugged(bool const& value) = 0;
    virtual bool GetPrintDialogQuickPreview() const = 0;
    virtual void SetPrintDialogQuickPreview(bool const& value) = 0;
    virtual CTqString GetScaleListFileName() const = 0;
    virtual void SetScaleListFileName(CTqString const& value) = 0;
    virtual bool GetScaleListIsMetric() const = 0;
    virtual void SetScaleListIsMetric(bool const& value) = 0;
    virtual bool GetScaleListRstDlgUseSystem() const = 0;
    virtual void SetScaleListRstDlgUseSystem(bool const& value) = 0;
    virtual int GetOutputMaxLineCount() const = 0;
    virtual void SetOutputMaxLineCount(int const& value) = 0;
    virtual int GetMaxArray() const = 0;
    virtual void SetMaxArray(int const& value) = 0;

    // The Microsoft C++ ABI gives a virtual destructor one slot and the Itanium ABI two, so the
    // positions of the accessors below depend on the compiler.
    virtual ~CTqPreferencesSystem() = default;

    virtual int GetSavedSystemLanguage() const = 0;
    virtual void SetSavedSystemLanguage(int const& value) = 0;
    // Completes the pair begun by GetUseDefaultFileLocationSetting; it must stay after the
    // language accessors.
    virtual void SetUseDefaultFileLocationSetting(int const& value) = 0;
};
