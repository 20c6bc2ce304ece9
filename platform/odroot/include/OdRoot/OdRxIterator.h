#pragma once
// Forward iterator over run-time objects.

#include <OdRoot/OdRxObject.h>

class OdRxIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxIterator);

public:
    virtual bool done() const = 0;
    // Steps on; false when the end is reached.
    virtual bool next() = 0;
    virtual OdRxObjectPtr object() const = 0;
};

using OdRxIteratorPtr = OdSmartPtr<OdRxIterator>;
