#pragma once
// One view of a graphics device: camera (position, target, up, field, projection),
// the drawables shown with their models, the viewport rectangle on the device in
// normalised coordinates and the client information (viewport object, number).

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGsClientViewInfo.h>
#include <OdRoot/OdRxObject.h>

class OdGiDrawable;
class OdGsDevice;
class OdGsModel;

class OdGsView : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGsView);

public:
    enum Projection
    {
        kParallel = 0,
        kPerspective = 1
    };

    // Slots in this order.
    virtual OdGsDevice* device() const = 0;
    virtual void clientViewInfo(OdGsClientViewInfo& clientViewInfo) const = 0;
    virtual void setView(const OdGePoint3d& position, const OdGePoint3d& target,
                         const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                         Projection projection = kParallel) = 0;
    virtual OdGePoint3d position() const = 0;
    virtual OdGePoint3d target() const = 0;
    virtual OdGeVector3d upVector() const = 0;
    virtual double fieldWidth() const = 0;
    virtual double fieldHeight() const = 0;
    virtual Projection projectionType() const = 0;
    virtual OdGeMatrix3d viewingMatrix() const = 0;
    virtual OdGeMatrix3d projectionMatrix() const = 0;
    virtual OdGeMatrix3d screenMatrix() const = 0;
    virtual OdGeMatrix3d worldToDeviceMatrix() const = 0;
    virtual bool add(OdGiDrawable* pDrawable, OdGsModel* pModel) = 0;
    virtual bool erase(OdGiDrawable* pDrawable) = 0;
    virtual void eraseAll() = 0;
    virtual void zoom(double zoomFactor) = 0;
    virtual void dolly(const OdGeVector3d& dollyVector) = 0;
    virtual void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) = 0;
    virtual void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
    virtual bool isValid() const = 0;
    virtual void invalidate() = 0;
};

using OdGsViewPtr = OdSmartPtr<OdGsView>;
