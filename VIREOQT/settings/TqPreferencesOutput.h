/*
 * Fixes the call contract between the application and separately built plotting modules for the
 * output and plot-stamp keys. A module obtains the object from CTqPreferences::Output() and then
 * calls by position in the virtual table, so declaration order and signatures matter as much as
 * the names. Calls reach the output group held inside CTqPreferencesImpl, whose Load and Save
 * carry the values to and from the settings store. The setters declare no save of their own and
 * return nothing, so a caller gets no result to check.
 */
#pragma once
// Output and plot-stamp preferences of a profile, kept for the outside plotting modules.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesOutputImpl; reached through CTqPreferences::Output().

#include <Tq/CTqString.h>

// Overrides in the implementing class reuse the slots laid down here whatever order they are
// written in, so only this declaration order sets the layout.
class CTqPreferencesOutput
{
public:
    // Being virtual and declared first, the destructor takes up table space ahead of the
    // accessors; removing or moving it would shift them all.
    virtual ~CTqPreferencesOutput() = default;

    // Strings come back by value, so the caller owns the returned object.
    virtual CTqString GetDefaultOutputDevice() const = 0;
    virtual void SetDefaultOutputDevice(CTqString const& value) = 0;
    virtual int GetPrinterSpoolAlert() const = 0;
    // Even an int is taken by const reference, so callers pass an address. Changing this to a
    // by-value parameter would break modules already built against it.
    virtual void SetPrinterSpoolAlert(int const& value) = 0;
    virtual bool GetPrinterPaperSizeAlert() const = 0;
    virtual void SetPrinterPaperSizeAlert(bool const& value) = 0;
    virtual bool GetPlotLegacy() const = 0;
    virtual void SetPlotLegacy(bool const& value) = 0;
    virtual bool GetUseLastPlotSettings() const = 0;
    virtual void SetUseLastPlotSettings(bool const& value) = 0;
    virtual CTqString GetDefaultPlotStyleTable() const = 0;
    virtual void SetDefaultPlotStyleTable(CTqString const& value) = 0;
    virtual bool GetAutoSavePlotLog() const = 0;
    virtual void SetAutoSavePlotLog(bool const& value) = 0;
    virtual bool GetSaveContinuousPlotLog() const = 0;
    virtual void SetSaveContinuousPlotLog(bool const& value) = 0;
    virtual CTqString GetRecentPrinterName() const = 0;
    virtual void SetRecentPrinterName(CTqString const& value) = 0;
    virtual bool GetSaveChangesToLayout() const = 0;
    virtual void SetSaveChangesToLayout(bool const& value) = 0;
    virtual CTqString GetBatchPrintOutputPath() const = 0;
    virtual void SetBatchPrintOutputPath(CTqString const& value) = 0;
    // Counting GetDefaultOutputDevice as 0, this getter is at 22 and its setter at 23. A new pair
    // inserted above would move them to 24 and 25, and an old caller would land on a different
    // key.
    virtual bool GetPlotStampDisplayPlotStamp() const = 0;
    virtual void SetPlotStampDisplayPlotStamp(bool const& value) = 0;
    virtual bool GetPlotStampDisplayDrawingName() const = 0;
    virtual void SetPlotStampDisplayDrawingName(bool const& value) = 0;
    virtual bool GetPlotStampDisplayLayoutName() const = 0;
    virtual void SetPlotStampDisplayLayoutName(bool const& value) = 0;
    virtual bool GetPlotStampDisplayDate() const = 0;
    virtual void SetPlotStampDisplayDate(bool const& value) = 0;
    virtual bool GetPlotStampDisplayLoginName() const = 0;
    virtual void SetPlotStampDisplayLoginName(bool const& value) = 0;
    virtual bool GetPlotStampDisplayPlotDeviceName() const = 0;
    virtual void SetPlotStampDisplayPlotDeviceName(bool const& value) = 0;
    virtual bool GetPlotStampDisplayPaperSize() const = 0;
    virtual void SetPlotStampDisplayPaperSize(bool const& value) = 0;
    virtual bool GetPlotStampDisplayPlotScale() const = 0;
    virtual void SetPlotStampDisplayPlotScale(bool const& value) = 0;
    virtual CTqString GetPlotStampUserFields() const = 0;
    virtual void SetPlotStampUserFields(CTqString const& value) = 0;
    virtual bool GetPlotStampWriteToLogFile() const = 0;
    virtual void SetPlotStampWriteToLogFile(bool const& value) = 0;
    virtual CTqString GetPlotStampLogFilePath() const = 0;
    virtual void SetPlotStampLogFilePath(CTqString const& value) = 0;
    virtual int GetPlotStampLocation() const = 0;
    // Location, orientation, relativity and units travel as plain int, so the compiler accepts any
    // number here.
    virtual void SetPlotStampLocation(int const& value) = 0;
    virtual int GetPlotStampOrientation() const = 0;
    virtual void SetPlotStampOrientation(int const& value) = 0;
    virtual bool GetPlotStampUpsideDown() const = 0;
    virtual void SetPlotStampUpsideDown(bool const& value) = 0;
    virtual int GetPlotStampRelativity() const = 0;
    virtual void SetPlotStampRelativity(int const& value) = 0;
    // The four offset pairs share one signature, so swapping two of them still compiles and
    // silently exchanges the values for modules built earlier. This one starts at 52 and the pixel
    // pairs at 56.
    virtual double GetPlotStampOffsetX() const = 0;
    virtual void SetPlotStampOffsetX(double const& value) = 0;
    virtual double GetPlotStampOffsetY() const = 0;
    virtual void SetPlotStampOffsetY(double const& value) = 0;
    virtual double GetPlotStampPixelOffsetX() const = 0;
    virtual void SetPlotStampPixelOffsetX(double const& value) = 0;
    virtual double GetPlotStampPixelOffsetY() const = 0;
    virtual void SetPlotStampPixelOffsetY(double const& value) = 0;
    virtual CTqString GetPlotStampFontName() const = 0;
    virtual void SetPlotStampFontName(CTqString const& value) = 0;
    virtual double GetPlotStampFontSize() const = 0;
    virtual void SetPlotStampFontSize(double const& value) = 0;
    // A separate key from GetPlotStampFontSize; the interface declares no conversion between the
    // two.
    virtual double GetPlotStampPixelFontSize() const = 0;
    virtual void SetPlotStampPixelFontSize(double const& value) = 0;
    virtual bool GetPlotStampOnSingleLine() const = 0;
    virtual void SetPlotStampOnSingleLine(bool const& value) = 0;
    virtual int GetPlotStampUnits() const = 0;
    virtual void SetPlotStampUnits(int const& value) = 0;
    virtual CTqString GetPlotStampFile() const = 0;
    virtual void SetPlotStampFile(CTqString const& value) = 0;
};
