#pragma once
// The program's geometry clipper, handed out by the services object
// (CreateGeometryClipper). Its class is registered while the CAD library runs.

#include <Tq/CTqGeometryClipper.h>

class CTqGeometryClipperImpl : public CTqGeometryClipper
{
    // createObject() makes a new clipper for the caller; OdError 254 while the class
    // is not registered.
    ODRX_DECLARE_MEMBERS(CTqGeometryClipperImpl);
};
