#pragma once
// A document given a fresh, empty drawing, as a new drawing starts.

#include "documents/TqDocumentImpl.h"

#include <OdDb/OdDbDatabase.h>

inline void AttachNewDrawing(CTqDocumentImpl& document)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    db->initialize();
    document.AttachDatabase(db);
}
