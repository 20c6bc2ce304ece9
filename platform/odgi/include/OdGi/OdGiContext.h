#pragma once
// What a drawing session knows about its source: the database drawn and how to open
// a drawable by its id (nested drawing of referenced objects). The database library
// gives the concrete context for drawings (OdGiContextForDbDatabase).

#include <OdGi/OdGiDrawable.h>
#include <OdRoot/OdRxObject.h>

class OdDbStub;

class OdGiContext : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiContext);

public:
    // Slots in this order.
    // The database drawn (an OdDbDatabase), or null.
    virtual OdRxObject* database() const = 0;
    // The drawable of the id opened for read, or null.
    virtual OdGiDrawablePtr openDrawable(OdDbStub* drawableId) = 0;
};

using OdGiContextPtr = OdSmartPtr<OdGiContext>;
