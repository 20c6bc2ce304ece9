#include "cadlib/TqDDExtensionImpl.h"

#include "cadlib/TqDbExtensionImpl.h"
#include "cadlib/TqDbRootExtensionImpl.h"
#include "cadlib/TqGeExtensionImpl.h"
#include "cadlib/TqRootExtensionImpl.h"

CTqDbExtensionImpl* CTqDDExtensionImpl::s_pDbExtension = nullptr;
CTqGeExtensionImpl* CTqDDExtensionImpl::s_pGeExtension = nullptr;
CTqDbRootExtensionImpl* CTqDDExtensionImpl::s_pDbRootExtension = nullptr;
CTqRootExtensionImpl* CTqDDExtensionImpl::s_pRootExtension = nullptr;

void CTqDDExtensionImpl::OnDWGDirectInitialized()
{
    // A second start replaces the hooks of the first.
    OnDWGDirectUninitialized();
    s_pDbExtension = new CTqDbExtensionImpl;
    SetTqDbExtension(s_pDbExtension);
    s_pGeExtension = new CTqGeExtensionImpl;
    SetTqGeExtension(s_pGeExtension);
    s_pDbRootExtension = new CTqDbRootExtensionImpl;
    SetTqDbRootExtension(s_pDbRootExtension);
    s_pRootExtension = new CTqRootExtensionImpl;
    SetTqRootExtension(s_pRootExtension);
}

void CTqDDExtensionImpl::OnDWGDirectUninitialized()
{
    if (s_pDbExtension)
        SetTqDbExtension(nullptr);
    delete s_pDbExtension;
    s_pDbExtension = nullptr;
    if (s_pGeExtension)
        SetTqGeExtension(nullptr);
    delete s_pGeExtension;
    s_pGeExtension = nullptr;
    if (s_pDbRootExtension)
        SetTqDbRootExtension(nullptr);
    delete s_pDbRootExtension;
    s_pDbRootExtension = nullptr;
    if (s_pRootExtension)
        SetTqRootExtension(nullptr);
    delete s_pRootExtension;
    s_pRootExtension = nullptr;
}
