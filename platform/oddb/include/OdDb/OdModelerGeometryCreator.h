#pragma once
// The solid modeller's geometry-creator service: the class that a modeller module
// registers in the system registry under "OdModelerGeometryCreator" while it is
// loaded. The stand-in ships no modeller, so only a test registers one.

#include <OdRoot/OdRxClass.h>

using OdRxClassPtr = OdSmartPtr<OdRxClass>;

// The registered geometry creator's class, null when no modeller module is loaded.
OdRxClassPtr odrxGetModelerGeometryCreatorService();
