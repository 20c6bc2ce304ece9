#include "settings/TqPreferencesImpl.h"

#include "documents/TqDocumentImpl.h"

#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>
#include <OdRoot/OdError.h>

CTqPreferencesPlotSettings* CTqPreferencesImpl::PlotSettings()
{
    // Outside modules call this by slot at any time, also with no drawing open: without an
    // active drawing, or a current layout that cannot be opened, the model-space group
    // answers rather than failing.
    const auto* document = ACTIVE_DOCUMENTIMPL();
    OdDbDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database)
        return &m_modelPlot;
    try
    {
        const OdDbLayoutPtr layout =
            OdDbLayout::cast(database->currentLayoutId().openObject(OdDb::kForRead).get());
        if (!layout.isNull() && !layout->modelType())
            return &m_paperPlot;
    }
    catch (const OdError&)
    {
        // An unreadable layout counts as the model layout.
    }
    return &m_modelPlot;
}

void CTqPreferencesImpl::Load(CTqSettingsImpl* settings)
{
    m_display.Load(settings);
    m_drafting.Load(settings);
    m_openSave.Load(settings);
    m_output.Load(settings);
    m_modelPlot.Load(settings);
    m_paperPlot.Load(settings);
    m_selection.Load(settings);
    m_system.Load(settings);
    m_user.Load(settings);
    m_enterpoint.Load(settings);
    m_matrixToolbar.Load(settings);
    m_hatch.Load(settings);
    m_packAndGo.Load(settings);
    m_tablet.Load(settings);
    m_dwgStandards.Load(settings);
    m_designResources.Load(settings);
}

void CTqPreferencesImpl::Save(CTqSettingsImpl* settings) const
{
    m_display.Save(settings);
    m_drafting.Save(settings);
    m_openSave.Save(settings);
    m_output.Save(settings);
    m_modelPlot.Save(settings);
    m_paperPlot.Save(settings);
    m_selection.Save(settings);
    m_system.Save(settings);
    m_user.Save(settings);
    m_enterpoint.Save(settings);
    m_matrixToolbar.Save(settings);
    m_hatch.Save(settings);
    m_packAndGo.Save(settings);
    m_tablet.Save(settings);
    m_dwgStandards.Save(settings);
    m_designResources.Save(settings);
}
