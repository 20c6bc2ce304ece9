/*
 * Keeps one process-wide pointer to an extension and supplies the extension's default behaviour:
 * the veto queries answer false and the exception callbacks do nothing.
 */
#include <OdRoot/TqRootExtension.h>

#include <StandIn/Reset.h>

namespace
{
// Not owned: replacing or resetting it deletes nothing, so whoever sets it must keep the object
// alive. Null until set.
CTqRootExtension* s_extension = nullptr;

const bool s_rootExtensionResetRegistered = standin::registerReset([] { s_extension = nullptr; });
} // namespace

CTqRootExtension::~CTqRootExtension() = default;

bool CTqRootExtension::IsVeto(const OdEdCommandStackReactorArray&)
{
    return false;
}

bool CTqRootExtension::AllowVeto(const OdEdCommandStackReactorArray&)
{
    return false;
}

void CTqRootExtension::ExceptionCallback(const OdError*, const OdString*, const OdString*) {}

void CTqRootExtension::ExceptionCallback(const OdString*, const OdString*, const OdString*) {}

void SetTqRootExtension(CTqRootExtension* pExtension)
{
    s_extension = pExtension;
}

CTqRootExtension* GetTqRootExtension()
{
    return s_extension;
}
