#pragma once
// ZOOM: changes the active view's scale: All (limits and extents), Extents, Window,
// In, Out, a scale "nX", or a window started by a point. Transparent. Registered by
// the command module.

#include "TqModuleCommand.h"

class CTqZoomCommand : public CTqModuleCommand
{
public:
    CTqZoomCommand();
    void execute(OdEdCommandContext* context) override;
};
