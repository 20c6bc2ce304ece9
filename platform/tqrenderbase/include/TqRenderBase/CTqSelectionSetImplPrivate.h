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

private:
    bool m_abortAllowed = false;
};
