#pragma once
// Before a drawing is written, the library takes the view the host shows of model
// space into the active viewport record, so the saved drawing opens (here and in
// other programs) where the user left it.

class OdDbDatabase;

void dxfTakeActiveViewFromHost(OdDbDatabase* pDb);
