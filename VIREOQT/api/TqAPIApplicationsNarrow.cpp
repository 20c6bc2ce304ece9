// Narrow forms of the application and LISP-bridge operations: texts and lists go in
// converted to wide form, lists come back converted to narrow form.

#include "api/KsxNarrowForward.h"

namespace
{
// A wide list handed out through *out as a narrow one.
int apiAppsNarrowOut(CTqAPIImpl* api, int status, ksx_resbufW* list, ksx_resbufA** out)
{
    *out = KsxTakeNarrow(api, list);
    return status;
}
} // namespace

int CTqAPIImpl::ksx_registerA(const char* name, const char* text)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_registerW, name, text);
}

int CTqAPIImpl::ksx_register_paramA(const char* name, const char* text, unsigned long param)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_register_paramW, name, text, param);
}

int CTqAPIImpl::ksx_register_funcA(const char* name, int (*function)())
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_register_funcW, name, function);
}

int CTqAPIImpl::ksx_unregisterA(const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_unregisterW, name);
}

int CTqAPIImpl::ksx_loadA(const char* path)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_loadW, path);
}

int CTqAPIImpl::ksx_xloadA(const char* path)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_xloadW, path);
}

int CTqAPIImpl::ksx_xunloadA(const char* path)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_xunloadW, path);
}

int CTqAPIImpl::ksx_drxloadA(const char* path)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_drxloadW, path);
}

int CTqAPIImpl::ksx_drxunloadA(const char* path)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_drxunloadW, path);
}

int CTqAPIImpl::ksx_setfunhelpA(const char* name, const char* helpFile, const char* topic,
                                int command)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setfunhelpW, name, helpFile, topic, command);
}

int CTqAPIImpl::ksx_retlistA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_retlistW, list);
}

int CTqAPIImpl::ksx_retvalA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_retvalW, list);
}

int CTqAPIImpl::ksx_putsymA(const char* name, ksx_resbufA* list)
{
    const KsxNarrowList wide(this, list);
    return ksx_putsymW(Conv(name).wide_str(), const_cast<ksx_resbufW*>(wide.get()));
}

ksx_resbufA* CTqAPIImpl::ksx_getargsA()
{
    return KsxTakeNarrow(this, ksx_getargsW());
}

ksx_resbufA* CTqAPIImpl::ksx_loadedA()
{
    return KsxTakeNarrow(this, ksx_loadedW());
}

int CTqAPIImpl::ksx_loaded_appsA(int flags, ksx_resbufA** out)
{
    if (out == nullptr)
        return ksx_loaded_appsW(flags, nullptr);
    ksx_resbufW* list = nullptr;
    const int status = ksx_loaded_appsW(flags, &list);
    return apiAppsNarrowOut(this, status, list, out);
}

int CTqAPIImpl::ksx_getsymA(const char* name, ksx_resbufA** out)
{
    if (out == nullptr)
        return ksx_getsymW(Conv(name).wide_str(), nullptr);
    ksx_resbufW* list = nullptr;
    const int status = ksx_getsymW(Conv(name).wide_str(), &list);
    return apiAppsNarrowOut(this, status, list, out);
}

int CTqAPIImpl::ksx_invoke_lispA(const char* expression, ksx_resbufA** out)
{
    if (out == nullptr)
        return ksx_invoke_lispW(Conv(expression).wide_str(), static_cast<ksx_resbufW**>(nullptr));
    ksx_resbufW* list = nullptr;
    const int status = ksx_invoke_lispW(Conv(expression).wide_str(), &list);
    return apiAppsNarrowOut(this, status, list, out);
}

int CTqAPIImpl::ksx_invokeA(const ksx_resbufA* args, ksx_resbufA** out)
{
    const KsxNarrowList wide(this, args);
    if (out == nullptr)
        return ksx_invokeW(wide.get(), nullptr);
    ksx_resbufW* list = nullptr;
    const int status = ksx_invokeW(wide.get(), &list);
    return apiAppsNarrowOut(this, status, list, out);
}

int CTqAPIImpl::ksx_retstrA(const char* text)
{
    if (text == nullptr)
        return ksx_retstrW(nullptr);
    return ksx_retstrW(CTqString::from_ansi_str(text).wide_str());
}
