#pragma once
// Anything the graphics system can draw: database objects, trackers' temporary
// graphics. The graphics system asks it for its attributes (subSetAttributes), then
// lets it draw in world coordinates (subWorldDraw) and, when that answers false,
// per viewport (subViewportDraw). A persistent drawable is a database object with
// an id; the graphics system keeps its cache node (OdGsCache) on the drawable.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>

class OdDbStub;
class OdGiDrawableTraits;
class OdGiWorldDraw;
class OdGiViewportDraw;
class OdGsCache;

class OdGiDrawable : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiDrawable);

public:
    // Bits answered by subSetAttributes.
    enum SetAttributesFlags
    {
        kDrawableNone = 0,
        kDrawableIsAnEntity = 1,
        kDrawableUsesNesting = 2,
        kDrawableIsCompoundObject = 4
    };

    // Slots in this order.
    virtual OdUInt32 subSetAttributes(OdGiDrawableTraits* pTraits) const = 0;
    // True when the drawing is complete; false asks for subViewportDraw as well.
    virtual bool subWorldDraw(OdGiWorldDraw* pWd) const = 0;
    virtual void subViewportDraw(OdGiViewportDraw* pVd) const = 0;
    virtual bool isPersistent() const = 0;
    // The id record of a persistent drawable, else null.
    virtual OdDbStub* id() const = 0;
    virtual void setGsNode(OdGsCache* pGsNode) = 0;
    virtual OdGsCache* gsNode() const = 0;
};

using OdGiDrawablePtr = OdSmartPtr<OdGiDrawable>;
