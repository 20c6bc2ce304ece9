#include "GeoHatchGradient.h"

#include <OdDb/OdCmEntityColor.h>
#include <OdDb/OdDbHatch.h>
#include <OdGi/OdColorRef.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace oddbgeo
{

namespace
{
OdUInt32 hatchGradientIndexRgb(OdInt64 index)
{
    const ODCOLORREF value = OdCmEntityColor::lookUpRGB(OdUInt8(std::clamp<OdInt64>(index, 0, 255)));
    return (OdUInt32(ODGETRED(value)) << 16) | (OdUInt32(ODGETGREEN(value)) << 8) |
           OdUInt32(ODGETBLUE(value));
}

// Each channel moved towards black (tint 0) or white (tint 1); 0.5 keeps it.
OdUInt32 hatchGradientTinted(OdUInt32 rgb, double tint)
{
    const double t = std::clamp(tint, 0.0, 1.0);
    OdUInt32 result = 0;
    for (int shift : {16, 8, 0})
    {
        const double channel = double((rgb >> shift) & 0xFF);
        const double moved = t < 0.5 ? channel * (t * 2.0) : channel + (255.0 - channel) * (t - 0.5) * 2.0;
        result |= OdUInt32(std::lround(std::clamp(moved, 0.0, 255.0))) << shift;
    }
    return result;
}
} // namespace

bool hatchGradient(const OdDbHatch& hatch, OdGiGradientFill& fill)
{
    size_t begin = 0;
    size_t end = 0;
    if (!hatch.sectionRange(OdDbHatch::kMarker, begin, end))
        return false;
    const OdDbDxfItems& items = hatch.items();
    size_t i = begin;
    while (i < end && items[i].code() != 450)
        ++i;
    if (i == end || items[i].integer() == 0)
        return false;
    double tint = 0.5;
    OdString name = L"LINEAR";
    std::vector<OdUInt32> colours;
    for (++i; i < end; ++i)
    {
        const OdDbDxfItem& item = items[i];
        switch (item.code())
        {
        case 460:
            fill.angle = item.real();
            break;
        case 461:
            fill.shift = item.real();
            break;
        case 462:
            tint = item.real();
            break;
        case 463:
            colours.push_back(hatchGradientIndexRgb(7));
            break;
        case 63:
            if (!colours.empty())
                colours.back() = hatchGradientIndexRgb(item.integer());
            break;
        case 421:
            if (!colours.empty())
                colours.back() = OdUInt32(item.integer()) & 0x00FFFFFFu;
            break;
        case 470:
            name = item.text();
            break;
        default:
            break;
        }
    }
    if (!OdGiGradientFill::kindFromName(name, fill.kind))
        return false;
    fill.color1 = colours.empty() ? hatchGradientIndexRgb(5) : colours[0];
    fill.color2 = colours.size() >= 2 ? colours[1] : hatchGradientTinted(fill.color1, tint);
    return true;
}

} // namespace oddbgeo
