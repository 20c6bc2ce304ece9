#pragma once
// A recorded command: its global and local name (text result buffers) and the
// records made while it ran. Implemented by the program's CTqUserCommandImpl.

#include <Tq/CTqActionRecord.h>

class VOVUVOZI_EXPORT CTqUserCommand : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqUserCommand);

    // Virtual slots after those of CTqActionRecord, in this order.
    // The stored text node itself (shared, not a copy); null when none was set.
    virtual OdSmartPtr<OdResBuf> GetGlobalName() = 0;
    virtual OdSmartPtr<OdResBuf> GetLocalName() = 0;
    virtual CTqActionRecordList& GetNestedActions() = 0;
    virtual const CTqActionRecordList& GetNestedActions() const = 0;
};

using CTqUserCommandPtr = OdSmartPtr<CTqUserCommand>;
