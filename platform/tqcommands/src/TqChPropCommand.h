#pragma once
// CHPROP: changes the colour, layer, linetype, linetype scale, lineweight or plot style of
// the chosen objects from the command line. The tool bar's property boxes are recorded
// as this command when objects are selected, so a macro replays them. Registered by the
// command module.

#include "TqPropertyChangeCommand.h"

class CTqChPropCommand : public CTqPropertyChangeCommand
{
public:
    CTqChPropCommand();
};
