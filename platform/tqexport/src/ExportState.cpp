#include "ExportState.h"

#include <TqExport/StandInHooks.h>

#include <StandIn/Reset.h>

namespace tqexport
{

State& state()
{
    static State s;
    return s;
}

namespace
{
const bool g_resetRegistered = standin::registerReset([] { state() = State(); });
} // namespace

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
