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
    // The document runs this command (perhaps for a LISP evaluation that goes on): the
    // program's document manager closes it once nothing runs in it any more, through
    // the program's own close event, which such an evaluation holds back.
    if (CTqDocumentManager* manager = DocumentManager())
        manager->CloseDocument(document);
}
