#pragma once
// Geometry helpers of the kernel for the prompts and the C-level interface. Stateless.

#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdArray.h>

class OdDbViewport;

class VOVUVOZI_EXPORT CTqGeomUtils
{
public:
    // The transform from the coordinates of a path's last object to the drawing: the
    // block transforms of the containing block references (all but the last id),
    // outer first; a paper-space viewport in front places model space on its sheet.
    // Other ids add nothing.
    static OdGeMatrix3d GetTransform(const OdArray<OdDbObjectId>& path);
    // Where a paper-space viewport shows model space on its sheet: the model seen
    // from the view direction about the view target (twisted), its view centre at the
    // viewport's centre and its view height filling the viewport's height.
    static OdGeMatrix3d GetViewportTransform(const OdDbViewport* viewport);
};
