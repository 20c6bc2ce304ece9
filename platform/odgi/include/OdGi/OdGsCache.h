#pragma once
// Graphics cache node of one drawable: made and owned by a graphics model, set on
// the drawable (OdGiDrawable::setGsNode). Keeps the drawable's extents once the
// model has computed them; invalidate() forgets them (the drawable changed or is
// about to be destroyed). Extents may be known to be null: the drawable drew
// nothing that has extents.

#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdRxObject.h>

class OdGiDrawable;
class OdGsModel;

class OdGsCache : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGsCache);

public:
    OdGsCache(OdGsModel* pModel = nullptr, OdGiDrawable* pDrawable = nullptr);

    // Slots in this order.
    virtual OdGsModel* model() const;
    virtual OdGiDrawable* drawable() const;
    // Forgets the extents; the node no longer refers to its drawable.
    virtual void invalidate();
    virtual bool hasExtents() const;
    // True when the extents are known and empty.
    virtual bool isExtentsNull() const;
    // The stored extents; false (extents untouched) when none are stored.
    virtual bool extents(OdGeExtents3d& extents) const;
    // Stores the extents (an invalid box counts as null extents).
    virtual void setExtents(const OdGeExtents3d& extents);

private:
    OdGsModel* m_pModel;
    OdGiDrawable* m_pDrawable;
    OdGeExtents3d m_extents;
    bool m_hasExtents = false;
};

using OdGsCachePtr = OdSmartPtr<OdGsCache>;
