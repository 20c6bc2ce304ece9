#pragma once
// Iterator over the ids of a selection set, made by OdSelectionSet::newIterator.

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxObject.h>

class OdSelectionSetIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdSelectionSetIterator);

public:
    virtual bool done() const = 0;
    virtual bool next() = 0;
    virtual OdDbStub* id() const = 0;
};

using OdSelectionSetIteratorPtr = OdSmartPtr<OdSelectionSetIterator>;
