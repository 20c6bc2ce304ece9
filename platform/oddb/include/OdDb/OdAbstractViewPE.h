#pragma once
// View protocol extension of viewports, viewport table records and view table
// records: the view's target, direction, size and eye system, the extents of what
// it shows and zooming to them. The library registers its own at start (as
// OdDbAbstractViewportData); the program replaces it with its own extensions.
// Views show model space; the eye system has its origin at the target, z towards
// the viewer and the view twist applied.

#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdRxObject.h>

class OdAbstractViewPE : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdAbstractViewPE);

public:
    virtual OdGePoint3d target(const OdRxObject* pViewport) const;
    virtual OdGeVector3d direction(const OdRxObject* pViewport) const;
    virtual OdGeVector3d upVector(const OdRxObject* pViewport) const;
    virtual double viewTwist(const OdRxObject* pViewport) const;
    virtual double fieldWidth(const OdRxObject* pViewport) const;
    virtual double fieldHeight(const OdRxObject* pViewport) const;
    // Views here are parallel projections.
    virtual bool isPerspective(const OdRxObject* pViewport) const;
    // Centre of the view in eye coordinates.
    virtual OdGePoint2d viewCenter(const OdRxObject* pViewport) const;
    virtual OdGeMatrix3d worldToEye(const OdRxObject* pViewport) const;
    virtual OdGeMatrix3d eyeToWorld(const OdRxObject* pViewport) const;
    // Extents of the entities of model space in eye coordinates; false when there
    // are none with extents.
    virtual bool viewExtents(const OdRxObject* pViewport, OdGeExtents3d& extents) const;
    // Centres the view on the extents (pOverrideExtents in eye coordinates, else
    // viewExtents) and sizes it to show them whole, times coef, keeping the view's
    // proportions. Nothing changes when there are no extents; a view of no height
    // keeps its height. The object must be open for write.
    virtual void zoomExtents(OdRxObject* pViewport, const OdGeExtents3d* pOverrideExtents = nullptr,
                             double coef = 1.0) const;
    // The UCS shown with the view: false (and the world axes) unless one is saved.
    virtual bool getUcs(const OdRxObject* pViewport, OdGePoint3d& origin, OdGeVector3d& xAxis,
                        OdGeVector3d& yAxis) const;

protected:
    // Applies a new centre and height (and width) to the object.
    virtual void setViewCenterAndSize(OdRxObject* pViewport, const OdGePoint2d& center,
                                      double height) const;
};

using OdAbstractViewPEPtr = OdSmartPtr<OdAbstractViewPE>;
