#include "TqCloseCommand.h"

#include "TqDrawingSaver.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

CTqCloseCommand::CTqCloseCommand() : CTqModuleCommand(L"CLOSE", kNoUndoAtStart) {}

void CTqCloseCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    if (!CTqDrawingSaver(UserIO(context), Drawing(context)).AskSaveChanges(AsksInBox(context)))
        return;
    // The document runs this command: the program's document manager decides whether
    // it closes now or once nothing runs in it any more.
    if (CTqDocumentManager* manager = DocumentManager())
        manager->CloseDocument(document);
}
