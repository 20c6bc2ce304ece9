#pragma once
// The gradient of a hatch as its DXF groups keep it after the seed points: 450
// gradient on, 460 angle (radians), 461 shift, 462 tint, one
// entry per colour (463, then 63 index colour and/or 421 true colour) and 470 the
// gradient's name. Read by OdDbHatch to fill itself with the gradient.

#include <OdGi/OdGiGradientFill.h>

class OdDbHatch;

namespace oddbgeo
{

// False when the hatch has no gradient (none stored, 450 off, or a name the
// painter does not know). A gradient with one stored colour runs from it to that
// colour darkened (tint below 0.5) or lightened (above) by the tint.
bool hatchGradient(const OdDbHatch& hatch, OdGiGradientFill& fill);

} // namespace oddbgeo
