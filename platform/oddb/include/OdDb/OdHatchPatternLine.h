#pragma once
// One line family of a hatch pattern: angle, base point, offset between lines and
// the dash lengths (negative for gaps). Checked by the database hook's CheckPattern.

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGeVector2d.h>
#include <OdRoot/OdArray.h>

class OdHatchPatternLine
{
public:
    double m_dLineAngle = 0.0;
    OdGePoint2d m_basePoint;
    OdGeVector2d m_patternOffset;
    OdArray<double, OdMemoryAllocator<double>> m_dashes;
};

using OdHatchPattern = OdArray<OdHatchPatternLine, OdObjectsAllocator<OdHatchPatternLine>>;
