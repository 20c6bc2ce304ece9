/*
 * Keeps one process-wide State for the export sources and hands out its parts. The storage type
 * and the copy switch come back as references into that state, so assigning to them changes what
 * the library answers next.
 */
#include "ExportState.h"

#include <TqExport/StandInHooks.h>

#include <StandIn/Reset.h>

namespace tqexport
{

State& state()
{
    return standin::resettableState<State>();
}

} // namespace tqexport

namespace standin::exportlib
{

int& defaultStorageType()
{
    return tqexport::state().storageType;
}

CTqPreviewDialog* previewDialog()
{
    return tqexport::state().previewDialog;
}

bool isPlotting()
{
    return tqexport::state().plotting;
}

bool& copyPlotSettingsEnabled()
{
    return tqexport::state().copyPlotSettings;
}

} // namespace standin::exportlib
