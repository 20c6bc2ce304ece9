/*
 * Collects what is needed to draw a view: the centre and size of the visible field, output size,
 * palette, background and options. The field comes either from given extents or from a stored
 * viewport, and each of these two ways overwrites the centre and field size left by the other.
 */
#include <Tq/CTqViewDrawInfo.h>

#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>

void CTqViewDrawInfo::InitializeViewByExtents(const OdGeExtents3d& extents)
{
    // Invalid extents have no usable corners, so the field becomes zero.
    if (!extents.isValidExtents())
    {
        m_center = OdGePoint3d();
        m_fieldWidth = m_fieldHeight = 0.0;
        return;
    }
    // Halfway between the corners: (0,0,0) and (10,4,2) give the centre (5,2,1). The field size
    // uses x and y only, here 10 by 4.
    m_center = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    m_fieldWidth = extents.maxPoint().x - extents.minPoint().x;
    m_fieldHeight = extents.maxPoint().y - extents.minPoint().y;
}

void CTqViewDrawInfo::InitializePalette(const ODCOLORREF* palette, ODCOLORREF background)
{
    // Only the pointer is kept, so the palette must outlive its use through this object.
    m_palette = palette;
    m_background = background;
}

void CTqViewDrawInfo::InitializeOutputSize(unsigned int width, unsigned int height)
{
    m_width = width;
    m_height = height;
}

bool CTqViewDrawInfo::InitializeFromDbViewport(const OdDbObjectId& viewportId, unsigned int width,
                                               unsigned int height, bool keepOptions)
{
    InitializeOutputSize(width, height);
    if (!keepOptions)
        m_options = 0;
    // Cleared before the object is examined, so an ID of another kind returns false with a zero
    // field, though the output size is already set.
    m_center = OdGePoint3d();
    m_fieldWidth = m_fieldHeight = 0.0;
    const OdDbObjectPtr object = viewportId.openObject();
    if (const auto* record = dynamic_cast<const OdDbViewportTableRecord*>(object.get()))
    {
        m_database = record->database();
        const OdGePoint2d centre = record->centerPoint();
        m_center = OdGePoint3d(centre.x, centre.y, 0.0);
        m_fieldWidth = record->width();
        m_fieldHeight = record->height();
        return true;
    }
    if (const auto* viewport = dynamic_cast<const OdDbViewport*>(object.get()))
    {
        m_database = viewport->database();
        const OdGePoint2d centre = viewport->viewCenter();
        m_center = OdGePoint3d(centre.x, centre.y, 0.0);
        m_fieldHeight = viewport->viewHeight();
        // The viewport stores only the view height, so the width follows from its proportions:
        // height 10 in a 200 by 100 viewport gives 20. A viewport without height gets a square
        // field instead of a division by zero.
        m_fieldWidth = viewport->height() > 0.0
                           ? m_fieldHeight * viewport->width() / viewport->height()
                           : m_fieldHeight;
        return true;
    }
    return false;
}
