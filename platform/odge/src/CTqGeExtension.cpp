/*
 * Keeps the one process-wide extension pointer and supplies base class answers that forward to the
 * library's default numerics. The pointer starts null and changes only through SetTqGeExtension or
 * the registered reset callback.
 */
#include <OdGe/CTqGeExtension.h>
#include <OdGe/OdGeEllipArc2d.h>
#include <OdGe/OdGeEllipArc3d.h>

#include "GeArcDefaults.h"

#include <StandIn/Reset.h>

namespace
{

CTqGeExtension* g_extension = nullptr;

// Initialising this constant is what registers the callback.
const bool g_resetRegistered = standin::registerReset([] { g_extension = nullptr; });

} // namespace

CTqGeExtension::~CTqGeExtension() = default;

// The base answers are the library's own numerics, so an application override can
// hand a case back to them.
double CTqGeExtension::ellipsePerimeter(const OdGeEllipArc3d& arc)
{
    return odge::defaultEllipseLength(arc);
}

// Ignores the tolerance and always reports success, with closest filled in.
bool CTqGeExtension::getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point,
                                       OdGePoint3d& closest, const OdGeTol&) const
{
    closest = odge::defaultClosestPoint(arc, point);
    return true;
}

bool CTqGeExtension::getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point,
                                       OdGePoint2d& closest, const OdGeTol&) const
{
    closest = odge::defaultClosestPoint(arc, point);
    return true;
}

void SetTqGeExtension(CTqGeExtension* extension)
{
    // Stores the bare pointer and does not delete the previous one; null unregisters.
    g_extension = extension;
}

CTqGeExtension* GetTqGeExtension()
{
    return g_extension;
}
