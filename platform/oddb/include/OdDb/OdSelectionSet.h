#pragma once
// Base of selection sets handed between the user-input interface and commands; the
// drawing's own kind is OdDbSelectionSet.

#include <OdDb/OdSelectionSetIterator.h>
#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxObject.h>

class OdSelectionSet : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdSelectionSet);

public:
    virtual OdUInt32 numEntities() const = 0;
    virtual OdSelectionSetIteratorPtr newIterator() const = 0;
    virtual bool isMember(const OdDbStub* id) const = 0;
    virtual void append(OdDbStub* id) = 0;
    virtual void remove(OdDbStub* id) = 0;
};

using OdSelectionSetPtr = OdSmartPtr<OdSelectionSet>;
