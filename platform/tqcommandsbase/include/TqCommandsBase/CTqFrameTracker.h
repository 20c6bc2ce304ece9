#pragma once
// The rubber-band frame of object selection: a two-corner box from a first point to
// the cursor, a window or crossing polygon, or a fence line. The selection prompt
// builds one for each window, polygon or fence step and lists it while it waits.

#include <Tq/CTqTracker.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdArray.h>

class CTqFrameTracker : public CTqTracker
{
public:
    // The shape: a box from the first point to the cursor, a closed polygon through
    // the points and the cursor, or an open line through them.
    enum _FrameMode
    {
        kFrameCorners = 0,
        kFramePolygon = 1,
        kFrameFence = 2
    };
    // The kind drawn: an implied frame is a window when the cursor lies right of the
    // first point and a crossing otherwise.
    enum _ColorMode
    {
        kColorFence = -1,
        kColorImplied = 0,
        kColorWindow = 1,
        kColorCrossing = 2
    };

    // A box from first, its kind following the corner order.
    explicit CTqFrameTracker(const OdGePoint3d& first);
    // Follows the caller's array, which must outlive the tracker; its first element
    // is the first point (the origin while it is empty).
    CTqFrameTracker(_FrameMode frameMode, _ColorMode colorMode, const OdArray<OdGePoint3d>& points);
    ~CTqFrameTracker() override;

    CTqFrameTracker(const CTqFrameTracker&) = delete;
    CTqFrameTracker& operator=(const CTqFrameTracker&) = delete;

    CTqString GetName() const override { return CTqString(L"CTqFrameTracker"); }

    const OdGePoint3d& GetFirstPoint() const { return m_first; }
    const OdArray<OdGePoint3d>& GetPoints() const { return *m_points; }
    _FrameMode GetFrameMode() const { return m_frameMode; }
    _ColorMode GetColorMode() const { return m_colorMode; }

    // The vertices drawn with the cursor at cursor: the four box corners starting at
    // the first point, or the points followed by the cursor.
    OdArray<OdGePoint3d> GetOutline(const OdGePoint3d& cursor) const;
    // False for a fence, whose line is not closed back to its start.
    bool IsOutlineClosed() const { return m_frameMode != kFrameFence; }
    // The kind as drawn with the cursor at cursor: an implied frame resolved to window
    // or crossing, every other kind as given.
    _ColorMode GetEffectiveColorMode(const OdGePoint3d& cursor) const;

    // The outline at the context's current point over the view: a window solid
    // with a blue tint, a crossing dashed with a green tint, a fence an open line.
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;

private:
    OdArray<OdGePoint3d> m_own;
    const OdArray<OdGePoint3d>* m_points;
    OdGePoint3d m_first;
    _FrameMode m_frameMode;
    _ColorMode m_colorMode;
};
