#include "api/KSXLibraryReactor.h"

#include "app/KSXMouseReactor.h"
#include "documents/KSXWrapper.h"

#include <OdRoot/OdRxModule.h>

#include <dlfcn.h>
#include <link.h>

void CKSXLibraryReactor::rxAppWillBeUnloaded(OdRxModule* module)
{
    if (module != nullptr)
        RemoveHooksOf(module->sysData());
}

void CKSXLibraryReactor::rxLibraryWillBeUnloaded(void* handle)
{
    RemoveHooksOf(handle);
}

bool CKSXLibraryReactor::IsInside(const void* address, void* handle)
{
    if (address == nullptr || handle == nullptr)
        return false;
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == nullptr)
        return false;
    Dl_info info{};
    link_map* holder = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0)
        return false;
    return holder == library;
}

void CKSXLibraryReactor::RemoveHooksOf(void* handle)
{
    if (handle == nullptr)
        return;
    for (CKSXWrapper* api : CKSXWrapper::GetLiveWrappers())
        api->RemoveAddOnHooks(&CKSXLibraryReactor::IsInside, handle);
    if (IsInside(reinterpret_cast<const void*>(CKSXMouseReactor::GetHook()), handle))
        CKSXMouseReactor::Set(nullptr, 0);
}
