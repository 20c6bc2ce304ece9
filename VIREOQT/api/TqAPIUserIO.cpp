#include "documents/TqAPIImpl.h"

int CTqAPIImpl::ksx_promptW(const wchar_t*)
{
    return -5001;
}

int CTqAPIImpl::ksx_findfileW(const wchar_t*, wchar_t*)
{
    return -5001;
}
