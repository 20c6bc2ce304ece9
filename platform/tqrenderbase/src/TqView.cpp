#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>
#include <TqRenderBase/TqViewportNumbers.h>

#include "DrawingWalk.h"
#include "ViewportModelView.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>

#include <algorithm>
#include <cmath>

namespace
{
// Zoom to extents leaves this share of the field around the drawing.
constexpr double kExtentsMargin = 1.05;
// Smallest field a zoom may reach, against a drawing vanishing into a point.
constexpr double kMinField = 1.0e-9;

// Changes the view of the floating viewport with the id through change(viewport),
// unless its view is locked or it shows nothing; false when it was not there to change.
template <class Change> bool changeViewportView(const OdDbObjectId& id, Change change)
{
    if (id.isNull())
        return false;
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
        if (viewport.isNull() || viewport->isLocked() || !ViewportModelView(*viewport).IsValid())
            return false;
    }
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject(OdDb::kForWrite).get());
    if (viewport.isNull())
        return false;
    change(*viewport);
    return true;
}
} // namespace

CTqView::CTqView(CTqDisplayDeviceImpl* device, const OdGsViewPtr& gsView,
                 const OdDbObjectId& blockId, bool paperSpace, int viewportNumber)
    : m_device(device), m_gsView(gsView), m_blockId(blockId), m_paperSpace(paperSpace),
      m_viewportNumber(viewportNumber)
{
}

CTqView::~CTqView() = default;

int CTqView::FloatingViewport() const
{
    if (!m_paperSpace || m_device == nullptr)
        return 0;
    const OdDbDatabase* database = m_device->GetDatabase();
    if (database == nullptr || database->getTILEMODE())
        return 0;
    const int number = database->getCVPORT();
    return number > 1 ? number : 0;
}

int CTqView::GetViewportNumber() const
{
    const int floating = FloatingViewport();
    return floating != 0 ? floating : m_viewportNumber;
}

OdDbObjectId CTqView::GetViewportObjectId() const
{
    const int floating = FloatingViewport();
    if (floating == 0)
        return OdDbObjectId();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject().get());
    if (block.isNull())
        return OdDbObjectId();
    OdDbObjectId found;
    TqForEachNumberedViewport(*block, [&](OdDbViewport&, const OdDbObjectId& id, int number) {
        if (number != floating)
            return false;
        found = id;
        return true;
    });
    return found;
}

OdGePoint3d CTqView::GetPosition() const
{
    return m_gsView->position();
}

OdGePoint3d CTqView::GetTarget() const
{
    return m_gsView->target();
}

OdGeVector3d CTqView::GetUpVector() const
{
    return m_gsView->upVector();
}

double CTqView::GetFieldWidth() const
{
    return m_gsView->fieldWidth();
}

double CTqView::GetFieldHeight() const
{
    return m_gsView->fieldHeight();
}

bool CTqView::IsPerspective() const
{
    return m_gsView->projectionType() == OdGsView::kPerspective;
}

void CTqView::SetView(const OdGePoint3d& position, const OdGePoint3d& target,
                      const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                      bool perspective)
{
    if (!(fieldWidth > 0.0) || !(fieldHeight > 0.0) || !std::isfinite(fieldWidth) ||
        !std::isfinite(fieldHeight))
    {
        fieldWidth = GetFieldWidth();
        fieldHeight = GetFieldHeight();
    }
    const QRect rect = GetScreenRect();
    if (rect.width() > 0 && rect.height() > 0)
    {
        const double aspect = double(rect.width()) / double(rect.height());
        if (fieldWidth / fieldHeight < aspect)
            fieldWidth = fieldHeight * aspect;
        else
            fieldHeight = fieldWidth / aspect;
    }
    m_gsView->setView(position, target, upVector, fieldWidth, fieldHeight,
                      perspective ? OdGsView::kPerspective : OdGsView::kParallel);
    if (m_changeDepth == 0)
        m_device->Update();
}

void CTqView::OnResize()
{
    const QRect rect = GetScreenRect();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const double height = GetFieldHeight();
    m_gsView->setView(GetPosition(), GetTarget(), GetUpVector(),
                      height * double(rect.width()) / double(rect.height()), height,
                      m_gsView->projectionType());
}

OdGeMatrix3d CTqView::GetWorldToEyeMatrix() const
{
    return m_gsView->viewingMatrix();
}

OdGeMatrix3d CTqView::GetEyeToScreenMatrix() const
{
    return m_gsView->screenMatrix() * m_gsView->projectionMatrix();
}

OdGeMatrix3d CTqView::GetWorldToScreenMatrix() const
{
    return m_gsView->worldToDeviceMatrix();
}

OdGeVector3d CTqView::GetScreenXAxis() const
{
    return (GetWorldToEyeMatrix().inverse() * OdGeVector3d::kXAxis).normal();
}

OdGeVector3d CTqView::GetScreenYAxis() const
{
    return (GetWorldToEyeMatrix().inverse() * OdGeVector3d::kYAxis).normal();
}

QRect CTqView::GetScreenRect() const
{
    return QRect(0, 0, m_device->Width(), m_device->Height());
}

double CTqView::GetPixelSize() const
{
    const int height = m_device->Height();
    return height > 0 ? GetFieldHeight() / double(height) : 0.0;
}

OdGePoint3d CTqView::ScreenToWorld(const OdGePoint2d& screen) const
{
    OdGeMatrix3d screenToWorld;
    if (!GetWorldToScreenMatrix().inverse(screenToWorld, 1e-300))
        return GetTarget();
    return screenToWorld * OdGePoint3d(screen.x, screen.y, 0.0);
}

