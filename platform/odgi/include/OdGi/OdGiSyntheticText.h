#pragma once
// The synthetic text measure shared by every vectorizer of the stand-in: each
// character advances 0.8 x height x width factor; the box runs from the baseline up
// to the height, sheared by the oblique angle, mirrored for backward and upside-down
// text. Results never depend on installed fonts.

#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>

namespace odgi
{

struct SyntheticTextBox
{
    int length = 0;
    double height = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    bool backward = false;
    bool upsideDown = false;
};

constexpr double kCharAdvance = 0.8;

// Text lower than this on the device is drawn as its box, filled.
constexpr double kUnreadableTextPixels = 2.0;

// Corners in order (baseline start, baseline end, top end, top start); false for
// empty text, which draws nothing.
bool syntheticTextCorners(const OdGePoint3d& position, const OdGeVector3d& normal,
                          const OdGeVector3d& direction, const SyntheticTextBox& box,
                          OdGePoint3d corners[4]);

} // namespace odgi
