#pragma once
// A recorded change of one property of an object: name, category, the new value and
// its tag (kept in CTqVariant's byte form), and the object's class and handle.
// Implemented by the program's CTqPropertyChangedImpl.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqString.h>
#include <Tq/CTqVariant.h>

#include <OdRoot/OdDbHandle.h>

class CTqDocument;
class OdRxClass;

class VOVUVOZI_EXPORT CTqPropertyChanged : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqPropertyChanged);

    // Virtual slots after those of CTqActionRecord, in this order.
    virtual CTqString GetName() const = 0;
    virtual CTqString GetCategory() const = 0;
    // The recorded value and tag rebuilt for the document, afresh at each call.
    virtual CTqVariant GetValue(CTqDocument* document) const = 0;
    virtual CTqVariant GetTag(CTqDocument* document) const = 0;
    // Null and 0 for a record made without an object.
    virtual OdRxClass* GetClass() const = 0;
    virtual OdDbHandle GetHandle() const = 0;
};

using CTqPropertyChangedPtr = OdSmartPtr<CTqPropertyChanged>;
using CTqPropertyChangedList = OdArray<OdSmartPtr<CTqPropertyChanged>>;
