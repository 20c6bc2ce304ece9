#pragma once
// The tracker of a prompt's wait that draws a rubber line from a base point to the
// cursor (dashed when asked) and hands the cursor point to the command's input
// tracker. Built and deleted by the point, distance and angle requests.

#include <TqCommandsBase/CTqUserIOTracker.h>

#include <OdGe/OdGePoint3d.h>

class CTqUserIOLineTracker : public CTqUserIOTracker
{
public:
    CTqUserIOLineTracker(CTqEdInputTracker* userTracker, const OdGePoint3d& basePoint, bool dashed,
                         bool lineFlag)
        : CTqUserIOTracker(userTracker), m_basePoint(basePoint), m_dashed(dashed),
          m_lineFlag(lineFlag)
    {
    }

    CTqString GetName() const override { return CTqString(L"CTqUserIOLineTracker"); }
    const OdGePoint3d& GetBasePoint() const { return m_basePoint; }
    bool IsDashed() const { return m_dashed; }
    bool GetLineFlag() const { return m_lineFlag; }
    // The rubber line from the base point to the context's current point.
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;

private:
    OdGePoint3d m_basePoint;
    bool m_dashed;
    bool m_lineFlag;
};
