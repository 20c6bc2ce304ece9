#include "TqPanCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqView.h>

#include <OdGe/OdGePoint3d.h>

CTqPanCommand::CTqPanCommand()
    : CTqModuleCommand(L"PAN", kTransparent | kViewCommand | kNoUndoAtStart)
{
}

void CTqPanCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqView* view = ActiveView(document);
    OdGeVector3d displacement;
    const bool answered = AskDisplacement(io, CTqString(L"Specify second point"), displacement);
    // Without a view the points are still read: they must not run as commands.
    if (!answered)
        return;
    if (view == nullptr || !view->IsPanAllowed())
    {
        io->Write(CTqString(L"\nThis document shows no view to pan."));
        return;
    }
    // The drawing moves by the displacement: the camera the other way.
    view->Pan(-displacement);
}
