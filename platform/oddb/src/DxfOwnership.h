#pragma once
// Ownership steps of the DXF reader that go through the database's own classes:
// owner lists of tables and blocks, block begin and end marks, and the stand-in
// object of an entity class nobody here knows.

#include <OdDb/OdDbObject.h>

// Puts the child into its owner's list (table records, block entities, vertices and
// attributes). False when the child cannot belong there: an entity under anything but
// a block or its own polyline or block reference, a record under another kind of
// table. Other children need no list (extension dictionaries, dictionary entries)
// and count as placed.
bool dxfAttachToOwner(const OdDbObjectId& ownerId, const OdDbObjectId& childId);
void dxfSetBlockBegin(const OdDbObjectId& blockId, const OdDbObjectId& beginId);
void dxfSetBlockEnd(const OdDbObjectId& blockId, const OdDbObjectId& endId);
// Block name of the oldest files' model and paper space ("$MODEL_SPACE") in today's form.
OdString dxfBlockRecordName(const OdString& blockName);
OdDbObjectPtr dxfCreateGenericEntity();

// Files before subclass markers: each item goes to the section of the object's
// class that knows its group code, else to the last section, in file order.
void dxfPlaceLegacyItems(OdDbObject* pObject, OdDbDxfItems&& items);
