#include "TqZoomCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbDatabase.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>

#include <algorithm>

namespace
{
// Any text that is no keyword comes back as -5005 (a scale such as "2X").
constexpr int kAnyText = 128;

// Shows the drawing's limits and everything drawn, whichever reaches further: the
// limits of the space the view shows (paper space, else model space) joined with the
// extents of its entities.
void zoomCommandShowAll(CTqView* view, OdDbDatabase* database)
{
    const bool paper = view->IsPaperSpaceView();
    const OdGePoint2d low = paper ? database->getPLIMMIN() : database->getLIMMIN();
    const OdGePoint2d high = paper ? database->getPLIMMAX() : database->getLIMMAX();
    OdGeExtents3d eye;
    view->GetViewExtents(eye);
    const OdGeMatrix3d toEye = view->GetWorldToEyeMatrix();
    for (int corner = 0; corner < 4; ++corner)
        eye.addPoint(toEye * OdGePoint3d((corner & 1) ? high.x : low.x,
                                         (corner & 2) ? high.y : low.y, 0.0));
    const OdGeMatrix3d toWorld = toEye.inverse();
    const OdGePoint3d& a = eye.minPoint();
    const OdGePoint3d& b = eye.maxPoint();
    // Limits and extents both without area (a single point): the view keeps its size.
    if (!view->ZoomWindow(toWorld * OdGePoint3d(a.x, a.y, 0.0), toWorld * OdGePoint3d(b.x, b.y, 0.0)))
    {
        const OdGePoint3d middle = toWorld * OdGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
        view->SetView(middle + (view->GetPosition() - view->GetTarget()), middle,
                      view->GetUpVector(), view->GetFieldWidth(), view->GetFieldHeight(),
                      view->IsPerspective());
    }
}
} // namespace

CTqZoomCommand::CTqZoomCommand()
    : CTqModuleCommand(L"ZOOM", kTransparent | kViewCommand | kNoUndoAtStart)
{
}

void CTqZoomCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqView* view = ActiveView(document);
    CTqKeywordArray keywords;
    for (const wchar_t* word : {L"All", L"Extents", L"Window", L"In", L"Out", L"Fit"})
        keywords.push_back({CTqString(L"_") + CTqString(word), CTqString(word)});
    io->Initget(kAnyText, keywords);
    OdGePoint3d first;
    const int code = io->GetPoint(
        io->GetPrompt(CTqString(L"Specify corner of window, enter a scale factor (nX)")), nullptr,
        nullptr, &first);
    // Without a view the answer is still read: an option typed after ZOOM must not
    // run as a command of its own.
    if (view == nullptr)
    {
        // A cancel ends the command as a cancel, as it does with a view.
        static_cast<void>(Accept(code));
        io->Write(CTqString(L"\nThis document shows no view to zoom."));
        return;
    }
    if (!Accept(code))
    {
        const CTqString answer = Keyword(io);
        if (answer.empty())
            return;
        if (answer.equalNoCase(CTqString(L"_All")))
        {
            zoomCommandShowAll(view, Database(context));
            return;
        }
        // Fit, the main tracker's middle double-click, shows the extents as well.
        if (answer.equalNoCase(CTqString(L"_Extents")) || answer.equalNoCase(CTqString(L"_Fit")))
        {
            view->ZoomExtents();
            return;
        }
        if (answer.equalNoCase(CTqString(L"_In")) || answer.equalNoCase(CTqString(L"_Out")))
        {
            view->Zoom(answer.equalNoCase(CTqString(L"_In")) ? 2.0 : 0.5);
            return;
        }
        if (answer.equalNoCase(CTqString(L"_Window")))
        {
            io->Initget(0, CTqKeywordArray());
            if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify first corner")), nullptr,
                                     nullptr, &first)))
                return;
        }
        else
        {
            double factor = 0;
            if (io->GetZoomScale(&factor, answer, view) != kOk || factor <= 0)
            {
                io->Write(CTqString(L"\nRequires a point, a scale factor (nX) or an option."));
                return;
            }
            view->Zoom(factor);
            return;
        }
    }
    io->Initget(0, CTqKeywordArray());
    OdGePoint3d second;
    if (!Accept(io->GetCorner(io->GetPrompt(CTqString(L"Specify opposite corner")), nullptr, &first,
                              &second)))
        return;
    if (!view->ZoomWindow(first, second))
        io->Write(CTqString(L"\nA window without area does not zoom."));
}
