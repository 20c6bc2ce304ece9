#include "TqPLineCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbPolyline.h>
#include <OdGe/OdGePoint3d.h>

#include <cmath>
#include <numbers>

namespace
{
// Which options a prompt of the current segment kind offers.
CTqKeywordArray segmentKeywords(bool arc, bool canClose)
{
    CTqKeywordArray keywords;
    keywords.push_back({arc ? CTqString(L"_Line") : CTqString(L"_Arc"),
                        arc ? CTqString(L"Line") : CTqString(L"Arc")});
    if (canClose)
        keywords.push_back({CTqString(L"_Close"), CTqString(L"Close")});
    keywords.push_back({CTqString(L"_Undo"), CTqString(L"Undo")});
    keywords.push_back({CTqString(L"_Width"), CTqString(L"Width")});
    return keywords;
}

OdGeVector2d rotated(const OdGeVector2d& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return OdGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace

CTqPLineCommand::CTqPLineCommand() : CTqModuleCommand(L"PLINE", 0) {}

bool CTqPLineCommand::TangentArcBulge(const OdGePoint2d& start, const OdGeVector2d& tangent,
                                      const OdGePoint2d& end, double& bulge)
{
    const OdGeVector2d chord = end - start;
    if (chord.length() <= 1e-12)
        return false;
    // The arc turns by twice the angle from the tangent to the chord.
    const double half = std::atan2(tangent.x * chord.y - tangent.y * chord.x,
                                   tangent.x * chord.x + tangent.y * chord.y);
    if (std::abs(std::abs(half) - std::numbers::pi) <= 1e-9)
        return false;
    bulge = std::tan(half / 2.0);
    return true;
}

OdGeVector2d CTqPLineCommand::EndTangent(const std::vector<Vertex>& vertices)
{
    if (vertices.size() < 2)
        return OdGeVector2d(1.0, 0.0);
    const Vertex& from = vertices[vertices.size() - 2];
    OdGeVector2d chord = vertices.back().point - from.point;
    chord.normalize();
    // An arc leaves its chord by half its included angle on either side.
    return rotated(chord, 2.0 * std::atan(from.bulge));
}

void CTqPLineCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdGePoint3d first;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify start point")), nullptr, nullptr,
                             &first)))
        return;
    // A width: the answer, or the one shown on Enter.
    auto askWidth = [io](const wchar_t* message, const OdGePoint3d& base, double& width)
    {
        const double shown = width;
        io->Initget(4, CTqKeywordArray());
        double answer = shown;
        if (Accept(io->GetDist(io->GetPromptDist(CTqString(message), &shown), &shown, &base,
                               &answer)))
            width = answer;
    };
    double startWidth = database->getPLINEWID();
    double endWidth = startWidth;
    std::vector<Vertex> vertices{{OdGePoint2d(first.x, first.y)}};
    bool arc = false;
    bool closed = false;
    for (;;)
    {
        const bool canClose = vertices.size() >= (arc ? 2u : 3u);
        io->Initget(0, segmentKeywords(arc, canClose));
        const OdGePoint3d last(vertices.back().point.x, vertices.back().point.y, first.z);
        OdGePoint3d next;
        const CTqString message = arc ? CTqString(L"Specify endpoint of arc")
                                      : CTqString(L"Specify next point");
        const int code = io->GetPoint(io->GetPrompt(message), nullptr, &last, &next);
        OdGePoint2d target(next.x, next.y);
        if (!Accept(code))
        {
            const CTqString keyword = Keyword(io);
            if (keyword.equalNoCase(CTqString(L"_Arc")) || keyword.equalNoCase(CTqString(L"_Line")))
            {
                arc = keyword.equalNoCase(CTqString(L"_Arc"));
                continue;
            }
            if (keyword.equalNoCase(CTqString(L"_Undo")))
            {
                if (vertices.size() > 1)
                {
                    vertices.pop_back();
                    vertices.back().bulge = 0.0;
                }
                else
                    io->Write(CTqString(L"\nAll segments have already been undone."));
                continue;
            }
            if (keyword.equalNoCase(CTqString(L"_Width")))
            {
                askWidth(L"Specify starting width", last, startWidth);
                endWidth = startWidth;
                askWidth(L"Specify ending width", last, endWidth);
                continue;
            }
            if (!keyword.equalNoCase(CTqString(L"_Close")))
                break;
            closed = true;
            target = vertices.front().point;
        }
        double bulge = 0.0;
        if (arc && !TangentArcBulge(vertices.back().point, EndTangent(vertices), target, bulge))
        {
            io->Write(CTqString(L"\nInvalid point: no arc reaches it from this direction."));
            closed = false;
            continue;
        }
        Vertex& from = vertices.back();
        from.bulge = bulge;
        from.startWidth = startWidth;
        from.endWidth = endWidth;
        // The width the segment ended with goes on with the next one.
        startWidth = endWidth;
        if (closed)
            break;
        vertices.push_back({target, 0.0, startWidth, endWidth});
    }
    // A single point makes no polyline.
    if (vertices.size() < 2)
        return;
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < vertices.size(); ++i)
        polyline->addVertexAt(i, vertices[i].point, vertices[i].bulge, vertices[i].startWidth,
                              vertices[i].endWidth);
    polyline->setElevation(first.z);
    polyline->setClosed(closed);
    AppendEntity(database, polyline.get());
}
