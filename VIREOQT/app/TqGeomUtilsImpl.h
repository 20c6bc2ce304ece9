#pragma once
// The geometry helpers the services object hands out (GetGeomUtils) while the CAD
// library runs: the kernel's helpers as an object, made at the start and destroyed
// at the stop.

#include <Tq/CTqGeomUtils.h>

class CTqGeomUtilsImpl : public CTqGeomUtils
{
};
