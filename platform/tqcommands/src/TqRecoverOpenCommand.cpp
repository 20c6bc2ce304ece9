#include "TqRecoverOpenCommand.h"

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QString>

CTqRecoverOpenCommand::CTqRecoverOpenCommand()
    : CTqDrawingOpenCommand(L"RECOVER", L"ROPEN", kNoUndoAtStart)
{
}

void CTqRecoverOpenCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqDocumentManager* manager = DocumentManager();
    if (manager == nullptr)
    {
        io->Write(CTqString(L"\nNo drawing can be opened here."));
        return;
    }
    const QString path = AskExistingDrawing(
        io, CTqString(L"Enter name of drawing to recover"), CTqString(L"Recover Drawing"));
    if (path.isEmpty())
        return;
    // Two documents of one file would overwrite each other's saves.
    if (manager->GetDocumentByFileName(CTqString(path)) != nullptr)
    {
        io->Write(CTqString(QStringLiteral("\n%1 is open; use REPLACERECOVER in its window to "
                                           "replace it with the recovered drawing.")
                                .arg(path)));
        return;
    }
    if (manager->OpenDocument(CTqString(path), nullptr, CTqDocRequest::kRecover, OdString()) ==
        nullptr)
        Fail(io, QStringLiteral("The drawing %1 could not be recovered.").arg(path));
}
