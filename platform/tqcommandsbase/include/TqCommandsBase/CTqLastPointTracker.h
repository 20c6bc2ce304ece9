#pragma once
// Shows the point a user recalled from a document's point history (Up/Down at a point
// prompt) as a small cross, until the prompt ends. The command history owns it and holds
// the recalled point in it; the document lists it with its input-point manager while a
// drawing is attached.

#include <Tq/CTqTracker.h>

#include <OdGe/OdGePoint3d.h>

#include <memory>

class CTqLastPointTracker : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"CTqLastPointTracker"); }
    // A copy of point replaces the held one; null frees it.
    void SetPoint(const OdGePoint3d* point);
    // The held point, null when none.
    const OdGePoint3d* GetPoint() const { return m_point.get(); }
    // A cross of a few pixels over the held point; nothing without one.
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;

private:
    std::unique_ptr<OdGePoint3d> m_point;
};
