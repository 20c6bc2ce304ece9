#pragma once
// A recorded change of an existing object: its class and handle and one property
// record per property that changed. Implemented by the program's
// CTqObjectModifiedImpl.

#include <Tq/CTqPropertyChanged.h>

class VOVUVOZI_EXPORT CTqObjectModified : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqObjectModified);

    // Virtual slots after those of CTqActionRecord, in this order.
    virtual OdRxClass* GetClass() const = 0;
    virtual const CTqPropertyChangedList& GetProperties() const = 0;
    virtual OdDbHandle GetHandle() const = 0;
};

using CTqObjectModifiedPtr = OdSmartPtr<CTqObjectModified>;
