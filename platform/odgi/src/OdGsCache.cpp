/*
 * Remembers the extents computed for one drawable, with a flag that separates an unknown box from
 * a known but empty one.
 */
#include <OdGi/OdGsCache.h>

OdGsCache::OdGsCache(OdGsModel* pModel, OdGiDrawable* pDrawable)
    : m_pModel(pModel), m_pDrawable(pDrawable)
{
}

OdGsModel* OdGsCache::model() const
{
    return m_pModel;
}

OdGiDrawable* OdGsCache::drawable() const
{
    return m_pDrawable;
}

void OdGsCache::invalidate()
{
    m_hasExtents = false;
    m_extents = OdGeExtents3d();
    m_pDrawable = nullptr;
}

bool OdGsCache::hasExtents() const
{
    return m_hasExtents;
}

bool OdGsCache::isExtentsNull() const
{
    // Unknown extents do not count as null, although the stored box is invalid then too.
    return m_hasExtents && !m_extents.isValidExtents();
}

bool OdGsCache::extents(OdGeExtents3d& extents) const
{
    if (!m_hasExtents)
        return false;
    extents = m_extents;
    return true;
}

void OdGsCache::setExtents(const OdGeExtents3d& extents)
{
    m_extents = extents;
    m_hasExtents = true;
}
