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
// carries) is running: its undo group then covers every change. A command that a LISP
// or add-on function defines (C:NAME) opens no group when it starts, so its changes
// open one of their own: without it they would join the command before it.
bool ksxWrapperRealCommandActive(const CTqDocumentImpl& document)
{
    for (unsigned i = 0; i < document.GetCommandStackDepth(); ++i)
    {
        const CTqCommandToken* token = document.GetCommandToken(i);
        if (token != nullptr && !token->IsLISP() && !token->IsLISPRegisteredCommand())
            return true;
    }
    return false;
}

// The name U tells for changes made now: the innermost LISP-defined command running,
// else LISP or API.
CTqString ksxWrapperUndoName(const CTqDocumentImpl& document)
{
    for (unsigned i = document.GetCommandStackDepth(); i > 0; --i)
    {
        const CTqCommandToken* token = document.GetCommandToken(i - 1);
        if (token != nullptr && token->IsLISPRegisteredCommand() && token->GetCommand() != nullptr)
            return CTqString(token->GetCommand()->localName());
    }
    return CTqString(document.IsLISPActive() ? L"LISP" : L"API");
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
        drawing->StartUndoRecord(ksxWrapperUndoName(*document));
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
