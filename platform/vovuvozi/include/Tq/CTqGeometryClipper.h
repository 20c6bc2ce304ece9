#pragma once
// The kernel's geometry clipper: a run-time class that command libraries get new
// objects of from the services object (CreateGeometryClipper); the program derives
// its implementation and registers both classes when the CAD library starts.

#include <Tq/TqExport.h>

#include <OdRoot/OdRxObject.h>

class VOVUVOZI_EXPORT CTqGeometryClipper : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(CTqGeometryClipper);
};

using CTqGeometryClipperPtr = OdSmartPtr<CTqGeometryClipper>;
