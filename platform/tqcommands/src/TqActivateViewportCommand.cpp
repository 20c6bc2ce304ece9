/*
 * Checks a typed viewport number against the current paper layout before storing it in CVPORT, so
 * the variable is written only for the sheet itself or for a floating viewport that is on.
 */
#include "TqActivateViewportCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqUserIO.h>
#include <TqRenderBase/TqViewportNumbers.h>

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
    // Stays false when no viewport carries the number, so a missing viewport and one that is off
    // are refused alike.
    bool on = false;
    TqForEachNumberedViewport(*block, [&](OdDbViewport& viewport, const OdDbObjectId&, int n) {
        if (n != number)
            return false;
        on = viewport.isOn();
        return true;
    });
    return on;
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
    // The null test comes first because the other two use the drawing. A number such as 65537
    // would narrow to 1 in the cast to short below, so it must match a real viewport here first.
    if (drawing == nullptr || drawing->getTILEMODE() ||
        !activateViewportExists(drawing, number))
    {
        io->Write(CTqString(L"\nNo viewport of the layout has that number."));
        return;
    }
    drawing->setCVPORT(static_cast<short>(number));
}
