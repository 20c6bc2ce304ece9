#pragma once
// The selection set this library creates: a document's main and working sets derive
// from it, each prompt level and the input-point manager hold one (the pick set),
// and the C-level interface makes its own. The abort-allowed switch tells whether a
// long selection may be broken off by the user.

#include <TqRenderBase/CTqSelectionSetImpl.h>

class CTqSelectionSetImplPrivate : public CTqSelectionSetImpl
{
public:
    // A set without a document selects nothing from a drawing; its content can
    // still be set and read.
    CTqSelectionSetImplPrivate() : CTqSelectionSetImpl(nullptr, false, true) {}
    CTqSelectionSetImplPrivate(CTqDocument* document, bool first, bool second)
        : CTqSelectionSetImpl(document, first, second)
    {
    }

    bool IsAbortAllowed() const { return m_abortAllowed; }
    void SetAbortAllowed(bool allowed) { m_abortAllowed = allowed; }

    // A member or a layer of the drawing changed: members that can no longer be
    // selected (erased, or on a layer now off or frozen) leave the set, reported;
    // the others stay. Ids that are not members (Update) or layers without members
    // (LayerModified) change nothing.
    void Update(const OdDbObjectId& id);
    void LayerModified(const OdDbObjectId& layerId);

private:
    bool m_abortAllowed = false;
};
