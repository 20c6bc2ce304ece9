#include "TqCloseCommand.h"

#include "TqDrawingSaver.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QTimer>

CTqCloseCommand::CTqCloseCommand() : CTqModuleCommand(L"CLOSE", kNoUndoAtStart) {}

void CTqCloseCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    if (!CTqDrawingSaver(UserIO(context), Drawing(context)).AskSaveChanges(AsksInBox(context)))
        return;
    // The document runs this command: it is closed from the event loop once the
    // command has returned, found again by its number in case it went meanwhile.
    const short number = document->GetTqNumber();
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [number]
                       {
                           CTqDocumentManager* manager = DocumentManager();
                           if (manager == nullptr)
                               return;
                           if (CTqDocument* target = manager->GetDocumentByTqNumber(number))
                               manager->CloseDocument(target);
                       });
}
