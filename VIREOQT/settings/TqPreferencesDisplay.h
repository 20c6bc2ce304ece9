/*
 * Declares the contract through which callers read and change a profile's display options; it
 * holds no state. In the implementation a setter changes the value in memory, and a separate save
 * writes it to the settings store. The setters for scroll bars, layout tabs, command window
 * colours, font name and size, and large buttons also update open windows at once.
 */
#pragma once
// Display preferences of a profile: layout switches, colours (0x00BBGGRR), the command
// window's font and colours, tool-bar buttons and the ribbon.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesDisplayImpl; reached through CTqPreferences::Display().

#include <Tq/CTqString.h>

// The implementation generates its overrides from a key table. A row without a matching pair here
// fails on "override", and a pair here without a row leaves the implementation abstract, so the
// two must change together.
class CTqPreferencesDisplay
{
public:
    // Declared ahead of the accessors, so it takes its place in the slot table first; moving it
    // would shift the slots that follow.
    virtual ~CTqPreferencesDisplay() = default;

    virtual bool GetLayoutDisplayMargins() const = 0;
    // Setters take even a bool by const reference. That is part of the call's binary form: outside
    // callers pass an address, so a change to by-value would break them.
    virtual void SetLayoutDisplayMargins(bool const& value) = 0;
    virtual bool GetLayoutDisplayPaper() const = 0;
    virtual void SetLayoutDisplayPaper(bool const& value) = 0;
    virtual bool GetLayoutDisplayPaperShadow() const = 0;
    virtual void SetLayoutDisplayPaperShadow(bool const& value) = 0;
    virtual bool GetLayoutShowPlotSetup() const = 0;
    virtual void SetLayoutShowPlotSetup(bool const& value) = 0;
    virtual bool GetLayoutCreateViewport() const = 0;
    virtual void SetLayoutCreateViewport(bool const& value) = 0;
    virtual bool GetDisplayScrollBars() const = 0;
    // Reaches the window of each open document on every call, even when the value is unchanged.
    virtual void SetDisplayScrollBars(bool const& value) = 0;
    virtual bool GetDisplayScreenMenu() const = 0;
    virtual void SetDisplayScreenMenu(bool const& value) = 0;
    virtual bool GetDisplayLayoutTabs() const = 0;
    // Also switches the status bar's layout buttons the opposite way: true shows the tabs and
    // hides the buttons.
    virtual void SetDisplayLayoutTabs(bool const& value) = 0;
    virtual bool GetTrueColorImages() const = 0;
    virtual void SetTrueColorImages(bool const& value) = 0;
    virtual int GetDockedVisibleLines() const = 0;
    virtual void SetDockedVisibleLines(int const& value) = 0;
    // Colours keep red in the low byte: pure red is 0x000000FF (255) and pure blue is 0x00FF0000
    // (16711680). They are persisted as signed integers with the same bits.
    virtual unsigned int GetGraphicsWinModelBackgrndColor() const = 0;
    virtual void SetGraphicsWinModelBackgrndColor(unsigned int const& value) = 0;
    virtual unsigned int GetModelCrosshairColor() const = 0;
    virtual void SetModelCrosshairColor(unsigned int const& value) = 0;
    virtual unsigned int GetGraphicsWinLayoutBackgrndColor() const = 0;
    virtual void SetGraphicsWinLayoutBackgrndColor(unsigned int const& value) = 0;
    virtual unsigned int GetTextWinBackgrndColor() const = 0;
    // A changed value refreshes the command window at once; setting the value already held does
    // nothing. The text colour, font name and font size follow the same rule.
    virtual void SetTextWinBackgrndColor(unsigned int const& value) = 0;
    virtual unsigned int GetTextWinTextColor() const = 0;
    virtual void SetTextWinTextColor(unsigned int const& value) = 0;
    virtual unsigned int GetLayoutCrosshairColor() const = 0;
    virtual void SetLayoutCrosshairColor(unsigned int const& value) = 0;
    virtual unsigned int GetAutoTrackingVecColor() const = 0;
    virtual void SetAutoTrackingVecColor(unsigned int const& value) = 0;
    virtual unsigned int GetLayoutAutoTrackingVecColor() const = 0;
    virtual void SetLayoutAutoTrackingVecColor(unsigned int const& value) = 0;
    virtual CTqString GetTextFont() const = 0;
    virtual void SetTextFont(CTqString const& value) = 0;
    virtual int GetTextFontStyle() const = 0;
    virtual void SetTextFontStyle(int const& value) = 0;
    virtual int GetTextFontSize() const = 0;
    virtual void SetTextFontSize(int const& value) = 0;
    virtual int GetHistoryLines() const = 0;
    virtual void SetHistoryLines(int const& value) = 0;
    virtual bool GetCrosshairTintMode() const = 0;
    virtual void SetCrosshairTintMode(bool const& value) = 0;
    virtual unsigned int GetCrosshairXAxisColor() const = 0;
    virtual void SetCrosshairXAxisColor(unsigned int const& value) = 0;
    virtual unsigned int GetCrosshairYAxisColor() const = 0;
    virtual void SetCrosshairYAxisColor(unsigned int const& value) = 0;
    virtual unsigned int GetCrosshairZAxisColor() const = 0;
    virtual void SetCrosshairZAxisColor(unsigned int const& value) = 0;
    virtual bool GetUseLargeToolbarsButtons() const = 0;
    // A real change rebuilds the tool bars once the main window exists; before that the value is
    // only stored.
    virtual void SetUseLargeToolbarsButtons(bool const& value) = 0;
    virtual bool GetDisplayOptionToolbar() const = 0;
    virtual void SetDisplayOptionToolbar(bool const& value) = 0;
    virtual bool GetLineTypeShowDetails() const = 0;
    virtual void SetLineTypeShowDetails(bool const& value) = 0;
    virtual int GetPropertiesWindowDisplayMode() const = 0;
    virtual void SetPropertiesWindowDisplayMode(int const& value) = 0;
    virtual int GetLargeToolbarsIconSize() const = 0;
    // Stores the size without rebuilding the tool bars; the implementation has a separate apply
    // call for that. The small icon size works the same way.
    virtual void SetLargeToolbarsIconSize(int const& value) = 0;
    virtual int GetSmallToolbarsIconSize() const = 0;
    virtual void SetSmallToolbarsIconSize(int const& value) = 0;
    virtual bool GetColorComboBoxSortMode() const = 0;
    virtual void SetColorComboBoxSortMode(bool const& value) = 0;
    virtual unsigned int GetRefeditBackgrndColor() const = 0;
    virtual void SetRefeditBackgrndColor(unsigned int const& value) = 0;
    virtual int GetOptionsToolbarMode() const = 0;
    virtual void SetOptionsToolbarMode(int const& value) = 0;
    virtual bool GetRibbonDisplayMode() const = 0;
    virtual void SetRibbonDisplayMode(bool const& value) = 0;
    virtual bool GetRibbonMinimizedMode() const = 0;
    virtual void SetRibbonMinimizedMode(bool const& value) = 0;
    virtual bool GetRibbonWorkspaceVisible() const = 0;
    // The last slot of the table: a new pair belongs after it, so that existing callers keep their
    // positions.
    virtual void SetRibbonWorkspaceVisible(bool const& value) = 0;
};
