#include <Tq/CTqAssistant.h>

#include <StandIn/CallLog.h>

CTqAssistant* CTqAssistant::Instance()
{
    static CTqAssistant assistant;
    return &assistant;
}

void CTqAssistant::terminate()
{
    standin::CallLog::add("kernel", "assistant terminate");
}
