#pragma once
// ROPEN (typed RECOVER): opens a drawing file in recovery mode, repairing what the
// read finds damaged, as a new document. A drawing already open is not opened a
// second time (REPLACERECOVER replaces it). Registered by the command module.

#include "TqDrawingOpenCommand.h"

class CTqRecoverOpenCommand : public CTqDrawingOpenCommand
{
public:
    CTqRecoverOpenCommand();
    void execute(OdEdCommandContext* context) override;
};
