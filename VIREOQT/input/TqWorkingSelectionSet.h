#pragma once
// A document's working selection set: objects are appended to it one at a time, each
// append one complete selection for the set's reactors. The document creates it after
// the main set when its drawing is attached and releases it with the drawing.

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

class CTqDocumentImpl;

class CTqWorkingSelectionSet : public CTqSelectionSetImplPrivate
{
public:
    explicit CTqWorkingSelectionSet(CTqDocumentImpl* document);
    ~CTqWorkingSelectionSet() override;

    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }

    // Merges the object in; outside an open selection it opens and closes one around
    // it. The flag is not read. Always true.
    bool Append(const OdDbObjectId& id, bool flag) override;

private:
    CTqDocumentImpl* m_document;
};
