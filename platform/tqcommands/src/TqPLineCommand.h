#pragma once
// PLINE: one lightweight polyline through the points given until Enter. "Arc" draws
// the following segments as arcs tangent to the segment before (saved as bulges),
// "Line" goes back to straight segments, "Close" closes the polyline with a segment
// of the current kind, "Undo" takes back the last segment and "Width" sets the
// starting and ending width of the next segment. Registered by the command module.

#include "TqModuleCommand.h"

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGeVector2d.h>

#include <vector>

class CTqPLineCommand : public CTqModuleCommand
{
public:
    CTqPLineCommand();
    void execute(OdEdCommandContext* context) override;

    // One vertex with the segment that starts there.
    struct Vertex
    {
        OdGePoint2d point;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };
    // The bulge of the arc from start to end that leaves start along tangent; false
    // when the end lies straight behind start (no such arc).
    static bool TangentArcBulge(const OdGePoint2d& start, const OdGeVector2d& tangent,
                                const OdGePoint2d& end, double& bulge);
    // The direction in which the last segment of vertices ends; the x axis before
    // the first segment.
    static OdGeVector2d EndTangent(const std::vector<Vertex>& vertices);
};
