#include <TqLISP/TqLISPEntry.h>

#include "TqLISPEngine.h"

CTqLISP* CreateTqLISP()
{
    return new CTqLISPEngine;
}

void DeleteTqLISP(CTqLISP* engine)
{
    delete engine;
}
