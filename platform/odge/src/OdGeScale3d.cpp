/*
 * Holds one scale factor per axis, with ones as identity.
 */
#include <OdGe/OdGeScale3d.h>

const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

OdGeScale3d& OdGeScale3d::set(double x, double y, double z)
{
    sx = x;
    sy = y;
    sz = z;
    return *this;
}
