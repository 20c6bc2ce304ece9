#include "TqPLineCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbPolyline.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>

#include <vector>

CTqPLineCommand::CTqPLineCommand() : CTqModuleCommand(L"PLINE", 0) {}

void CTqPLineCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdGePoint3d first;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify start point")), nullptr, nullptr,
                             &first)))
        return;
    std::vector<OdGePoint3d> points{first};
    bool closed = false;
    for (;;)
    {
        CTqKeywordArray keywords;
        if (points.size() >= 3)
            keywords.push_back({CTqString(L"_Close"), CTqString(L"Close")});
        keywords.push_back({CTqString(L"_Undo"), CTqString(L"Undo")});
        io->Initget(0, keywords);
        OdGePoint3d next;
        if (Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify next point")), nullptr,
                                &points.back(), &next)))
        {
            points.push_back(next);
            continue;
        }
        const CTqString keyword = Keyword(io);
        if (keyword.equalNoCase(CTqString(L"_Undo")))
        {
            if (points.size() > 1)
                points.pop_back();
            else
                io->Write(CTqString(L"\nAll segments have already been undone."));
            continue;
        }
        closed = keyword.equalNoCase(CTqString(L"_Close"));
        break;
    }
    // A single point makes no polyline.
    if (points.size() < 2)
        return;
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < points.size(); ++i)
        polyline->addVertexAt(i, OdGePoint2d(points[i].x, points[i].y));
    polyline->setElevation(first.z);
    polyline->setClosed(closed);
    AppendEntity(database, polyline.get());
}
