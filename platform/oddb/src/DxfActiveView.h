#pragma once
// When a drawing is written, the active viewport record goes out with the view the
// host shows of model space, so the saved drawing opens (here and in other programs)
// where the user left it. The database itself is not changed: saving a copy leaves
// the drawing unmodified.

#include <OdDb/OdDbDxfItem.h>
#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdDbViewportTableRecord.h>

class OdDbDatabase;

// The record's items with the shown view, and its id in viewportId; empty when the
// host shows no view of the drawing.
OdDbDxfItems dxfActiveViewFromHost(OdDbDatabase* pDb, OdDbObjectId& viewportId);

// The same record as an object outside the database, which the view variables read;
// null when the host shows no view of the drawing.
OdDbViewportTableRecordPtr dxfShownActiveViewport(OdDbDatabase* pDb, OdDbObjectId& viewportId);
