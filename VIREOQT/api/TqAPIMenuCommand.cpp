#include "documents/TqAPIImpl.h"

#include "customization/TqUIImpl.h"

int CTqAPIImpl::ksx_menucmdW(const wchar_t* command)
{
    ResetZVERRNO();
    if (command == nullptr || *command == L'\0')
        return -5001;
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui == nullptr)
        return -5001;
    CTqString reply;
    return ui->Menucmd(CTqString(command), reply) == 5100 ? 5100 : -5001;
}
