#pragma once
// Rounding of reals to integers as the CAD library does it: halves away from zero.

long OdRoundToLong(double value);
