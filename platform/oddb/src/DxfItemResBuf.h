#pragma once
// Conversion between the library's stored DXF items and result buffers. Used by the
// DXF filer, object extended data and xrecords; only the library's sources include it.

#include <OdDb/OdDbDxfItem.h>
#include <OdRoot/OdResBuf.h>

// A result buffer holding the item's code and value (no value for an item of no kind).
OdResBufPtr resBufFromDxfItem(const OdDbDxfItem& item);

// Adds a buffer for the item at the end of the chain from head to tail (both null when empty).
void appendResBuf(OdResBufPtr& head, OdResBufPtr& tail, const OdDbDxfItem& item);

// The item for the buffer's type code; a code of no known kind gives a text item.
OdDbDxfItem dxfItemFromResBuf(const OdResBuf* pRb);
