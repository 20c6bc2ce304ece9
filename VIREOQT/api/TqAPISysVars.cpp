#include "documents/TqAPIImpl.h"

int CTqAPIImpl::ksx_getvarW(const wchar_t*, ksx_resbufW*)
{
    return -5001;
}

int CTqAPIImpl::ksx_setvarW(const wchar_t*, const ksx_resbufW*)
{
    return -5001;
}
