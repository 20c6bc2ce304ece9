#include "TqOpenCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCancel.h>

#include <QString>

CTqOpenCommand::CTqOpenCommand() : CTqDrawingOpenCommand(L"OPEN", kNoUndoAtStart) {}

void CTqOpenCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqDocumentManager* manager = DocumentManager();
    if (manager == nullptr)
        return;
    const QString path = AskExistingDrawing(
        io, CTqString(L"Enter name of drawing to open"), CTqString(L"Open Drawing"));
    if (path.isEmpty())
        return;
    // A drawing already open is shown again rather than opened a second time, whose
    // saves would overwrite each other.
    if (CTqDocument* open = manager->GetDocumentByFileName(CTqString(path)))
    {
        manager->SetActiveDocument(open);
        return;
    }
    if (manager->OpenDocument(CTqString(path), nullptr, 0, OdString()) == nullptr)
        Fail(io, QStringLiteral("The drawing %1 could not be opened.").arg(path));
}
