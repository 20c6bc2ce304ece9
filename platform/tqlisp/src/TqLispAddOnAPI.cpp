#include "TqLispAddOnAPI.h"

#include "TqLispApplications.h"

#include <Tq/CTqDocument.h>
#include <Tq/TqRegistrations.h>

CTqLispAddOnAPI::CTqLispAddOnAPI() : m_thread(std::this_thread::get_id()) {}

CTqLispAddOnAPI& CTqLispAddOnAPI::instance()
{
    static CTqLispAddOnAPI s_api;
    return s_api;
}

CTqLispAddOnAPI::Calling::Calling(CTqAPI* api) : m_previous(instance().m_calling)
{
    if (api != nullptr)
        instance().m_calling = api;
}

CTqLispAddOnAPI::Calling::~Calling()
{
    instance().m_calling = m_previous;
}

CTqAPI* CTqLispAddOnAPI::Target() const
{
    if (m_calling != nullptr)
        return m_calling;
    if (CTqDocument* document = ACTIVE_DOCUMENT())
        if (CTqAPI* api = document->GetTqAPI())
            return api;
    return CTqLispApplications::anyHolderAPI();
}

ksx_resbufA* CTqLispAddOnAPI::ksx_buildlistA(int code, ...)
{
    va_list args;
    va_start(args, code);
    ksx_resbufA* list = ksx_buildlistA(code, args);
    va_end(args);
    return list;
}

ksx_resbufW* CTqLispAddOnAPI::ksx_buildlistW(int code, ...)
{
    va_list args;
    va_start(args, code);
    ksx_resbufW* list = ksx_buildlistW(code, args);
    va_end(args);
    return list;
}

int CTqLispAddOnAPI::ksx_commandA(int type, ...)
{
    va_list args;
    va_start(args, type);
    const int result = ksx_commandA(type, args);
    va_end(args);
    return result;
}

int CTqLispAddOnAPI::ksx_commandW(int type, ...)
{
    va_list args;
    va_start(args, type);
    const int result = ksx_commandW(type, args);
    va_end(args);
    return result;
}

int CTqLispAddOnAPI::ksx_printfA(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ksx_printfA(format, args);
    va_end(args);
    return result;
}

int CTqLispAddOnAPI::ksx_printfW(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ksx_printfW(format, args);
    va_end(args);
    return result;
}
