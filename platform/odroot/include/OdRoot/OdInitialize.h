#pragma once
// Start and stop of the CAD library. odInitialize keeps the system services,
// registers the root classes, fills the system registry ("ClassDictionary",
// "ODDB_SYSVARDICT") and runs the start hooks of the libraries above (OdInitHooks.h).
// odUninitialize unloads the modules still loaded (last loaded first), runs the
// stop hooks in reverse, unregisters the root classes and empties the registry.

class OdRxSystemServices;

void odInitialize(OdRxSystemServices* pSystemServices);
void odUninitialize();
// The services given to odInitialize; null outside odInitialize..odUninitialize.
OdRxSystemServices* odSystemServices();
