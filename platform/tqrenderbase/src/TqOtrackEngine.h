#pragma once
// The object-tracking engine of the input-point manager: the point on a tracking
// path nearest to a point, where the paths are the horizontal and vertical lines
// through the tracking base points, the extensions of lines and arcs past their ends
// (extension snap) and the lines through the rubber line's start parallel to a line
// of the drawing (parallel snap). Stateless; the manager calls it for the cursor and
// for answered points.

#include <TqRenderBase/CTqInputPointManagerImpl.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>

#include <optional>
#include <vector>

class CTqOtrackEngine
{
public:
    struct Request
    {
        OdGePoint3d at;
        double aperture = 0.0;
        // Tracking lines through the base points (object tracking on).
        bool tracking = false;
        std::vector<OdGePoint3d> basePoints;
        std::vector<int> baseModes;
        // Extension and parallel paths (their OSMODE bits set).
        bool extension = false;
        bool parallel = false;
        // The start of the rubber line, which parallel paths pass through.
        std::optional<OdGePoint3d> rubberStart;
        // The block whose curves count; with curves given, only those count.
        OdDbObjectId blockId;
        const std::vector<OdDbObjectId>* curves = nullptr;
        // Where two paths cross near the point, their crossing (for a cursor; a typed
        // point keeps to its nearest path).
        bool crossings = true;
    };
    struct Result
    {
        OdGePoint3d point;
        std::vector<CTqInputPointManagerImpl::OtrackCurve> curves;
    };

    static std::optional<Result> Find(const Request& request);

    // The line of the block nearest to at within aperture (for parallel acquisition),
    // else the null id.
    static OdDbObjectId LineUnder(const OdDbObjectId& blockId, const OdGePoint3d& at,
                                  double aperture);
};
