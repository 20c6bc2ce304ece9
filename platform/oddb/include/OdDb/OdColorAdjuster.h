#pragma once
// Adjusts colours of underlay pixels for display: monochrome, contrast and fade
// toward the background. Made per conversion by the program's snapshot code, which
// asks once whether it changes anything, then shades each pixel in place.
//
// The stand-in's rules, in this order: monochrome turns a pixel into its grey
// (0.299 R + 0.587 G + 0.114 B, truncated); contrast c (0-100, neutral 50) scales the
// distance of each channel from 128 by c / 50; fade f (0-100, neutral 0) moves each
// channel the fraction f / 100 of the way to the background's channel. Results are
// truncated toward zero and clamped to 0-255.

#include <OdGi/OdColorRef.h>
#include <OdRoot/OdPlatform.h>

class OdColorAdjuster
{
public:
    OdColorAdjuster(bool monochrome, double contrast, double fade, ODCOLORREF background);

    // False when every pixel would stay as it is.
    bool isNeedToCompute() const;
    void computeShadedColorRGB(OdUInt8& red, OdUInt8& green, OdUInt8& blue) const;

private:
    bool m_monochrome;
    double m_contrast;
    double m_fade;
    ODCOLORREF m_background;
};
