#pragma once
// Watches the events of one general-input wait of the C-level interface: typed keys
// go on to the command line, where the answer is typed, unless the caller's flags
// say otherwise (bit 32). The user input makes one on the stack of each wait.

#include <Tq/CTqString.h>
#include <Tq/CTqTracker.h>

class CTqKSXInputTracker : public CTqTracker
{
public:
    explicit CTqKSXInputTracker(int flags) : m_flags(flags) {}

    CTqString GetName() const override { return CTqString(L"CTqKSXInputTracker"); }
    void Update(CTqTrackerContext* context, CTqHitTestInfo* info) override;
    // General input draws nothing over the view.
    void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const override {}

private:
    int m_flags;
};
