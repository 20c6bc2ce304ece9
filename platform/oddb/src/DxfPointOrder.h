#pragma once
// Points whose coordinates a file gave apart from each other, in an order older
// writers used (10, 11, 20, 21, 30, 31): the x, y and z of each point are joined into
// one point item at the place of its x, so that the point is read as a point and is
// written back in the order the format gives. Called by the DXF reader.

#include <OdDb/OdDbDxfItem.h>

// Joins every lone x coordinate with the y (code + 10) and z (code + 20) that follow it
// within its subclass section and before the next x of the same code; no value is lost.
// True when anything was joined.
bool dxfJoinSplitPoints(OdDbDxfItems& items);
