#include <TqLISP/TqLISPEntry.h>

#include "TqLISPEngine.h"

#include <StandIn/CallLog.h>

CTqLISP* CreateTqLISP()
{
    standin::CallLog::add("lisp", "CreateTqLISP");
    return new CTqLISPEngine;
}

void DeleteTqLISP(CTqLISP* engine)
{
    standin::CallLog::add("lisp", "DeleteTqLISP");
    delete engine;
}
