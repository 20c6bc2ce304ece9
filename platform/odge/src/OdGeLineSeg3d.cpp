/*
 * Builds a segment as a linear entity whose vector runs from start to end, so parameters 0 and 1
 * are its ends.
 */
#include <OdGe/OdGeLineSeg3d.h>

OdGeLineSeg3d::OdGeLineSeg3d()
    : OdGeLinearEnt3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, 0.0, 1.0)
{
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end)
    : OdGeLinearEnt3d(start, end - start, 0.0, 1.0)
{
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& start, const OdGePoint3d& end)
{
    setLine(start, end - start);
    return *this;
}
