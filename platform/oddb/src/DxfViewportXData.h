#pragma once
// Viewports of R12 and R13 files keep their view in the application data "ACAD"
// under "MVIEW", not in groups of their own. The DXF reader calls this once the
// layers are read, so that the view and the layers frozen in it are found where
// later releases keep them; a file that gives the groups keeps them as given.

#include <OdDb/OdDbDxfItems.h>
#include <OdDb/OdDbObjectId.h>

#include <cstddef>

class OdDbDatabase;

void dxfViewportViewFromXData(OdDbDatabase* pDb, const OdDbObjectId& viewportId);

// Where the window descriptor starts in a viewport's application data: the index of
// its version (1070), after "1001 ACAD", "1000 MVIEW", "1002 {"; npos when none. Then
// come the view target and direction (1010), and the twist, height, centre x and y,
// lens length, front and back clip (1040), in that order.
size_t dxfMviewStart(const OdDbDxfItems& xdata);
