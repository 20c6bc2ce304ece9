#pragma once
// Process-wide state of the export stand-in, shared by its sources.

#include <Tq/CTqString.h>

#include <map>

class CTqPreviewDialog;

namespace tqexport
{

struct State
{
    int storageType = 4;
    bool plotting = false;
    CTqPreviewDialog* previewDialog = nullptr;
    std::map<CTqString, CTqString> sheetToPlotSettings;
    bool copyPlotSettings = true;
};

State& state();

// Name of this library in the call log.
inline constexpr const char* kLogName = "export";

} // namespace tqexport
