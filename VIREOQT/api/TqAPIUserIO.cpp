// Talking to the user for add-ons and the LISP engine: text on the command line and
// the search for support files.

#include "documents/TqAPIImpl.h"

#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>

#include <algorithm>
#include <cwchar>

namespace
{
constexpr int kAPIUserIOOk = 5100;
constexpr int kAPIUserIOFailed = -5001;
constexpr int kErrnoNotFound = 57;
// The caller's buffer holds a path of at most this many characters and a terminator.
constexpr int kMaxPath = 259;
} // namespace

int CTqAPIImpl::ksx_promptW(const wchar_t* text)
{
    ResetZVERRNO();
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqString(text != nullptr ? text : L""), nullptr);
    return kAPIUserIOOk;
}

int CTqAPIImpl::ksx_findfileW(const wchar_t* name, wchar_t* result)
{
    ResetZVERRNO();
    if (result == nullptr)
        return kAPIUserIOFailed;
    CTqSystemServices* services = GetTqSystemServices();
    CTqString found(L"");
    if (services != nullptr && name != nullptr && *name != 0)
    {
        // Add-ons ask for what is on disk now, not for what an earlier search found.
        struct CacheSwitchedOff
        {
            CTqSystemServicesImpl* services;
            ~CacheSwitchedOff()
            {
                if (services != nullptr)
                    services->SetFileNameCacheEnabled(true);
            }
        } switchedOff{dynamic_cast<CTqSystemServicesImpl*>(services)};
        if (switchedOff.services != nullptr)
            switchedOff.services->SetFileNameCacheEnabled(false);
        found = services->FindFile(CTqString(name), false, GetTqDatabase(), 0);
    }
    if (found.empty())
    {
        setERRNO(kErrnoNotFound);
        return kAPIUserIOFailed;
    }
    const int length = std::min(found.length(), kMaxPath);
    std::wmemcpy(result, found.wide_str(), static_cast<std::size_t>(length));
    result[length] = 0;
    return kAPIUserIOOk;
}
