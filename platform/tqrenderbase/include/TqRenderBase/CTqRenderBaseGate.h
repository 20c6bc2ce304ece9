#pragma once
// Entry point of the render-base library for services that need a document: the
// application's document asks it for the document's selection sets. The one gate
// object is the application's g_RenderBaseImpl (see CTqRenderBaseGateImpl.h).

class CTqDocument;
class CTqSelectionSet;

class CTqRenderBaseGate
{
public:
    virtual ~CTqRenderBaseGate() = default;

    // A new selection set for document, or null when none can be made. The two
    // flags are handed to the new set.
    virtual CTqSelectionSet* CreateSelectionSet(CTqDocument* document, bool bFirstFlag,
                                                bool bSecondFlag) = 0;
};

// The newest gate object alive in the process, or null.
CTqRenderBaseGate* GetTqRenderBaseGate();
