/*
 * Works out the four corners of the slanted box that represents a text, from its character count
 * and style and not from real glyph shapes.
 */
#include "SyntheticText.h"

#include <OdGe/OdGeMatrix3d.h>

#include <cmath>

bool odgi::syntheticTextCorners(const OdGePoint3d& position, const OdGeVector3d& normal,
                                const OdGeVector3d& direction, const SyntheticTextBox& box,
                                OdGePoint3d corners[4])
{
    if (box.length <= 0)
        return false;
    const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
    OdGeVector3d x = direction - n * direction.dotProduct(n);
    if (x.isZeroLength())
        x = OdGeMatrix3d::planeToWorld(n) * OdGeVector3d::kXAxis;
    x = x.normal();
    const OdGeVector3d y = n.crossProduct(x);
    const double width = kCharAdvance * box.height * box.widthFactor * box.length;
    // The top edge slides along the baseline: height 2 at 45 degrees shifts it by 2.
    const double shear = box.height * std::tan(box.oblique);
    // Mirroring turns about the position, so backward text extends to the other side of it.
    const double sx = box.backward ? -1.0 : 1.0;
    const double sy = box.upsideDown ? -1.0 : 1.0;
    const double local[4][2] = {
        {0.0, 0.0}, {width, 0.0}, {width + shear, box.height}, {shear, box.height}};
    for (int i = 0; i < 4; ++i)
        corners[i] = position + x * (sx * local[i][0]) + y * (sy * local[i][1]);
    return true;
}
