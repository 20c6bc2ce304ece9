/*
 * Reads a centre, then a radius or a diameter, and appends the circle; either way the result is
 * kept as a radius in CIRCLERAD, which the next run offers as its default.
 */
#include "TqCircleCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbCircle.h>
#include <OdGe/OdGePoint3d.h>

namespace
{
// Radius and diameter are positive and non-zero.
constexpr int kPositive = 2 | 4;
} // namespace

CTqCircleCommand::CTqCircleCommand() : CTqModuleCommand(L"CIRCLE", 0) {}

void CTqCircleCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdGePoint3d center;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify center point for circle")), nullptr,
                             nullptr, &center)))
        return;
    CTqKeywordArray keywords;
    keywords.push_back({CTqString(L"_Diameter"), CTqString(L"Diameter")});
    io->Initget(kPositive, keywords);
    // The radius of the last circle is offered (CIRCLERAD); Enter takes it.
    auto* drawing = dynamic_cast<CTqDatabase*>(database);
    // A database that is not a CTqDatabase, or a stored radius of 0, leaves offered null, so the
    // prompt has no default.
    const double last = drawing != nullptr ? drawing->getCIRCLERAD() : 0.0;
    const double* offered = last > 0 ? &last : nullptr;
    double radius = 0;
    const int code = io->GetDist(io->GetPromptDist(CTqString(L"Specify radius of circle"), offered),
                                 offered, &center, &radius);
    // A keyword and a cancelled prompt both fail Accept; the keyword's global name tells them
    // apart.
    if (!Accept(code))
    {
        if (!Keyword(io).equalNoCase(CTqString(L"_Diameter")))
            return;
        io->Initget(kPositive, CTqKeywordArray());
        double diameter = 0;
        if (!Accept(io->GetDist(io->GetPrompt(CTqString(L"Specify diameter of circle")), nullptr,
                                &center, &diameter)))
            return;
        // A diameter of 10 becomes radius 5, and 5 is what CIRCLERAD receives below.
        radius = diameter / 2;
    }
    if (drawing != nullptr)
        drawing->setCIRCLERAD(radius);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    AppendEntity(database, circle.get());
}
