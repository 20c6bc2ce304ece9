#pragma once
// Exact box of an elliptic arc, for the extents passes of the graphics system and of
// the render-base library.

#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>

namespace odgi
{
// Widens extents by center + cos t u + sin t v, for t from start over sweep (either
// sign, at most a whole turn), mapped by toWorld: the arc's ends, and where inside the
// sweep a world coordinate turns back.
void addEllipticExtents(OdGeExtents3d& extents, const OdGeMatrix3d& toWorld,
                        const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v,
                        double start, double sweep);
} // namespace odgi
