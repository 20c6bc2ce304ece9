#include "TqLineCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbLine.h>
#include <OdGe/OdGePoint3d.h>

#include <vector>

CTqLineCommand::CTqLineCommand() : CTqModuleCommand(L"LINE", 0) {}

void CTqLineCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdGePoint3d first;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify first point")), nullptr, nullptr,
                             &first)))
        return;
    std::vector<OdGePoint3d> points{first};
    std::vector<OdDbObjectId> segments;
    for (;;)
    {
        CTqKeywordArray keywords;
        keywords.push_back({CTqString(L"_Undo"), CTqString(L"Undo")});
        if (segments.size() >= 2)
            keywords.push_back({CTqString(L"_Close"), CTqString(L"Close")});
        io->Initget(0, keywords);
        OdGePoint3d next;
        bool closing = false;
        const int code = io->GetPoint(io->GetPrompt(CTqString(L"Specify next point")), nullptr,
                                      &points.back(), &next);
        if (!Accept(code))
        {
            const CTqString keyword = Keyword(io);
            if (keyword.equalNoCase(CTqString(L"_Undo")))
            {
                if (segments.empty())
                {
                    io->Write(CTqString(L"\nAll segments have already been undone."));
                    continue;
                }
                OdDbObjectPtr last = segments.back().safeOpenObject(OdDb::kForWrite);
                last->erase();
                segments.pop_back();
                points.pop_back();
                continue;
            }
            if (!keyword.equalNoCase(CTqString(L"_Close")))
                return;
            closing = true;
            next = points.front();
        }
        // A first point given as a deferred tangent touches its curve where the line
        // from the second point does.
        if (segments.empty() && points.size() == 1)
            io->SettleDeferredPoint(points.front(), next, points.front());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(points.back());
        line->setEndPoint(next);
        segments.push_back(AppendEntity(database, line.get()));
        if (closing)
            return;
        points.push_back(next);
    }
}
