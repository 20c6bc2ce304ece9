#pragma once
// An object without data that only holds a name in a dictionary: the plot-style
// name "Normal" of a drawing is one. Made with the standard objects of a drawing
// and by the DXF reader; nothing else opens it.

#include <OdDb/OdDbObject.h>

class OdDbPlaceHolder : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbPlaceHolder);

public:
    OdDbPlaceHolder();
};

using OdDbPlaceHolderPtr = OdSmartPtr<OdDbPlaceHolder>;
