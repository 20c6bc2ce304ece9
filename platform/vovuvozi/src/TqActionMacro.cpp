#include <Tq/CTqActionMacro.h>

CTqString CTqActionMacro::GroupName()
{
    return CTqString(L"TQ_ACTION_MACROS");
}
