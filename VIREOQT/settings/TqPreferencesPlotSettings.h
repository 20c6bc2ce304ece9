/*
 * Gives plotting modules one interface over two stored sets of plot settings.
 * CTqPreferences::PlotSettings() picks the set at the moment of the call: paper space if the
 * active drawing's current layout opens and is not the model layout, model space otherwise. The
 * returned pointer stays bound to that set, so a caller that keeps it across a layout switch goes
 * on using the earlier one.
 */
#pragma once
// The last plot settings of a profile, one group for the model-space layout and one for
// paper-space layouts; kept for the outside plotting modules.
// Outside modules call it by virtual slot; the order is fixed: the window-area getters
// come before their setters and the print offsets have the setter first.
// Implemented by CTqModelSpacePreferencesPlotSettingsImpl and
// CTqPaperSpacePreferencesPlotSettingsImpl; reached through CTqPreferences::PlotSettings().

#include <Tq/CTqString.h>

// Both implementations inherit the same accessors, so a caller cannot tell from this type which
// set it holds.
class CTqPreferencesPlotSettings
{
public:
    virtual ~CTqPreferencesPlotSettings() = default;

    virtual CTqString GetPlotCfgName() const = 0;
    virtual void SetPlotCfgName(CTqString const& value) = 0;
    virtual CTqString GetCanonicalMediaName() const = 0;
    virtual void SetCanonicalMediaName(CTqString const& value) = 0;
    virtual bool GetUseStandardScale() const = 0;
    virtual void SetUseStandardScale(bool const& value) = 0;
    virtual int GetStdScaleType() const = 0;
    virtual void SetStdScaleType(int const& value) = 0;
    // The scale is split over two keys, so changing the ratio takes a call to this setter and one
    // to the denominator's.
    virtual double GetCustomPrintScaleNumerator() const = 0;
    virtual void SetCustomPrintScaleNumerator(double const& value) = 0;
    virtual double GetCustomPrintScaleDenominator() const = 0;
    virtual void SetCustomPrintScaleDenominator(double const& value) = 0;
    virtual int GetPlotType() const = 0;
    virtual void SetPlotType(int const& value) = 0;
    // The width of unsigned long differs by platform, 32 bits on Windows and 64 on 64-bit Linux,
    // and both sides of the call must agree on it.
    virtual unsigned long GetPlotViewHandle() const = 0;
    virtual void SetPlotViewHandle(unsigned long const& value) = 0;
    // Counting GetPlotCfgName as 0, the X and Y getters fill 16 to 19 and their setters 20 to 23,
    // so each setter is four places after its getter.
    virtual double GetPlotWindowAreaXMin() const = 0;
    virtual double GetPlotWindowAreaXMax() const = 0;
    virtual double GetPlotWindowAreaYMin() const = 0;
    virtual double GetPlotWindowAreaYMax() const = 0;
    virtual void SetPlotWindowAreaXMin(double const& value) = 0;
    virtual void SetPlotWindowAreaXMax(double const& value) = 0;
    virtual void SetPlotWindowAreaYMin(double const& value) = 0;
    virtual void SetPlotWindowAreaYMax(double const& value) = 0;
    // Z forms its own block of four at 24 to 27, with each setter two places after its getter.
    virtual double GetPlotWindowAreaZMin() const = 0;
    virtual double GetPlotWindowAreaZMax() const = 0;
    virtual void SetPlotWindowAreaZMin(double const& value) = 0;
    virtual void SetPlotWindowAreaZMax(double const& value) = 0;
    virtual bool GetPlotCentered() const = 0;
    virtual void SetPlotCentered(bool const& value) = 0;
    virtual int GetPlotRotation() const = 0;
    virtual void SetPlotRotation(int const& value) = 0;
    virtual bool GetPrintLineweights() const = 0;
    virtual void SetPrintLineweights(bool const& value) = 0;
    virtual int GetShadePlotResLevel() const = 0;
    virtual void SetShadePlotResLevel(int const& value) = 0;
    virtual int GetShadePlotCustomDPI() const = 0;
    virtual void SetShadePlotCustomDPI(int const& value) = 0;
    virtual bool GetPrintToFile() const = 0;
    virtual void SetPrintToFile(bool const& value) = 0;
    virtual bool GetPrintStamp() const = 0;
    virtual void SetPrintStamp(bool const& value) = 0;
    virtual int GetPlotPaperUnits() const = 0;
    virtual void SetPlotPaperUnits(int const& value) = 0;
    // Setter at 44, getter at 45: reordering this to match the other pairs would make existing
    // callers run the wrong one.
    virtual void SetPrintOffsetX(double const& value) = 0;
    virtual double GetPrintOffsetX() const = 0;
    virtual void SetPrintOffsetY(double const& value) = 0;
    virtual double GetPrintOffsetY() const = 0;
    virtual CTqString GetCurrentStyleSheet() const = 0;
    virtual void SetCurrentStyleSheet(CTqString const& value) = 0;
    virtual bool GetPlotPlotStyles() const = 0;
    virtual void SetPlotPlotStyles(bool const& value) = 0;
};
