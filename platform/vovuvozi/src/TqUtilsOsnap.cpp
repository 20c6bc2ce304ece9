#include <Tq/CTqUtils.h>

#include <OdGe/OdGeTol.h>

short CTqUtils::ConvertToOSMODE(int mode)
{
    // Modes count the OSMODE bits from the lowest: 1 endpoint = 1 ... 15 suppress = 16384.
    if (mode < 1 || mode > 15)
        return 0;
    return static_cast<short>(1 << (mode - 1));
}

void CTqUtils::GetViewportTolerance(double pixelSize, OdGeTol& tolerance)
{
    const double equal = pixelSize / 1000.0;
    if (equal > tolerance.equalPoint())
        tolerance.setEqualPoint(equal);
}
