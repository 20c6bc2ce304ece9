#pragma once
// The render-base library's gate. The application's entry file defines the one
// object, g_RenderBaseImpl; constructing it makes it the answer of
// GetTqRenderBaseGate() until it is destroyed.

#include <TqRenderBase/CTqRenderBaseGate.h>

class CTqRenderBaseGateImpl : public CTqRenderBaseGate
{
public:
    CTqRenderBaseGateImpl();
    ~CTqRenderBaseGateImpl() override;
    CTqRenderBaseGateImpl(const CTqRenderBaseGateImpl&) = delete;
    CTqRenderBaseGateImpl& operator=(const CTqRenderBaseGateImpl&) = delete;

    // Selection sets come with the selection slice of this library; until then no
    // set can be made and the answer is null.
    CTqSelectionSet* CreateSelectionSet(CTqDocument* document, bool bFirstFlag,
                                        bool bSecondFlag) override;
};

// Defined by the application's entry file.
extern CTqRenderBaseGateImpl g_RenderBaseImpl;
