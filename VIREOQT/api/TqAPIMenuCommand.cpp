/*
 * Runs menu commands and looks up customisation groups by name, answering 5100 on success.
 * ksx_menucmdW goes through ksx_menucmdreplyW and releases the reply itself. The other two methods
 * clear the caller's reply pointer before any check, then hand out a one-node string list that the
 * caller must release.
 */
#include "api/TqAPIImpl.h"

#include "customization/TqUIImpl.h"

#include <Tq/CTqUIGroup.h>

#include <memory>

int CTqAPIImpl::ksx_menucmdW(const wchar_t* command)
{
    ksx_resbufW* reply = nullptr;
    const int result = ksx_menucmdreplyW(command, &reply);
    ksx_relrbW(reply);
    // Every other result, such as the -5000 of a reply that could not be built, becomes -5001
    // here.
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
    // A null reply pointer does not stop the command, which has already run; only its text is
    // dropped.
    if (result != 5100 || reply == nullptr)
        return result;
    *reply = ksx_buildlistW(5005, text.wide_str(), 0);
    return *reply != nullptr ? 5100 : -5000;
}

int CTqAPIImpl::ksx_menugroupW(const wchar_t* name, ksx_resbufW** reply)
{
    ResetZVERRNO();
    if (reply != nullptr)
        *reply = nullptr;
    CTqUIImpl* ui = GetTqUIImpl();
    if (name == nullptr || *name == L'\0' || ui == nullptr)
        return -5001;
    const CTqString wanted(name);
    const std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator(true));
    for (; !groups->Done(); groups->Next())
    {
        const CTqUIGroup* group = groups->GetItem();
        if (group == nullptr || !group->GetName().equalNoCase(wanted))
            continue;
        if (reply == nullptr)
            return 5100;
        *reply = ksx_buildlistW(5005, group->GetName().wide_str(), 0);
        return *reply != nullptr ? 5100 : -5000;
    }
    return -5001;
}
