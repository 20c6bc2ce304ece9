#pragma once
// Attributes a drawable sets before it draws (subSetAttributes). The sub-entity
// traits (OdGiSubEntityTraits) are the kind the graphics system hands out.

#include <OdRoot/OdRxObject.h>

class OdGiDrawableTraits : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiDrawableTraits);
};
