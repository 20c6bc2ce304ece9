#pragma once
// The tracker of a prompt's wait when the prompt has no base point: it hands the
// cursor point to the command's input tracker, if any, and marks the current
// entity-snap point. Built and deleted by each request of the user input object
// around its waits.

#include <Tq/CTqEdInputTracker.h>
#include <Tq/CTqTracker.h>

#include <OdGe/OdGePoint3d.h>

class CTqInputPointManagerImpl;

class CTqUserIOTracker : public CTqTracker
{
public:
    explicit CTqUserIOTracker(CTqEdInputTracker* userTracker) : m_userTracker(userTracker) {}

    CTqString GetName() const override { return CTqString(L"CTqUserIOTracker"); }
    CTqEdInputTracker* GetUserTracker() const { return m_userTracker; }

    // The marker of the input-point manager's entity-snap point, when there is one,
    // over the object-tracking guides.
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;
    // A snap marker of the given snap mode (its icon) at a world point, size pixels
    // from its centre to its sides.
    static void DrawTrackIcon(CTqTrackerContext* context, const OdGePoint3d& point, int icon,
                              int size);
    // The object-tracking guides: a mark at each point acquired by hovering, and the
    // paths of the current tracking point drawn from the points they track from.
    static void DrawTrackingGuides(CTqTrackerContext* context,
                                   const CTqInputPointManagerImpl& manager);

private:
    CTqEdInputTracker* m_userTracker;
};
