#include "api/KSXWrapper.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqCommandToken.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbUndoController.h>
#include <OdRoot/OdMemoryStream.h>

namespace
{
// Whether a command of its own (not the LISP evaluation that the command stack also
// carries) is running: its undo group then covers every change.
bool ksxWrapperRealCommandActive(const CTqDocumentImpl& document)
{
    for (unsigned i = 0; i < document.GetCommandStackDepth(); ++i)
    {
        const CTqCommandToken* token = document.GetCommandToken(i);
        if (token != nullptr && !token->IsLISP())
            return true;
    }
    return false;
}
} // namespace

void CKSXWrapper::StartUndo()
{
    CTqDocumentImpl* document = GetDocument();
    if (document == nullptr || m_undoStarted || ksxWrapperRealCommandActive(*document))
        return;
    OdDbDatabase* database = document->GetDatabase();
    if (database == nullptr)
        return;
    m_undoStarted = true;
    // The group marker is what U stops at: without it the change would join the
    // group of the command before it.
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database))
        drawing->StartUndoRecord(CTqString(document->IsLISPActive() ? L"LISP" : L"API"));
    else
        database->startUndoRecord();
}

void CKSXWrapper::DropUndo()
{
    if (!m_undoStarted)
        return;
    m_undoStarted = false;
    CTqDocumentImpl* document = GetDocument();
    auto* drawing =
        document != nullptr ? dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()) : nullptr;
    // Only a record that starts with its own marker is sure to be the one StartUndo
    // opened: closing it hands it to the controller, which gives it back at once.
    if (drawing == nullptr || drawing->isUndoRecordingDisabled() || drawing->isUndoBlockStarted())
        return;
    drawing->startUndoRecord();
    OdDbUndoController* controller = drawing->undoController();
    if (controller == nullptr || !controller->hasData())
        return;
    OdMemoryStreamPtr dropped = OdMemoryStream::createNew();
    controller->popData(dropped.get());
}
