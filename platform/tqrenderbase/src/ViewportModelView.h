#pragma once
// How a floating viewport of a layout shows model space: the viewport's view laid
// over its frame on the sheet (as picks through viewports take it), and the zoom and
// pan that move that view.

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>

class OdDbViewport;

class ViewportModelView
{
public:
    explicit ViewportModelView(const OdDbViewport& viewport);

    // False when the viewport has no area or no view height: it shows nothing.
    bool IsValid() const { return m_valid; }
    // Model space to sheet coordinates: the view centre (display coordinates about the
    // view target) at the frame's centre, view height across the frame's height.
    const OdGeMatrix3d& ModelToSheet() const { return m_modelToSheet; }
    // The frame's corners on the sheet.
    const OdGePoint2d& FrameLow() const { return m_frameLow; }
    const OdGePoint2d& FrameHigh() const { return m_frameHigh; }

    // Magnifies the viewport's view by factor (above 1 magnifies) keeping the model
    // point under the sheet point where it is; false when nothing changed.
    static bool ZoomAt(OdDbViewport& viewport, const OdGePoint3d& sheetPoint, double factor);
    // Moves the viewport's view by a sheet vector: the model inside appears to move the
    // other way. False when nothing changed.
    static bool Pan(OdDbViewport& viewport, const OdGeVector3d& sheetVector);

private:
    OdGeMatrix3d m_modelToSheet;
    OdGePoint2d m_frameLow;
    OdGePoint2d m_frameHigh;
    bool m_valid = false;
};
