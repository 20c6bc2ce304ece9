#pragma once
// Layout-manager reactor of the application: the CAD library tells layout activation
// only to reactors of this class through the program's database hook. The documents
// derive their layout listeners from it.

#include <Tq/TqExport.h>

#include <OdDb/OdDbLayoutManagerReactor.h>

class VOVUVOZI_EXPORT CTqLayoutManagerReactor : public OdDbLayoutManagerReactor
{
public:
    ODRX_DECLARE_MEMBERS(CTqLayoutManagerReactor);
};
