#include "TqCloseCommand.h"

#include "TqDrawingSaver.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

CTqCloseCommand::CTqCloseCommand() : CTqModuleCommand(L"CLOSE", kNoUndoAtStart) {}

void CTqCloseCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqDatabase* drawing = Drawing(context);
    if (!CTqDrawingSaver(UserIO(context), drawing).AskSaveChanges(AsksInBox(context)))
        return;
    // Changes still there were answered No: they are given up, so that nothing offers
    // them for saving again while the close waits (the last drawing, say, at QUIT).
    drawing->setDBMOD(0);
    // The document runs this command: the program's document manager decides whether
    // it closes now or once nothing runs in it any more.
    if (CTqDocumentManager* manager = DocumentManager())
        manager->CloseDocument(document);
}
