#pragma once
// One prompt level of a document's user input: the input flags set by Initget, the
// selection state of the level and the execution context that was active when the
// level began. Created and deleted by CTqUserIOImpl's BeginInput / EndInput.

#include <TqRenderBase/CTqInputContext.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdResBuf.h>

class CTqExecutionContext;
class CTqSelectionSet;
class CTqUserIOImpl;

class CTqUserIOContext : public CTqInputContext
{
public:
    // Point input hands answers it cannot use to object selection through this
    // hook; true means the hook took the answer and left the request's code.
    using SelectionHook = bool (*)(const OdResBufPtr& answer, int& code, CTqUserIOImpl* io);

    // Owned and read by object selection; created zeroed with each level.
    struct SelectionBlock
    {
        CTqSelectionSet* selectionSet = nullptr;
        OdGePoint3d point;
        bool first = false;
        bool second = false;
    };

    explicit CTqUserIOContext(CTqDocument* document) : CTqInputContext(document) {}

    void FinalRelease() override { CTqInputContext::FinalRelease(); }

    int m_inputFlags = 0;
    bool m_insideSelect = false;
    bool m_insideEntsel = false;
    bool m_insideNentsel = false;
    bool m_insideDragSequence = false;
    CTqSelectionSet* m_currentSelectionSet = nullptr;
    SelectionHook m_selectionHook = nullptr;
    SelectionBlock* m_selectionBlockPointer = nullptr;
    SelectionBlock m_selectionBlock;
    CTqExecutionContext* m_lastExecutionContext = nullptr;
};
