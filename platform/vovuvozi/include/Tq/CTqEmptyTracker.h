#pragma once
// A tracker that draws nothing and reacts to nothing, for places that must put a
// tracker into a document's tracker list without any effect on the view. Held by
// value by its user, which also adds it to and removes it from the list. Declared
// here for the command modules and add-ons; the program defines it.

#include <Tq/CTqTracker.h>

class CTqEmptyTracker : public CTqTracker
{
public:
    CTqEmptyTracker() = default;
    // A tracker known by the name of its holder's use.
    explicit CTqEmptyTracker(const CTqString& name) : m_name(name) {}
    ~CTqEmptyTracker() override = default;

    CTqString GetName() const override;
    void Update(CTqTrackerContext*, CTqHitTestInfo*) override {}
    void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const override {}

private:
    CTqString m_name{L"EmptyTracker"};
};
