#include <OdRoot/OdRound.h>

#include <cmath>

long OdRoundToLong(double value)
{
    return std::lround(value);
}
