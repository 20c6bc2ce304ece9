#pragma once
// One recorded user action of an action macro: the base of every kind of record.
// Records are reference counted (the program's implementations are OdRxObjectImpl
// over the kind's interface); a record list holds them by smart pointer. The kinds
// are told apart by queryX with the kind's desc().

#include <Tq/TqExport.h>

#include <OdRoot/OdArray.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdSmartPtr.h>

class VOVUVOZI_EXPORT CTqActionRecord : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CTqActionRecord);

    // Virtual slots after those of OdRxObject, in this order.
    // Whether playback sends the record's executable data as command input.
    virtual bool IsExecutable() const = 0;
    // The input chain that replays the record, owned by the caller; null when the
    // record sends nothing.
    virtual OdSmartPtr<OdResBuf> GetExecutableData() const = 0;
};

using CTqActionRecordPtr = OdSmartPtr<CTqActionRecord>;
using CTqActionRecordList = OdArray<OdSmartPtr<CTqActionRecord>>;
