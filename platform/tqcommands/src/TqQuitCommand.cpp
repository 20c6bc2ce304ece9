#include "TqQuitCommand.h"

#include "TqDrawingSaver.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCancel.h>

CTqQuitCommand::CTqQuitCommand(const wchar_t* name) : CTqModuleCommand(name, kNoUndoAtStart) {}

void CTqQuitCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    const bool inBox = AsksInBox(context);
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return;
    // Every modified drawing is offered for saving at this command line; a save
    // that fails keeps the program running, so nothing is lost.
    if (CTqDocumentManager* manager = services->GetTqDocumentManager())
        for (unsigned short i = 0; i < manager->GetDocumentCount(); ++i)
        {
            CTqDocument* document = manager->GetDocumentByIndex(i);
            CTqCommandContext* documentContext =
                document != nullptr ? document->GetTqCommandContext() : nullptr;
            auto* database = documentContext != nullptr
                                 ? dynamic_cast<CTqDatabase*>(documentContext->database())
                                 : nullptr;
            if (database != nullptr && !CTqDrawingSaver(io, database).AskSaveChanges(inBox))
                return;
        }
    services->ExitApplication(0);
}
