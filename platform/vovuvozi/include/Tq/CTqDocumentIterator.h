#pragma once
// Walks the open documents in creation order. Made by the document manager's
// CreateDocumentIterator; reference counted, held by the caller.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdSmartPtr.h>

class CTqDocument;

class CTqDocumentIterator : public OdRxObject
{
public:
    // True when the position is past the last document.
    virtual bool Done() const = 0;
    virtual void Step() = 0;
    // The document at the position; only while not Done.
    virtual CTqDocument* Document() const = 0;
    // To the first entry holding document, or to the end when none does.
    virtual void Seek(const CTqDocument* document) = 0;
    virtual void Start() = 0;
};

using CTqDocumentIteratorPtr = OdSmartPtr<CTqDocumentIterator>;
