// Images of add-on applications kept in image libraries: the interface hands its texts
// unchanged to the interface object's image-library object.

#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/TqResultCodes.h>
#include <TqImages/CTqImages.h>

namespace
{
} // namespace

unsigned short CTqAPIImpl::ksx_getimagetypeW(const wchar_t* library, const wchar_t* image)
{
    ResetZVERRNO();
    CTqImages* images = GetTQImages();
    return images == nullptr ? 0 : images->ZVLB_GetImageType(library, image);
}

unsigned short CTqAPIImpl::ksx_getimagetypeA(const char* library, const char* image)
{
    ResetZVERRNO();
    return ksx_getimagetypeW(Conv(library).wide_str(), Conv(image).wide_str());
}

int CTqAPIImpl::ksx_addimage2libW(const wchar_t* library, const wchar_t* image, const wchar_t* file,
                                  unsigned short type)
{
    ResetZVERRNO();
    CTqImages* images = GetTQImages();
    return images != nullptr && images->ZVLB_AddImageLib(library, image, file, type) == tqres::kOk
               ? tqres::kOk
               : tqres::kFailed;
}

int CTqAPIImpl::ksx_addimage2libA(const char* library, const char* image, const char* file,
                                  unsigned short type)
{
    ResetZVERRNO();
    return ksx_addimage2libW(Conv(library).wide_str(), Conv(image).wide_str(), Conv(file).wide_str(),
                             type);
}

int CTqAPIImpl::ksx_delimagefromlibW(const wchar_t* library, const wchar_t* image)
{
    ResetZVERRNO();
    CTqImages* images = GetTQImages();
    return images != nullptr && images->ZVLB_DelImageLib(library, image) == tqres::kOk ? tqres::kOk
                                                                                         : tqres::kFailed;
}

int CTqAPIImpl::ksx_delimagefromlibA(const char* library, const char* image)
{
    ResetZVERRNO();
    return ksx_delimagefromlibW(Conv(library).wide_str(), Conv(image).wide_str());
}
