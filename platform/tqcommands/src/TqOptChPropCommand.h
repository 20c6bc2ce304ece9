#pragma once
// OPTCHPROP: changes the dimension style, multiline style, table style or text style of
// the chosen objects that have one. The tool bar's style boxes are recorded as this
// command when objects are selected, so a macro replays them. Registered by the command
// module.

#include "TqPropertyChangeCommand.h"

class CTqOptChPropCommand : public CTqPropertyChangeCommand
{
public:
    CTqOptChPropCommand();
};
