#pragma once
// The entity-snap point of given entities closest to a point, for the C-level
// interface's snap queries; the snap engine of the input-point manager does the work.
// Stateless.

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>

#include <optional>

class CTqOsnapPointImpl;
class CTqView;
class OdGeTol;

class TqCurvePointsHelper
{
public:
    // The snap point of the modes in bits (the interface's snap-mode bits: 1 end, 2 mid,
    // 4 cen, 8 nod, 16 qua, 32 int, 64 ins, 128 per, 256 tan, 512 nea, 1024 apparent
    // intersection) among the entities of paths nearest to point, into found: 0 when
    // one is found, 1 otherwise. lastPoint serves the perpendicular snap; the two
    // optional points, the integer, the real and the flag are kept for the callers.
    static int GetClosestOsnapPoint(CTqView* view, int bits, const OdDbObjectIdArray& paths,
                                    std::optional<CTqOsnapPointImpl>& found, const OdGePoint3d*,
                                    const OdGePoint3d*, const OdGePoint3d& point,
                                    const OdGePoint3d& lastPoint, int, double, const OdGeTol& tolerance,
                                    bool);
};
