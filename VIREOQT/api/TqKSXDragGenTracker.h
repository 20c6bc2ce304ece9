#pragma once
// The tracker of an add-on's drag (ksx_draggenW): on every pointer movement it hands
// the point to the add-on's scan function, which answers a transformation, and it
// draws the dragged selection set under that transformation. The drag operation makes
// it on the stack for one point prompt; the document's user input lists it meanwhile.

#include <Tq/CTqTracker.h>

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGi/OdGiDrawableImpl.h>
#include <OdRoot/OdStaticRxObject.h>

class CTqSelectionSet;

class CTqKSXDragGenTracker : public CTqTracker, public OdStaticRxObject<OdGiDrawableImpl<OdGiDrawable>>
{
public:
    using ScanFunction = int (*)(double*, double (*)[4]);

    // The set is not owned; it outlives the tracker.
    CTqKSXDragGenTracker(CTqSelectionSet* set, ScanFunction scan);
    ~CTqKSXDragGenTracker() override;

    CTqString GetName() const override { return CTqString(L"CTqKSXDragGenTracker"); }
    // Runs the scan function at the input-point manager's primary point and keeps the
    // point and matrix it leaves.
    void Update(CTqTrackerContext* context, CTqHitTestInfo* hit) override;
    void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const override {}
    // Draws the set (DRAGMODE 2 or more, the operation not broken off, and only in the
    // views of the space the current layout works in).
    void DrawDDTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;

    OdUInt32 subSetAttributes(OdGiDrawableTraits*) const override { return kDrawableUsesNesting; }
    // The members under the matrix.
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

    void DisableCursor() { m_cursorDisabled = true; }
    int GetScanFunctionResult() const { return m_scanResult; }
    const OdGeMatrix3d& GetMatrix() const { return m_matrix; }
    const OdGePoint3d& GetLastPoint() const { return m_point; }

private:
    CTqSelectionSet* m_set;
    ScanFunction m_scan;
    OdGeMatrix3d m_matrix;
    OdGePoint3d m_point;
    bool m_cursorDisabled = false;
    int m_scanResult = 5000;
};