OdGePoint2d CTqView::WorldToScreen(const OdGePoint3d& world) const
{
    const OdGePoint3d p = GetWorldToScreenMatrix() * world;
    return OdGePoint2d(p.x, p.y);
}

bool CTqView::IsInside(const OdGePoint2d& screen) const
{
    const QRect rect = GetScreenRect();
    return screen.x >= rect.left() && screen.x < rect.left() + rect.width() &&
           screen.y >= rect.top() && screen.y < rect.top() + rect.height();
}

bool CTqView::GetViewExtents(OdGeExtents3d& eyeExtents) const
{
    eyeExtents = OdGeExtents3d();
    const OdGeExtents3d world = m_device != nullptr ? m_device->BlockWorldExtents(m_blockId)
                                                    : tqrenderbase::BlockExtents(m_blockId);
    if (!world.isValidExtents())
        return false;
    const OdGeMatrix3d toEye = GetWorldToEyeMatrix();
    const OdGePoint3d& a = world.minPoint();
    const OdGePoint3d& b = world.maxPoint();
    for (int corner = 0; corner < 8; ++corner)
        eyeExtents.addPoint(toEye * OdGePoint3d((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y,
                                                (corner & 4) ? b.z : a.z));
    return true;
}

void CTqView::Zoom(double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    // Working in a floating viewport of a layout, its view inside the frame is zoomed.
    if (factor != 1.0 &&
        changeViewportView(GetViewportObjectId(),
                           [&](OdDbViewport& viewport) {
                               ViewportModelView::ZoomAt(viewport, viewport.centerPoint(), factor);
                           }))
    {
        if (m_changeDepth == 0)
            m_device->Update();
        return;
    }
    const double width = std::max(GetFieldWidth() / factor, kMinField);
    const double height = std::max(GetFieldHeight() / factor, kMinField);
    m_gsView->setView(GetPosition(), GetTarget(), GetUpVector(), width, height,
                      m_gsView->projectionType());
    if (m_changeDepth == 0)
        m_device->Update();
}

void CTqView::Dolly(const OdGeVector3d& eyeVector)
{
    const OdGeVector3d sheetVector = GetWorldToEyeMatrix().inverse() * eyeVector;
    if (sheetVector.isZeroLength() ||
        !changeViewportView(GetViewportObjectId(), [&](OdDbViewport& viewport)
                            { ViewportModelView::Pan(viewport, sheetVector); }))
        m_gsView->dolly(eyeVector);
    if (m_changeDepth == 0)
        m_device->Update();
}

void CTqView::Pan(const OdGeVector3d& worldVector)
{
    Dolly(GetWorldToEyeMatrix() * worldVector);
}

void CTqView::ZoomAt(const OdGePoint2d& screen, double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    const OdGePoint3d sheetPoint = ScreenToWorld(screen);
    if (changeViewportView(GetViewportObjectId(), [&](OdDbViewport& viewport)
                           { ViewportModelView::ZoomAt(viewport, sheetPoint, factor); }))
    {
        if (m_changeDepth == 0)
            m_device->Update();
        return;
    }
    BeginChange();
    const OdGePoint3d before = ScreenToWorld(screen);
    Zoom(factor);
    const OdGePoint3d after = ScreenToWorld(screen);
    Dolly(-(GetWorldToEyeMatrix() * (after - before)));
    ApplyChange();
}

bool CTqView::ZoomExtents()
{
    OdGeExtents3d eye;
    if (!GetViewExtents(eye))
        return false;
    const OdGePoint3d& low = eye.minPoint();
    const OdGePoint3d& high = eye.maxPoint();
    const OdGePoint3d centerEye((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0);
    double width = (high.x - low.x) * kExtentsMargin;
    double height = (high.y - low.y) * kExtentsMargin;
    // A single point or a line along one axis keeps the current size across it.
    if (width <= kMinField && height <= kMinField)
    {
        width = GetFieldWidth();
        height = GetFieldHeight();
    }
    width = std::max(width, kMinField);
    height = std::max(height, kMinField);
    const OdGePoint3d center = GetWorldToEyeMatrix().inverse() * centerEye;
    const OdGeVector3d toCamera = GetPosition() - GetTarget();
    SetView(center + toCamera, center, GetUpVector(), width, height, IsPerspective());
    return true;
}

bool CTqView::ZoomWindow(const OdGePoint3d& corner1, const OdGePoint3d& corner2)
{
    const OdGeMatrix3d toEye = GetWorldToEyeMatrix();
    const OdGePoint3d a = toEye * corner1;
    const OdGePoint3d b = toEye * corner2;
    const double width = std::fabs(b.x - a.x);
    const double height = std::fabs(b.y - a.y);
    if (width <= kMinField || height <= kMinField)
        return false;
    const OdGePoint3d center =
        toEye.inverse() * OdGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
    const OdGeVector3d toCamera = GetPosition() - GetTarget();
    SetView(center + toCamera, center, GetUpVector(), width, height, IsPerspective());
    return true;
}

void CTqView::BeginChange()
{
    ++m_changeDepth;
}

void CTqView::ApplyChange()
{
    if (m_changeDepth > 0 && --m_changeDepth == 0)
        m_device->Update();
}

OdGePoint3d CTqView::EyeToPaperSpace(const OdGePoint3d& eye) const
{
    return eye;
}
