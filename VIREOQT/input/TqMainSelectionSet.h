#pragma once
// A document's main (pick-first) selection set: the objects selected while no command
// runs, highlighted and shown with grips. The document creates it when its drawing is
// attached and releases it with the drawing; object selection and the main tracker
// fill and empty it.

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

class CTqDocumentImpl;

class CTqMainSelectionSet : public CTqSelectionSetImplPrivate
{
public:
    explicit CTqMainSelectionSet(CTqDocumentImpl* document);
    ~CTqMainSelectionSet() override;

    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }

    // The document's input-point manager follows the end of every selection.
    void OnSelectionEnded(bool flag) override;
    // Taking out the object whose grip is held lets go of the grip.
    void OnObjectRemoved(const OdDbObjectId& id) override;

private:
    CTqDocumentImpl* m_document;
};
