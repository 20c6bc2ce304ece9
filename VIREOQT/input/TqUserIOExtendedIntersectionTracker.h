#pragma once
// The tracker of an intersection snap's prompts: it wraps the prompt's tracker and
// also finds where two curves would meet if they were extended, from the curve
// picked first and the one picked second. Made on the stack by the point modifier
// for one intersection snap.

#include <TqRenderBase/CTqOsnapPoint.h>

#include <Tq/CTqTracker.h>

#include <OdDb/OdDbFullSubentPath.h>
#include <OdDb/OdDbObject.h>
#include <OdGe/OdGePoint3d.h>

class CTqInputPointManagerImpl;
class CTqSelectionSetImpl;
class CTqView;

class CTqUserIOExtendedIntersectionTracker : public CTqTracker
{
public:
    CTqUserIOExtendedIntersectionTracker(CTqTracker* wrapped, CTqOsnapPoint::OsnapMode mode);
    ~CTqUserIOExtendedIntersectionTracker() override;

    CTqString GetName() const override
    {
        return CTqString(L"CTqUserIOExtendedIntersectionTracker");
    }
    void Update(CTqTrackerContext* context, CTqHitTestInfo* hit) override;
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;
    void DrawDDTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;

    const OdDbFullSubentPath& GetFirstObject() const { return m_first; }
    void SetSecondStage(bool second) { m_secondStage = second; }
    bool IsIntersectionFound() const { return m_found; }
    OdGePoint3d GetIntersectionPoint() const { return m_intersection; }
    // Takes the curve under the manager's primary point: the first curve in the
    // first stage (or a true intersection there), the second one after it, and
    // then the extended intersection nearest to the primary point on screen.
    void UpdateInternal(CTqInputPointManagerImpl* manager, CTqView* view);

    // The path's last object, opened for reading; nested in block references, a
    // copy placed as the references show it.
    static OdSmartPtr<OdDbObject> GetObject(const OdDbFullSubentPath& path);
    // The only curve of a selection, else an empty path.
    static OdDbFullSubentPath GetEntityFromSSet(const CTqSelectionSetImpl* selection);
    static bool _IsSelectionAvailable(const OdDbObject* object);

private:
    CTqOsnapPoint::OsnapMode m_mode;
    CTqTracker* m_wrapped;
    OdDbFullSubentPath m_first;
    OdDbFullSubentPath m_second;
    OdGePoint3d m_firstPick;
    OdGePoint3d m_secondPick;
    bool m_secondStage = false;
    bool m_found = false;
    OdGePoint3d m_intersection;
};
