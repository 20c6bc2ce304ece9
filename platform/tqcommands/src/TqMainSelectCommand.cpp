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
    // A click at the command prompt: neither shown nor repeated as a command.
    : CTqModuleCommand(L"MAINSELECT",
                       kKeepPickfirst | kKeepSelection | kNoUndoAtStart | kNoHistory)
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
    // The clicked point comes with the command: nothing to ask aloud.
    if (!Accept(io->GetPoint(CTqString(L""), nullptr, nullptr, &point)))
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
    // Nothing under the point: a window from it. A window that catches nothing is an
    // empty selection, not a failure.
    if (io->DoSSGet(CTqUserIO::kSelectBox, main, 0, CTqString(L""), CTqString(L""), nullptr,
                    &points, false, 0, nullptr) == kCancel)
        throw OdEdCancel();
}
