#include <Tq/CTqViewDrawInfo.h>

void CTqViewDrawInfo::InitializeViewByExtents(const OdGeExtents3d& extents)
{
    if (!extents.isValidExtents())
    {
        m_center = OdGePoint3d();
        m_fieldWidth = m_fieldHeight = 0.0;
        return;
    }
    m_center = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    m_fieldWidth = extents.maxPoint().x - extents.minPoint().x;
    m_fieldHeight = extents.maxPoint().y - extents.minPoint().y;
}

void CTqViewDrawInfo::InitializePalette(const ODCOLORREF* palette, ODCOLORREF background)
{
    m_palette = palette;
    m_background = background;
}

void CTqViewDrawInfo::InitializeOutputSize(unsigned int width, unsigned int height)
{
    m_width = width;
    m_height = height;
}
