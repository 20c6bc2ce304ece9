#pragma once
// What a tracker draws with: the view it draws over, the painter of the view
// widget (world to widget pixels through the view's world-to-screen matrix), the
// current point and the document's input-point manager. Made by the display device
// for each paint of its trackers.

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>

class CTqInputPointManagerImpl;
class CTqView;
class OdGiDrawable;
class QPainter;

class CTqTrackerContext
{
public:
    CTqTrackerContext(CTqView* view, QPainter* painter, CTqInputPointManagerImpl* manager,
                      const OdGePoint3d& currentPoint);

    CTqView* GetView() const { return m_view; }
    // Null outside a paint (an Update call).
    QPainter* GetPainter() const { return m_painter; }
    CTqInputPointManagerImpl* GetInputPointManager() const { return m_manager; }
    const OdGePoint3d& GetCurrentPoint() const { return m_currentPoint; }
    // World to widget pixels; identity without a view.
    OdGeMatrix3d GetWorldToDeviceMatrix() const;
    // Draws a drawable's world geometry with the painter's pen (its transforms and
    // nested drawables followed); nothing outside a paint. The flag is kept for callers.
    void Draw(const OdGiDrawable* drawable, bool) const;

private:
    CTqView* m_view;
    QPainter* m_painter;
    CTqInputPointManagerImpl* m_manager;
    OdGePoint3d m_currentPoint;
};
