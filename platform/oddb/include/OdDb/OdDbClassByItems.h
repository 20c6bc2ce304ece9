#pragma once
// Class of an entity whose DXF type name stands for several classes (INSERT: block
// reference or grid of them; POLYLINE: 2D, 3D, polyface or polygon mesh; VERTEX:
// their vertex kinds; DIMENSION: its seven kinds), chosen from its items: the subclass markers, or
// the flags of files without markers. Called by the DXF reader before its look-up by DXF name.

#include <OdDb/OdDbDxfItem.h>
#include <OdRoot/OdRxClass.h>

// Null for names that stand for one class only.
OdRxClass* oddbClassByItems(const OdString& dxfName, const OdDbDxfItems& items);
