#pragma once
// What world and viewport drawing share: the raw geometry, the current attributes,
// the drawing context and whether the drawing should stop early.

#include <OdRoot/OdRxObject.h>

class OdGiContext;
class OdGiGeometry;
class OdGiSubEntityTraits;

enum OdGiRegenType
{
    kOdGiStandardDisplay = 2,
    kOdGiForExtents = 5
};

class OdGiCommonDraw : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiCommonDraw);

public:
    // Slots in this order.
    virtual OdGiGeometry* rawGeometry() const = 0;
    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    virtual OdGiContext* context() const = 0;
    virtual OdGiRegenType regenType() const = 0;
    virtual bool regenAbort() const = 0;
    virtual bool isDragging() const = 0;
};
