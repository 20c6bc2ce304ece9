#pragma once
// Iterator over an OdRxDictionary: the entries as they were when the iterator was
// made, in insertion order or sorted by key.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxIterator.h>
#include <OdRoot/OdString.h>

class OdRxDictionaryIterator : public OdRxIterator
{
    ODRX_DECLARE_MEMBERS(OdRxDictionaryIterator);

public:
    virtual OdString getKey() const = 0;
    virtual OdUInt32 id() const = 0;
};

using OdRxDictionaryIteratorPtr = OdSmartPtr<OdRxDictionaryIterator>;
