#pragma once
// Test hooks of the export stand-in (namespace standin::exportlib). Program code
// never includes this header; standin::resetAll() restores the defaults.

class CTqPreviewDialog;

namespace standin::exportlib
{

// What CTqPlotSettingsBase::defaultStorageType() answers (4 by default).
int& defaultStorageType();

// The dialog last handed to CTqPlPreviewEngine::SetPreviewDialog.
CTqPreviewDialog* previewDialog();

// True between CTqPlotMain::init() and uninit().
bool isPlotting();

// What CTqPlotSettingsBase_isCopyPlotSettingsEnabled() answers (true by default).
bool& copyPlotSettingsEnabled();

} // namespace standin::exportlib
