#pragma once
// The objects that the last completed delete-like command erased in one drawing, as
// the undelete command reads them. The drawing database owns the implementation and
// hands it out through GetRecentlyErased.

#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>

class VOVUVOZI_EXPORT CTqRecentlyErased
{
public:
    virtual ~CTqRecentlyErased() = default;

    virtual const OdArray<OdDbObjectId>& GetObjects() const = 0;
    // Turns the collection of erasures on or off directly.
    virtual void setEnabled(bool on) = 0;
};
