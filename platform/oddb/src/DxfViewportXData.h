#pragma once
// Viewports of R12 and R13 files keep their view in the application data "ACAD"
// under "MVIEW", not in groups of their own. The DXF reader calls this once the
// layers are read, so that the view and the layers frozen in it are found where
// later releases keep them; a file that gives the groups keeps them as given.

#include <OdDb/OdDbObjectId.h>

class OdDbDatabase;

void dxfViewportViewFromXData(OdDbDatabase* pDb, const OdDbObjectId& viewportId);
