/*
 * When a command ends, finds the document concerned, decides from the command's flags and the
 * document's active token whether the selection is emptied, and then updates the grips either way.
 * The document is also the command context that the decision reads, so the selection and the token
 * come from one object.
 */
#include "documents/TqGripUpdateReactorImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqCommandToken.h>

#include <OdDb/OdEdCommand.h>

namespace
{
// The document an event concerns: the context itself when it is a document, else the
// active document.
CTqDocumentImpl* gripUpdateReactorImplEventDocument(OdEdCommandContext* context)
{
    if (auto* document = dynamic_cast<CTqDocumentImpl*>(context))
        return document;
    return ACTIVE_DOCUMENTIMPL();
}
} // namespace

bool CTqGripUpdateReactorImpl::ClearsSelection(const OdEdCommand* command,
                                               const CTqCommandContext* context)
{
    if (command == nullptr || context == nullptr)
        return false;
    const CTqCommandToken* token = context->GetActiveCommandToken();
    if (token == nullptr || token->GetCommand() == nullptr)
        return false;
    if ((OdUInt32(command->flags()) & OdEdCommand::kKeepSelection) != 0)
        return false;
    const unsigned depth = context->GetCommandStackDepth();
    // Depth 1 passes by itself. Depth 2 passes only while LISP is active; without LISP it is a
    // nested command and the selection stays.
    if (depth != 1 && !(depth >= 2 && context->IsLISPActive()))
        return false;
    return !token->IsLISPRegisteredCommand();
}

void CTqGripUpdateReactorImpl::commandEnded(OdEdCommand* command, OdEdCommandContext* context)
{
    CTqDocumentImpl* document = gripUpdateReactorImplEventDocument(context);
    if (document == nullptr)
        return;
    CTqMainSelectionSet* selection = document->GetTqMainSelectionSet();
    if (selection == nullptr)
        return;
    if (ClearsSelection(command, document))
        selection->Clear();
    selection->UpdateGrips(false);
}
