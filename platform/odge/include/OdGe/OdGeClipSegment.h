#pragma once
// Clipping of a 2D segment to an axis-aligned box, shared by the painter (lines
// that run past the view) and picking (segments that meet a selection box).

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGeVector2d.h>

// Narrows [t0, t1] to the part of a + t * d that lies inside the box [low, high]
// (Liang-Barsky); false when no part does.
bool odgeClipSegment(const OdGePoint2d& a, const OdGeVector2d& d, const OdGePoint2d& low,
                     const OdGePoint2d& high, double& t0, double& t1);
