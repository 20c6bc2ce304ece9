#pragma once
// A profile's preferences as the kernel library declares them: one accessor per preference
// group. Outside modules call the accessors by virtual slot, so their order is fixed.
// Implemented by CTqPreferencesImpl; reached through the current profile's GetPreferences().

class CTqPreferencesDisplay;
class CTqPreferencesDrafting;
class CTqPreferencesOpenSave;
class CTqPreferencesOutput;
class CTqPreferencesPlotSettings;
class CTqPreferencesSelection;
class CTqPreferencesSystem;
class CTqPreferencesUser;
class CTqPreferencesEnterpoint;
class CTqPreferencesMatrixToolbar;
class CTqPreferencesHatch;
class CTqPreferencesPackAndGo;
class CTqPreferencesDwgStandards;
class CTqPreferencesDesignResources;
class CTqPreferencesTablet;

class CTqPreferences
{
public:
    virtual ~CTqPreferences() = default;

    virtual CTqPreferencesDisplay* Display() = 0;
    virtual CTqPreferencesDrafting* Drafting() = 0;
    virtual CTqPreferencesOpenSave* OpenSave() = 0;
    virtual CTqPreferencesOutput* Output() = 0;
    // The group of the active document's current layout: model space or paper space.
    virtual CTqPreferencesPlotSettings* PlotSettings() = 0;
    virtual CTqPreferencesSelection* Selection() = 0;
    virtual CTqPreferencesSystem* System() = 0;
    virtual CTqPreferencesUser* User() = 0;
    virtual CTqPreferencesEnterpoint* Enterpoint() = 0;
    virtual CTqPreferencesMatrixToolbar* MatrixToolbar() = 0;
    virtual CTqPreferencesHatch* Hatch() = 0;
    virtual CTqPreferencesPackAndGo* PackAndGo() = 0;
    // The drawing-standards group.
    virtual CTqPreferencesDwgStandards* StandardCompliantDwg() = 0;
    virtual CTqPreferencesDesignResources* DesignResources() = 0;
    virtual CTqPreferencesTablet* Tablet() = 0;
};
