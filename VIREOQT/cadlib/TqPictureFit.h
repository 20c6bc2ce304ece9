#pragma once
// The matrix from view coordinates (relative to the view centre) of a field of
// fieldWidth x fieldHeight to the pixels of a width x height picture: the field is
// widened or heightened to the picture's proportions, its centre is the picture's,
// and y goes up in the view and down in the picture. False, matrix untouched, when
// the widened field is empty (its transform would divide by zero).

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeVector3d.h>

#include <algorithm>

inline bool TqFitFieldToPicture(double fieldWidth, double fieldHeight, unsigned int width,
                                unsigned int height, OdGeMatrix3d& matrix)
{
    const double aspect = double(width) / double(height);
    const double fw = std::max(fieldWidth, fieldHeight * aspect);
    const double fh = fw / aspect;
    if (!(fw > 0.0 && fh > 0.0))
        return false;
    OdGeMatrix3d toUnit;
    toUnit.setToScaling(OdGeScale3d(1.0 / fw, 1.0 / fh, 1.0));
    OdGeMatrix3d toCorner;
    toCorner.setToTranslation(OdGeVector3d(0.5, 0.5, 0.0));
    OdGeMatrix3d toPixels;
    toPixels.setToScaling(OdGeScale3d(double(width), -double(height), 1.0));
    OdGeMatrix3d toTop;
    toTop.setToTranslation(OdGeVector3d(0.0, double(height), 0.0));
    matrix = toTop * toPixels * toCorner * toUnit;
    return true;
}
