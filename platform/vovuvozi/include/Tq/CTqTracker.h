#pragma once
// A tracker of a view: it follows the cursor and draws while an input request waits
// or while no request runs (the document's main tracker). The commands create their
// trackers; the input-point manager lists, but never owns, them. Trackers are told
// apart by GetName.

#include <Tq/CTqString.h>

class CTqHitTestInfo;
class CTqInputPointManagerImpl;
class CTqTrackerContext;

class CTqTracker
{
public:
    virtual ~CTqTracker() = default;

    virtual CTqString GetName() const = 0;

    // Joining the views' input and paint (render-base library); each does nothing
    // by default. Update follows every event; DrawTracker and DrawDDTracker draw
    // over the view (the drag-and-drop preview last); DoAction handles an event
    // that no prompt takes (false: not handled); CheckRegenAbort says whether user
    // activity breaks off a regeneration; an eager tracker is updated first.
    virtual void Update(CTqTrackerContext*, CTqHitTestInfo*) {}
    virtual void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const {}
    virtual void DrawDDTracker(CTqTrackerContext*, const CTqHitTestInfo*) const {}
    virtual bool CheckRegenAbort(const CTqInputPointManagerImpl*) const { return false; }
    virtual bool IsEager() const { return false; }
    virtual bool DoAction(const CTqHitTestInfo*) { return false; }
    virtual void OnMainSelectionSetChanged() {}
};
