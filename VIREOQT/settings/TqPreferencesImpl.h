#pragma once
// The sixteen preference groups of one profile, held by value in a fixed order. The profile
// owns it, loads it before and saves it before its support-file locations; the profile
// manager calls Apply() when this profile replaces the current one.

#include "settings/TqModelSpacePreferencesPlotSettingsImpl.h"
#include "settings/TqPaperSpacePreferencesPlotSettingsImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDesignResourcesImpl.h"
#include "settings/TqPreferencesDisplayImpl.h"
#include "settings/TqPreferencesDraftingImpl.h"
#include "settings/TqPreferencesDwgStandardsImpl.h"
#include "settings/TqPreferencesEnterpointImpl.h"
#include "settings/TqPreferencesHatchImpl.h"
#include "settings/TqPreferencesMatrixToolbarImpl.h"
#include "settings/TqPreferencesOpenSaveImpl.h"
#include "settings/TqPreferencesOutputImpl.h"
#include "settings/TqPreferencesPackAndGoImpl.h"
#include "settings/TqPreferencesSelectionImpl.h"
#include "settings/TqPreferencesSystemImpl.h"
#include "settings/TqPreferencesTabletImpl.h"
#include "settings/TqPreferencesUserImpl.h"

class CTqPreferencesImpl : public CTqPreferences
{
public:
    CTqPreferencesDisplay* Display() override { return &m_display; }
    CTqPreferencesDrafting* Drafting() override { return &m_drafting; }
    CTqPreferencesOpenSave* OpenSave() override { return &m_openSave; }
    CTqPreferencesOutput* Output() override { return &m_output; }
    CTqPreferencesPlotSettings* PlotSettings() override;
    CTqPreferencesSelection* Selection() override { return &m_selection; }
    CTqPreferencesSystem* System() override { return &m_system; }
    CTqPreferencesUser* User() override { return &m_user; }
    CTqPreferencesEnterpoint* Enterpoint() override { return &m_enterpoint; }
    CTqPreferencesMatrixToolbar* MatrixToolbar() override { return &m_matrixToolbar; }
    CTqPreferencesHatch* Hatch() override { return &m_hatch; }
    CTqPreferencesPackAndGo* PackAndGo() override { return &m_packAndGo; }
    CTqPreferencesDwgStandards* StandardCompliantDwg() override { return &m_dwgStandards; }
    CTqPreferencesDesignResources* DesignResources() override { return &m_designResources; }
    CTqPreferencesTablet* Tablet() override { return &m_tablet; }

    // Both go through the groups in member order; a missing key loads its default.
    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    // Only the display group has anything to apply.
    void Apply() { m_display.Apply(); }

private:
    CTqPreferencesDisplayImpl m_display;
    CTqPreferencesDraftingImpl m_drafting;
    CTqPreferencesOpenSaveImpl m_openSave;
    CTqPreferencesOutputImpl m_output;
    CTqModelSpacePreferencesPlotSettingsImpl m_modelPlot;
    CTqPaperSpacePreferencesPlotSettingsImpl m_paperPlot;
    CTqPreferencesSelectionImpl m_selection;
    CTqPreferencesSystemImpl m_system;
    CTqPreferencesUserImpl m_user;
    CTqPreferencesEnterpointImpl m_enterpoint;
    CTqPreferencesMatrixToolbarImpl m_matrixToolbar;
    CTqPreferencesHatchImpl m_hatch;
    CTqPreferencesPackAndGoImpl m_packAndGo;
    CTqPreferencesTabletImpl m_tablet;
    CTqPreferencesDwgStandardsImpl m_dwgStandards;
    CTqPreferencesDesignResourcesImpl m_designResources;
};
