#pragma once
// SHAPE: tells which shape-file style and shape number a shape name stands for, or
// with "?" lists the shape names the drawing's shape-file styles offer. Asks the
// program's automation helper (GetJWAPIHelper). Registered by the command module.

#include "TqModuleCommand.h"

class CTqShapeCommand : public CTqModuleCommand
{
public:
    CTqShapeCommand();
    void execute(OdEdCommandContext* context) override;
};
