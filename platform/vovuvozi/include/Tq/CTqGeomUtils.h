#pragma once
// Geometry helpers of the kernel for the prompts and the C-level interface. Stateless.

#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdArray.h>

class VOVUVOZI_EXPORT CTqGeomUtils
{
public:
    // The transform from the coordinates of a path's last object to the drawing: the
    // block transforms of the containing block references (all but the last id),
    // outer first. Ids that are not block references add nothing.
    static OdGeMatrix3d GetTransform(const OdArray<OdDbObjectId>& path);
};
