#include <OdDb/OdCmAcadPalette.h>

#include <array>

namespace
{
using Palette = std::array<ODCOLORREF, 256>;

// Indices 10-249: 24 hues 15 degrees apart, each in five brightness levels, each
// level as the full colour (even index) and the colour halfway to that level's
// white (odd index). Indices 250-255: greys.
Palette makePalette(bool dark)
{
    Palette p{};
    p[0] = dark ? ODRGB(0, 0, 0) : ODRGB(255, 255, 255);
    p[1] = ODRGB(255, 0, 0);
    p[2] = ODRGB(255, 255, 0);
    p[3] = ODRGB(0, 255, 0);
    p[4] = ODRGB(0, 255, 255);
    p[5] = ODRGB(0, 0, 255);
    p[6] = ODRGB(255, 0, 255);
    p[7] = dark ? ODRGB(255, 255, 255) : ODRGB(0, 0, 0);
    p[8] = ODRGB(128, 128, 128);
    p[9] = ODRGB(192, 192, 192);
    const int levels[5] = {255, 165, 127, 76, 38};
    for (int hue = 0; hue < 24; ++hue)
    {
        // Channel fractions of the hue at full saturation: per sextant of the colour
        // wheel one channel is full and one rises (or falls) with the position.
        struct Sextant
        {
            int full;
            int moving;
            bool rising;
        };
        static constexpr Sextant kSextants[6] = {{0, 1, true},  {1, 0, false}, {1, 2, true},
                                                 {2, 1, false}, {2, 0, true},  {0, 2, false}};
        const double h = hue / 4.0; // 0 <= h < 6
        const Sextant& sx = kSextants[int(h)];
        const double t = h - int(h);
        double f[3] = {0.0, 0.0, 0.0};
        f[sx.full] = 1.0;
        f[sx.moving] = sx.rising ? t : 1.0 - t;
        for (int level = 0; level < 5; ++level)
        {
            const int v = levels[level];
            int full[3];
            int pastel[3];
            for (int c = 0; c < 3; ++c)
            {
                full[c] = int(v * f[c]);
                pastel[c] = (v + full[c]) / 2;
            }
            const int index = 10 + hue * 10 + level * 2;
            p[index] = ODRGB(OdUInt8(full[0]), OdUInt8(full[1]), OdUInt8(full[2]));
            p[index + 1] = ODRGB(OdUInt8(pastel[0]), OdUInt8(pastel[1]), OdUInt8(pastel[2]));
        }
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = ODRGB(OdUInt8(greys[i]), OdUInt8(greys[i]), OdUInt8(greys[i]));
    return p;
}

const ODCOLORREF* darkPalette()
{
    static const Palette s_palette = makePalette(true);
    return s_palette.data();
}

const ODCOLORREF* lightPalette()
{
    static const Palette s_palette = makePalette(false);
    return s_palette.data();
}
} // namespace

const ODCOLORREF* odcmAcadPalette(ODCOLORREF backgroundColor)
{
    const bool dark = ODGETRED(backgroundColor) < 128 && ODGETGREEN(backgroundColor) < 128 &&
                      ODGETBLUE(backgroundColor) < 128;
    return dark ? darkPalette() : lightPalette();
}
