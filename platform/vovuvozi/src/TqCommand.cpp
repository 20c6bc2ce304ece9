#include <Tq/CTqCommand.h>
#include <Tq/CTqDocument.h>

#include <string>

CTqString CTqCommand::GetBuiltInGroupName()
{
    return CTqString(L"TQ_BUILTIN");
}

CTqString CTqCommand::GetLISPGroupName(const CTqDocument* document)
{
    CTqString name(L"TQ_LISP_");
    if (document != nullptr)
        name += CTqString(std::to_wstring(document->GetTqNumber()));
    return name;
}
