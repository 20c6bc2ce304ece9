#include <OdDb/OdColorAdjuster.h>

#include <algorithm>

namespace
{
constexpr double kNeutralContrast = 50.0;

OdUInt8 toByte(double value)
{
    return OdUInt8(std::clamp(int(value), 0, 255));
}
} // namespace

OdColorAdjuster::OdColorAdjuster(bool monochrome, double contrast, double fade,
                                 ODCOLORREF background)
    : m_monochrome(monochrome), m_contrast(contrast), m_fade(fade), m_background(background)
{
}

bool OdColorAdjuster::isNeedToCompute() const
{
    return m_monochrome || m_contrast != kNeutralContrast || m_fade != 0.0;
}

void OdColorAdjuster::computeShadedColorRGB(OdUInt8& red, OdUInt8& green, OdUInt8& blue) const
{
    double c[3] = {double(red), double(green), double(blue)};
    if (m_monochrome)
    {
        const double grey = double(toByte(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]));
        c[0] = c[1] = c[2] = grey;
    }
    const double bg[3] = {double(ODGETRED(m_background)), double(ODGETGREEN(m_background)),
                          double(ODGETBLUE(m_background))};
    for (int i = 0; i < 3; ++i)
    {
        double v = 128.0 + (c[i] - 128.0) * (m_contrast / kNeutralContrast);
        v = double(toByte(v));
        v += (bg[i] - v) * (m_fade / 100.0);
        c[i] = v;
    }
    red = toByte(c[0]);
    green = toByte(c[1]);
    blue = toByte(c[2]);
}
