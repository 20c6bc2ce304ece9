#pragma once
// A recorded change of a system variable: its name and its new value as one
// result-buffer node. Implemented by the program's CTqSysVarChangedImpl.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqString.h>

class VOVUVOZI_EXPORT CTqSysVarChanged : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqSysVarChanged);

    // Virtual slots after those of CTqActionRecord, in this order.
    virtual CTqString GetSysVarName() const = 0;
    // The record's own node (shared, not a copy); null before a value was set.
    virtual OdSmartPtr<OdResBuf> GetValue() const = 0;
};

using CTqSysVarChangedPtr = OdSmartPtr<CTqSysVarChanged>;
