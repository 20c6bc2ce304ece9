/*
 * Opens the shared undo record; the flag stays clear when no drawing is there, so a later call can
 * still open one.
 */
#include "documents/KSXWrapper.h"

#include "documents/TqDocumentImpl.h"

#include <OdDb/OdDbDatabase.h>

void CKSXWrapper::StartUndo()
{
    CTqDocumentImpl* document = GetDocument();
    if (document == nullptr || document->IsCommandActive() || m_undoStarted)
        return;
    OdDbDatabase* database = document->GetDatabase();
    if (database == nullptr)
        return;
    m_undoStarted = true;
    database->startUndoRecord();
}
