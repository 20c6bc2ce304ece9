#include "documents/TqAPIImpl.h"

// No add-on applications are registered here: nothing to pass the codes on to.
int CTqAPIImpl::ksxi_notify(int, const wchar_t*)
{
    return 5100;
}

int CTqAPIImpl::ksxi_notify_short(int, int)
{
    return 5100;
}
