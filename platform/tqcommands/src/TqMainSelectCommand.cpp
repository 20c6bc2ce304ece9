#include "TqMainSelectCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdEdCancel.h>
#include <OdGe/OdGePoint3d.h>

CTqMainSelectCommand::CTqMainSelectCommand()
    : CTqModuleCommand(L"MAINSELECT", kKeepPickfirst | kKeepSelection | kNoUndoAtStart)
{
}

void CTqMainSelectCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqSelectionSet* main = MainSelection(document, io);
    if (main == nullptr)
        return;
    io->Initget(0, CTqKeywordArray());
    OdGePoint3d point;
    if (!Accept(
            io->GetPoint(io->GetPrompt(CTqString(L"Select objects")), nullptr, nullptr, &point)))
        return;

    CTqSelectionSetImplPrivate* set = ss_impl(main);
    // Without PICKADD a plain click starts a new selection.
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    if (host != nullptr && host->getPICKADD() == 0 && !set->IsToggleMode())
        set->Clear();

    const OdArray<OdDbObjectId> before = set->GetIdArray();
    OdArray<OdGePoint3d> points;
    points.append(point);
    const int picked = io->DoSSGet(CTqUserIO::kSelectSinglePoint, main, 0, CTqString(L""),
                                   CTqString(L""), nullptr, &points, false, 0, nullptr);
    if (picked == kCancel)
        throw OdEdCancel();
    if (set->GetIdArray() != before)
        return;
    // Nothing under the point: a window from it.
    Accept(io->DoSSGet(CTqUserIO::kSelectBox, main, 0, CTqString(L""), CTqString(L""), nullptr,
                       &points, false, 0, nullptr));
}
