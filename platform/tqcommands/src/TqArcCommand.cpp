/*
 * Asks for three points, computes the circle through them and appends the part of it that passes
 * through the second point. The first two points are fixed once given; only the end point is asked
 * again while the three lie on a line. Leaving a prompt without a point ends the command before an
 * entity is made.
 */
#include "TqArcCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbArc.h>
#include <OdGe/OdGeContext.h>
#include <OdGe/OdGePoint3d.h>

#include <cmath>

namespace
{
// The circle through three points in the XY plane; false when they lie on a line.
bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                   OdGePoint3d& center, double& radius)
{
    // Four times the signed area of the triangle abc, so it is near 0 when the points are
    // collinear or two coincide; testing it first keeps the divisions below from blowing up. For
    // (1,0), (0,1), (-1,0) it is 4, which gives centre (0,0) and radius 1.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) <= OdGeContext::gTol.equalPoint())
        return false;
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    center = OdGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                         (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z);
    radius = std::hypot(a.x - center.x, a.y - center.y);
    return true;
}
} // namespace

CTqArcCommand::CTqArcCommand() : CTqModuleCommand(L"ARC", 0) {}

void CTqArcCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdGePoint3d start;
    OdGePoint3d middle;
    OdGePoint3d end;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify start point of arc")), nullptr,
                             nullptr, &start)))
        return;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify second point of arc")), nullptr,
                             &start, &middle)))
        return;
    OdGePoint3d center;
    double radius = 0;
    for (;;)
    {
        io->Initget(0, CTqKeywordArray());
        if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify end point of arc")), nullptr,
                                 &middle, &end)))
            return;
        if (circleThrough(start, middle, end, center, radius))
            break;
        io->Write(CTqString(L"\nThe three points lie on a line; specify another end point."));
    }
    // The arc runs counter-clockwise; a clockwise pick swaps its ends.
    const double turn =
        (middle.x - start.x) * (end.y - start.y) - (middle.y - start.y) * (end.x - start.x);
    // For start (1,0), middle (0,1) and end (-1,0) turn is 2 and the angles run from 0 to pi;
    // picked in reverse, turn is -2 and the swap yields the same arc.
    const OdGePoint3d& from = turn > 0 ? start : end;
    const OdGePoint3d& to = turn > 0 ? end : start;
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setStartAngle(std::atan2(from.y - center.y, from.x - center.x));
    arc->setEndAngle(std::atan2(to.y - center.y, to.x - center.x));
    AppendEntity(database, arc.get());
}
