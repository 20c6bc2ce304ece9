#include <OdGe/CTqGeExtension.h>

#include <OdRoot/OdError.h>

#include <StandIn/Reset.h>

namespace
{

CTqGeExtension* g_extension = nullptr;

const bool g_resetRegistered = standin::registerReset([] { g_extension = nullptr; });

} // namespace

CTqGeExtension::~CTqGeExtension() = default;

// The elliptical-arc classes and the library's own numerics for them arrive with the
// curve entities; until then nothing can hand an arc to these defaults, and a call
// says so instead of returning a made-up length or point.
double CTqGeExtension::ellipsePerimeter(const OdGeEllipArc3d&)
{
    throw OdError(eNotImplementedYet);
}

bool CTqGeExtension::getClosestPointTo(const OdGeEllipArc3d&, const OdGePoint3d&, OdGePoint3d&,
                                       const OdGeTol&) const
{
    throw OdError(eNotImplementedYet);
}

bool CTqGeExtension::getClosestPointTo(const OdGeEllipArc2d&, const OdGePoint2d&, OdGePoint2d&,
                                       const OdGeTol&) const
{
    throw OdError(eNotImplementedYet);
}

void SetTqGeExtension(CTqGeExtension* extension)
{
    g_extension = extension;
}

CTqGeExtension* GetTqGeExtension()
{
    return g_extension;
}
