#include "documents/TqAPIImpl.h"

int CTqAPIImpl::ksx_menucmdW(const wchar_t*)
{
    return -5001;
}
