#include "TqPanCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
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
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
    CTqView* view = device != nullptr ? device->GetActiveView() : nullptr;
    if (view == nullptr || !view->IsPanAllowed())
    {
        io->Write(CTqString(L"\nThis document shows no view to pan."));
        return;
    }
    OdGePoint3d base;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify base point or displacement")),
                             nullptr, nullptr, &base)))
        return;
    OdGePoint3d second;
    io->Initget(0, CTqKeywordArray());
    const int code =
        io->GetPoint(io->GetPrompt(CTqString(L"Specify second point")), nullptr, &base, &second);
    // Enter takes the first point as the displacement itself.
    OdGeVector3d displacement = base.asVector();
    if (Accept(code))
        displacement = second - base;
    else if (!Keyword(io).empty())
        return;
    // The drawing moves by the displacement: the camera the other way.
    view->Pan(-displacement);
}
