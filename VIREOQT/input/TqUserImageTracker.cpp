#include <Tq/CTqUserImageTracker.h>

#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeVector3d.h>

#include <algorithm>
#include <cmath>

CTqUserImageTracker::CTqUserImageTracker(CTqDocument* document) : m_document(document) {}

CTqString CTqUserImageTracker::GetName() const
{
    return CTqString(QStringLiteral("UserImageTracker"));
}

void CTqUserImageTracker::DocumentToBeDestroyed(CTqDocument* document)
{
    if (document != m_document)
        return;
    m_document = nullptr;
    m_documentHandle = nullptr;
}

void CTqUserImageTracker::SetRectangle(const OdGePoint3d& firstCorner,
                                       const OdGePoint3d& oppositeCorner)
{
    m_firstCorner = firstCorner;
    m_oppositeCorner = oppositeCorner;
}

void CTqUserImageTracker::CalculateImageSize(CTqTrackerContext* ctx)
{
    m_imageWidth = -1;
    m_imageHeight = -1;
    const CTqView* view = ctx ? ctx->GetView() : nullptr;
    if (!view)
        return;

    const OdGeMatrix3d worldToEye = view->GetWorldToEyeMatrix();
    const OdGePoint3d origin = worldToEye * OdGePoint3d::kOrigin;
    const OdGeVector3d u =
        worldToEye * OdGeVector3d(m_oppositeCorner.x - m_firstCorner.x, 0.0, 0.0);
    const OdGeVector3d v =
        worldToEye * OdGeVector3d(0.0, m_oppositeCorner.y - m_firstCorner.y, 0.0);
    const OdGeVector3d normal = u.crossProduct(v);
    // A rectangle seen tilted or turned on screen has no pixel width and height.
    if (!normal.isParallelTo(OdGeVector3d::kZAxis) || !u.isParallelTo(OdGeVector3d::kXAxis) ||
        !v.isParallelTo(OdGeVector3d::kYAxis))
        return;

    // The box of all four corners covers the rectangle whichever way its sides point,
    // so mirrored views need no special start corner.
    OdGeExtents3d box;
    box.addPoint(origin);
    box.addPoint(origin + u);
    box.addPoint(origin + v);
    box.addPoint(origin + u + v);
    const OdGeVector3d extent = box.maxPoint() - box.minPoint();

    const OdGeMatrix3d eyeToScreen = view->GetEyeToScreenMatrix();
    const double width = std::fabs((eyeToScreen * OdGeVector3d(extent.x, 0.0, 0.0)).x);
    const double height = std::fabs((eyeToScreen * OdGeVector3d(0.0, extent.y, 0.0)).y);
    if (!(width >= kMinPixels && height >= kMinPixels))
        return;
    m_imageWidth = int(std::min(width, double(kMaxPixels)));
    m_imageHeight = int(std::min(height, double(kMaxPixels)));
}
