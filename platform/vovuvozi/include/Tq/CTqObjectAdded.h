#pragma once
// A recorded object appended to a drawing: its class and handle, one property record
// per property, and those that differ from a fresh object of the class.
// Implemented by the program's CTqObjectAddedImpl.

#include <Tq/CTqPropertyChanged.h>

class VOVUVOZI_EXPORT CTqObjectAdded : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqObjectAdded);

    // Virtual slots after those of CTqActionRecord, in this order.
    virtual OdRxClass* GetClass() const = 0;
    virtual const CTqPropertyChangedList& GetAllProperties() const = 0;
    virtual const CTqPropertyChangedList& GetPropertiesDiff() const = 0;
    virtual OdDbHandle GetHandle() const = 0;
};

using CTqObjectAddedPtr = OdSmartPtr<CTqObjectAdded>;
