// The kernel's own run-time classes that other libraries extend: registered when the
// CAD library starts, so that modules can hang their extensions on them, and taken
// off when it stops.

#include <Tq/CTqPropertyBase.h>

#include <OdRoot/OdInitHooks.h>

namespace
{
void registerKernelClasses()
{
    if (CTqPropertyBase::desc() == nullptr)
        CTqPropertyBase::rxInit();
}

void unregisterKernelClasses()
{
    if (CTqPropertyBase::desc() != nullptr)
        CTqPropertyBase::rxUninit();
}

const bool s_hooksAdded = (odrxAddInitHook(&registerKernelClasses, &unregisterKernelClasses), true);
} // namespace
