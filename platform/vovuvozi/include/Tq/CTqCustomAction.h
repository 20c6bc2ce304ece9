#pragma once
// An action that a module reported to the recorder: its type number and its data
// items. Implemented by the program's CTqCustomActionImpl.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqCustomActionData.h>

class VOVUVOZI_EXPORT CTqCustomAction : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqCustomAction);

    // Virtual slots after those of CTqActionRecord, in this order.
    virtual int GetType() const = 0;
    virtual int GetRecordCount() const = 0;
    // Raises std::out_of_range for an index outside 0 to count - 1.
    virtual const CTqCustomActionData& GetData(int index) const = 0;
};

using CTqCustomActionPtr = OdSmartPtr<CTqCustomAction>;
