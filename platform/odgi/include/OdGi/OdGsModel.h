#pragma once
// Graphics model: the set of cache nodes of the drawables of one drawing shown in
// views. The database library tells it about changed and erased objects; the
// program sets highlight flags on drawables through it.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>

class OdGiDrawable;

class OdGsModel : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGsModel);

public:
    // Slots in this order.
    virtual void onModified(OdGiDrawable* pModified, OdGiDrawable* pParent) = 0;
    virtual void onErased(OdGiDrawable* pErased, OdGiDrawable* pParent) = 0;
    // Forgets every cached extents and drawing.
    virtual void invalidate() = 0;
    // Flag words per drawable (highlight is bit 2); set first, then cleared.
    virtual void setDrawableFlags(OdGiDrawable* pDrawable, OdUInt32 setFlags,
                                  OdUInt32 clearFlags) = 0;
    virtual OdUInt32 drawableFlags(const OdGiDrawable* pDrawable) const = 0;
};

using OdGsModelPtr = OdSmartPtr<OdGsModel>;
