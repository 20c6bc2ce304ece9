#include "api/TqAPIImpl.h"

#include "customization/TqUIImpl.h"

int CTqAPIImpl::ksx_menucmdW(const wchar_t* command)
{
    ksx_resbufW* reply = nullptr;
    const int result = ksx_menucmdreplyW(command, &reply);
    ksx_relrbW(reply);
    return result == 5100 ? 5100 : -5001;
}

int CTqAPIImpl::ksx_menucmdreplyW(const wchar_t* command, ksx_resbufW** reply)
{
    ResetZVERRNO();
    if (reply != nullptr)
        *reply = nullptr;
    if (command == nullptr || *command == L'\0')
        return -5001;
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui == nullptr)
        return -5001;
    CTqString text;
    const int result = ui->Menucmd(CTqString(command), text);
    if (result != 5100 || reply == nullptr)
        return result;
    *reply = ksx_buildlistW(5005, text.wide_str(), 0);
    return *reply != nullptr ? 5100 : -5000;
}
