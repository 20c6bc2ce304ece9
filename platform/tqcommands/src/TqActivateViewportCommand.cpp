#include "TqActivateViewportCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>

namespace
{

// Paper space itself (1), or a floating viewport of the current layout that is on,
// numbered in drawing order with the sheet's own viewport first.
bool activateViewportExists(OdDbDatabase* database, int number)
{
    if (number == 1)
        return true;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject().get());
    if (block.isNull() || number < 1)
        return false;
    int position = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(it->entity().get());
        if (viewport.isNull())
            continue;
        ++position;
        if ((viewport->number() != 0 ? viewport->number() : position) == number)
            return viewport->isOn();
    }
    return false;
}

} // namespace

CTqActivateViewportCommand::CTqActivateViewportCommand()
    : CTqModuleCommand(L"ACTIVATEVIEWPORT", kNoUndoAtStart | kNoHistory)
{
}

void CTqActivateViewportCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqDatabase* drawing = Drawing(context);
    int number = 0;
    if (!Accept(io->GetInt(io->GetPrompt(CTqString(L"Enter viewport number")), nullptr, &number)))
        return;
    if (drawing == nullptr || drawing->getTILEMODE() ||
        !activateViewportExists(drawing, number))
    {
        io->Write(CTqString(L"\nNo viewport of the layout has that number."));
        return;
    }
    drawing->setCVPORT(static_cast<short>(number));
}
