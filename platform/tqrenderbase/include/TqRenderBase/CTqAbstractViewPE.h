#pragma once
// The program's view protocol extension of graphics views (OdGsView): the CAD
// library's view protocol under the program's run-time class. The services object
// holds one and puts it in place of the library's while the CAD library runs.

#include <OdDb/OdAbstractViewPE.h>

class CTqAbstractViewPE : public OdAbstractViewPE
{
    ODRX_DECLARE_MEMBERS(CTqAbstractViewPE);
};
