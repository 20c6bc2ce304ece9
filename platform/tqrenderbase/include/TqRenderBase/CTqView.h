#pragma once
// One view of a document's display device: the camera over the drawing (position,
// target, up vector, field size, projection), its world, eye and screen transforms
// and the view changes the program asks for (set-view, zoom, pan, zoom to extents
// or to a window). The display device owns its views; callers keep no pointer past
// a layout switch or a detach.

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGsView.h>

#include <QRect>

class CTqDisplayDeviceImpl;

class CTqView
{
public:
    CTqView(CTqDisplayDeviceImpl* device, const OdGsViewPtr& gsView, const OdDbObjectId& blockId,
            bool paperSpace, int viewportNumber);
    ~CTqView();
    CTqView(const CTqView&) = delete;
    CTqView& operator=(const CTqView&) = delete;

    CTqDisplayDeviceImpl* GetDisplayDevice() const { return m_device; }
    // The graphics view behind this view.
    OdGsView* GetGsView() const { return m_gsView.get(); }
    // The block whose entities the view shows (model space or a layout's block).
    OdDbObjectId GetBlockId() const { return m_blockId; }

    // Camera.
    OdGePoint3d GetPosition() const;
    OdGePoint3d GetTarget() const;
    OdGeVector3d GetUpVector() const;
    double GetFieldWidth() const;
    double GetFieldHeight() const;
    bool IsPerspective() const;
    // The field is widened in one direction to the widget's proportions, so the
    // asked area is always whole on screen; a field not above 0 keeps the old one.
    void SetView(const OdGePoint3d& position, const OdGePoint3d& target,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                 bool perspective = false);

    // World to eye coordinates (origin at the target, Z toward the camera); the
    // viewing matrix is the same transform.
    OdGeMatrix3d GetWorldToEyeMatrix() const;
    OdGeMatrix3d GetViewingMatrix() const { return GetWorldToEyeMatrix(); }
    // Eye coordinates to widget pixels (y down).
    OdGeMatrix3d GetEyeToScreenMatrix() const;
    OdGeMatrix3d GetWorldToScreenMatrix() const;
    // The view's screen axes in world coordinates (right and up).
    OdGeVector3d GetScreenXAxis() const;
    OdGeVector3d GetScreenYAxis() const;
    // The pixel rectangle of the view on its widget.
    QRect GetScreenRect() const;
    // World units per pixel along the screen axes; 0 for an empty device.
    double GetPixelSize() const;

    // A widget pixel projected onto the view plane (the plane through the target
    // spanned by the screen axes), in world coordinates.
    OdGePoint3d ScreenToWorld(const OdGePoint2d& screen) const;
    OdGePoint2d WorldToScreen(const OdGePoint3d& world) const;
    // Whether a widget pixel lies inside the view's rectangle.
    bool IsInside(const OdGePoint2d& screen) const;

    // The extents of the shown entities in eye coordinates; false when nothing is
    // shown (the box is then empty).
    bool GetViewExtents(OdGeExtents3d& eyeExtents) const;

    // Zoom and pan move the view of the floating viewport the view works through (its
    // view centre and view height, kept in the drawing) unless that viewport's view is
    // locked; anywhere else they move the camera.
    // Zoom by a factor about the target (above 1 magnifies); factors not above 0
    // are ignored.
    void Zoom(double factor);
    // Moves camera and target by a vector given in eye coordinates.
    void Dolly(const OdGeVector3d& eyeVector);
    // Zoom by a factor keeping the world point under the pixel under it.
    void ZoomAt(const OdGePoint2d& screen, double factor);
    // Shows the whole of the shown entities with a small margin; an empty view
    // keeps its camera. False when nothing is shown.
    bool ZoomExtents();
    // Shows the world rectangle spanned by two corners (in the view plane); a
    // window without area is ignored (false).
    bool ZoomWindow(const OdGePoint3d& corner1, const OdGePoint3d& corner2);
    // Moves camera and target by a vector in world coordinates: the drawing
    // appears to move the other way.
    void Pan(const OdGeVector3d& worldVector);
    // The widget changed size: the field height stays, the width follows the
    // widget's proportions.
    void OnResize();

    // A change of several steps: the display repaints once after ApplyChange.
    void BeginChange();
    void ApplyChange();

    // A layout's view works through a floating viewport of the layout while CVPORT
    // names one (above 1): it is then no paper-space view, and its viewport number and
    // entity are that viewport's.
    bool IsPaperSpaceView() const { return m_paperSpace && FloatingViewport() == 0; }
    // Whether the view may be panned (every view of this library may).
    bool IsPanAllowed() const { return true; }
    // The viewport number shown in CVPORT (2 for the model view, 1 for paper space, the
    // floating viewport's number inside one).
    int GetViewportNumber() const;
    // The viewport entity of the floating viewport the view works through; null
    // otherwise.
    OdDbObjectId GetViewportObjectId() const;
    // Paper-space coordinates of an eye point (identity: no floating viewports).
    OdGePoint3d EyeToPaperSpace(const OdGePoint3d& eye) const;

private:
    // CVPORT when it is above 1 in a layout's view, else 0.
    int FloatingViewport() const;

    CTqDisplayDeviceImpl* m_device;
    OdGsViewPtr m_gsView;
    OdDbObjectId m_blockId;
    bool m_paperSpace;
    int m_viewportNumber;
    int m_changeDepth = 0;
};
