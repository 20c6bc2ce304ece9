/*
 * Declares the view's state and answers simple queries inline, leaving the matrix work to the
 * source file. During its update the device reads drawables() and the matrices, paints, and then
 * calls setValid(); a later change to the camera, viewport or list clears that flag again.
 */
#pragma once
// A view of OdGsQtDevice: camera, viewport rectangle (normalised, y up), client
// information and the drawables shown with their graphics models. Made by
// OdGsQtDevice::createView; the device paints it.

#include <OdGi/OdGsView.h>

#include <utility>
#include <vector>

class OdGsQtDevice;

class GsQtView : public OdGsView
{
public:
    GsQtView(OdGsQtDevice* pDevice, const OdGsClientViewInfo& info);

    OdGsDevice* device() const override;
    void clientViewInfo(OdGsClientViewInfo& clientViewInfo) const override;
    void setView(const OdGePoint3d& position, const OdGePoint3d& target,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                 Projection projection = kParallel) override;
    OdGePoint3d position() const override { return m_position; }
    OdGePoint3d target() const override { return m_target; }
    OdGeVector3d upVector() const override { return m_up; }
    double fieldWidth() const override { return m_fieldWidth; }
    double fieldHeight() const override { return m_fieldHeight; }
    Projection projectionType() const override { return m_projection; }
    OdGeMatrix3d viewingMatrix() const override;
    OdGeMatrix3d projectionMatrix() const override;
    OdGeMatrix3d screenMatrix() const override;
    OdGeMatrix3d worldToDeviceMatrix() const override;
    bool add(OdGiDrawable* pDrawable, OdGsModel* pModel) override;
    bool erase(OdGiDrawable* pDrawable) override;
    void eraseAll() override;
    void zoom(double zoomFactor) override;
    void dolly(const OdGeVector3d& dollyVector) override;
    void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override;
    void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    bool isValid() const override { return m_valid; }
    void invalidate() override { m_valid = false; }

    // A reference to the live list: adding or erasing while looping over it would break the loop.
    const std::vector<std::pair<OdGiDrawable*, OdGsModel*>>& drawables() const
    {
        return m_drawables;
    }
    // For the device to call after painting this view.
    void setValid() { m_valid = true; }

private:
    // Plain pointer that the view does not own; screenMatrix() reads the device's size through it,
    // so the device must still exist then.
    OdGsQtDevice* m_pDevice;
    OdGsClientViewInfo m_info;
    OdGePoint3d m_position{0.0, 0.0, 1.0};
    OdGePoint3d m_target;
    OdGeVector3d m_up{0.0, 1.0, 0.0};
    double m_fieldWidth = 1.0;
    double m_fieldHeight = 1.0;
    Projection m_projection = kParallel;
    // Together with the upper right corner at 1, 1 this covers the whole device.
    OdGePoint2d m_lowerLeft{0.0, 0.0};
    OdGePoint2d m_upperRight{1.0, 1.0};
    // Plain pointers, in painting order. The drawable is not null because add() refuses that, but
    // the model may be.
    std::vector<std::pair<OdGiDrawable*, OdGsModel*>> m_drawables;
    bool m_valid = false;
};
