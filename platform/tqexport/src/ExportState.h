#pragma once
// Process-wide state of the export stand-in, shared by its sources.

class CTqPreviewDialog;

namespace tqexport
{

struct State
{
    int storageType = 4;
    bool plotting = false;
    CTqPreviewDialog* previewDialog = nullptr;
};

State& state();

// Name of this library in the call log.
inline constexpr const char* kLogName = "export";

} // namespace tqexport
