/*
 * Keeps a process-wide extension pointer for fonts and text drawing, with base methods that
 * decline each request. False from findTrueTypeFont or drawText, or a null font, tells the caller
 * that nothing was found or drawn, and output arguments stay as passed. GetTqDbRootExtension
 * returns null until SetTqDbRootExtension has stored an object.
 */
#include <OdDb/TqDbRootExtension.h>

#include <StandIn/Reset.h>

namespace
{
CTqDbRootExtension* s_dbRootExtensionExtension = nullptr;

// Initialized for its side effect of registering the reset, which clears the pointer but does not
// delete the object.
const bool s_dbRootExtensionResetRegistered = standin::registerReset([] { s_dbRootExtensionExtension = nullptr; });
} // namespace

CTqDbRootExtension::CTqDbRootExtension() = default;
CTqDbRootExtension::~CTqDbRootExtension() = default;

int CTqDbRootExtension::getTTCFontIndex(const OdString&, const OdTtfDescriptor&)
{
    return 0;
}

bool CTqDbRootExtension::findTrueTypeFont(const OdTtfDescriptor&, OdTtfDescriptor&, OdString&)
{
    return false;
}

bool CTqDbRootExtension::drawText(OdGiCommonDraw*, OdGePoint3d&, const wchar_t*, int,
                                  const OdGiTextStyle*, unsigned int)
{
    return false;
}

bool CTqDbRootExtension::drawText(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&,
                                  const OdGeVector3d&, const wchar_t*, int, bool,
                                  const OdGiTextStyle*, const OdGeVector3d*)
{
    return false;
}

void* CTqDbRootExtension::GetTqTextEngine()
{
    return nullptr;
}

OdFontPtr CTqDbRootExtension::GetFallbackFont(OdTrueTypeFont*, const wchar_t*, int)
{
    return OdFontPtr();
}

OdFontPtr CTqDbRootExtension::GetFallbackFont(OdFont*, OdFont*, const wchar_t*, int, bool)
{
    return OdFontPtr();
}

void SetTqDbRootExtension(CTqDbRootExtension* pExtension)
{
    s_dbRootExtensionExtension = pExtension;
}

CTqDbRootExtension* GetTqDbRootExtension()
{
    return s_dbRootExtensionExtension;
}
