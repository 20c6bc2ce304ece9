#include "documents/TqAPIImpl.h"

int CTqAPIImpl::ksx_cmdW(const ksx_resbufW*)
{
    return -5001;
}
