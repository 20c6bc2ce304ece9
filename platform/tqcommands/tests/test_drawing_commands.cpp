// The drawing commands of the command module: what each adds to the drawing for
// the answers given, Undo and Close inside LINE and PLINE, refused and cancelled
// input, and the prompts' keywords.

#include "CommandTestSupport.h"

#include "TqArcCommand.h"
#include "TqCircleCommand.h"
#include "TqLineCommand.h"
#include "TqPLineCommand.h"
#include "TqTextCommand.h"

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdEdCancel.h>

#include <cmath>
#include <numbers>

using namespace commandtest;

namespace
{

std::vector<std::vector<double>> DrawingCommandsLines(const std::vector<OdDbEntityPtr>& entities)
{
    std::vector<std::vector<double>> lines;
    for (const OdDbEntityPtr& entity : entities)
        if (OdDbLinePtr line = OdDbLine::cast(entity.get()); !line.isNull())
            lines.push_back({line->startPoint().x, line->startPoint().y, line->endPoint().x,
                             line->endPoint().y});
    return lines;
}

TEST_F(CommandTest, LineDrawsOneEntityPerSegment)
{
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        std::vector<std::vector<double>> lines;
    };
    const Case cases[] = {
        {"Enter ends", {At(0, 0), At(10, 0), At(10, 5), Enter()}, {{0, 0, 10, 0}, {10, 0, 10, 5}}},
        {"Undo takes back the last segment",
         {At(0, 0), At(10, 0), At(10, 5), Keyword(L"_Undo"), At(0, 5), Enter()},
         {{0, 0, 10, 0}, {10, 0, 0, 5}}},
        {"Close joins the first point",
         {At(0, 0), At(4, 0), At(4, 4), Keyword(L"_Close")},
         {{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 0}}},
        {"Enter at the first point draws nothing", {Enter()}, {}},
        {"Undo with nothing drawn",
         {At(1, 1), Keyword(L"_Undo"), At(2, 2), Enter()},
         {{1, 1, 2, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue(c.answers);
        OdStaticRxObject<CTqLineCommand>().execute(&document);
        EXPECT_EQ(DrawingCommandsLines(Entities()), c.lines);
        EXPECT_TRUE(io().answers.empty());
    }
}

TEST_F(CommandTest, LineOffersCloseFromTheThirdPointAndRubberBandsFromTheLast)
{
    Queue({At(0, 0), At(1, 0), At(1, 1), Enter()});
    OdStaticRxObject<CTqLineCommand>().execute(&document);
    ASSERT_EQ(io().keywords.size(), 4u);
    EXPECT_EQ(io().keywords[1].size(), 1u); // Undo
    EXPECT_EQ(io().keywords[3].size(), 2u); // Undo, Close
    ASSERT_EQ(io().bases.size(), 4u);
    EXPECT_EQ(io().bases[0], nullptr);
    ASSERT_NE(io().bases[3], nullptr);
}

TEST_F(CommandTest, CancelKeepsTheSegmentsDrawnAndEndsTheCommand)
{
    Queue({At(0, 0), At(3, 0), Cancel()});
    EXPECT_THROW(OdStaticRxObject<CTqLineCommand>().execute(&document), OdEdCancel);
    EXPECT_EQ(DrawingCommandsLines(Entities()), (std::vector<std::vector<double>>{{0, 0, 3, 0}}));
}

TEST_F(CommandTest, CircleFromRadiusOrDiameter)
{
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        double radius;
    };
    const Case cases[] = {
        {"radius", {At(5, 5), Number(3)}, 3},
        {"diameter", {At(5, 5), Keyword(L"_Diameter"), Number(4)}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue(c.answers);
        OdStaticRxObject<CTqCircleCommand>().execute(&document);
        const auto entities = Entities();
        ASSERT_EQ(entities.size(), 1u);
        OdDbCirclePtr circle = OdDbCircle::cast(entities[0].get());
        ASSERT_FALSE(circle.isNull());
        EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(5, 5, 0)));
        EXPECT_DOUBLE_EQ(circle->radius(), c.radius);
        // Radius and diameter must be positive and non-zero.
        EXPECT_EQ(io().flags.back() & 6, 6);
    }
    Fresh();
    Queue({At(5, 5), Enter()});
    OdStaticRxObject<CTqCircleCommand>().execute(&document);
    EXPECT_TRUE(Entities().empty());
}

TEST_F(CommandTest, ArcThroughThreePointsRunsCounterClockwise)
{
    const double pi = std::numbers::pi;
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        double start;
        double end;
    };
    const Case cases[] = {
        {"counter-clockwise pick", {At(1, 0), At(0, 1), At(-1, 0)}, 0, pi},
        {"clockwise pick swaps the ends", {At(-1, 0), At(0, 1), At(1, 0)}, 0, pi},
        {"collinear end asks again", {At(1, 0), At(0, 1), At(-1, 2), At(0, -1)}, 0, -pi / 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue(c.answers);
        OdStaticRxObject<CTqArcCommand>().execute(&document);
        const auto entities = Entities();
        ASSERT_EQ(entities.size(), 1u);
        OdDbArcPtr arc = OdDbArc::cast(entities[0].get());
        ASSERT_FALSE(arc.isNull());
        EXPECT_NEAR(arc->center().distanceTo(OdGePoint3d(0, 0, 0)), 0, 1e-9);
        EXPECT_NEAR(arc->radius(), 1, 1e-9);
        // Angles compare on the circle.
        EXPECT_NEAR(std::cos(arc->startAngle()), std::cos(c.start), 1e-9);
        EXPECT_NEAR(std::sin(arc->startAngle()), std::sin(c.start), 1e-9);
        EXPECT_NEAR(std::cos(arc->endAngle()), std::cos(c.end), 1e-9);
        EXPECT_NEAR(std::sin(arc->endAngle()), std::sin(c.end), 1e-9);
        EXPECT_TRUE(io().answers.empty());
    }
}

TEST_F(CommandTest, PolylineCollectsVerticesUntilEnter)
{
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        unsigned vertices;
        bool closed;
    };
    const Case cases[] = {
        {"open", {At(0, 0), At(4, 0), At(4, 4), Enter()}, 3, false},
        {"closed", {At(0, 0), At(4, 0), At(4, 4), Keyword(L"_Close")}, 3, true},
        {"undo drops a vertex",
         {At(0, 0), At(4, 0), At(4, 4), Keyword(L"_Undo"), Enter()},
         2,
         false},
        {"a single point makes none", {At(0, 0), Enter()}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue(c.answers);
        OdStaticRxObject<CTqPLineCommand>().execute(&document);
        const auto entities = Entities();
        if (c.vertices == 0)
        {
            EXPECT_TRUE(entities.empty());
        }
        else
        {
            ASSERT_EQ(entities.size(), 1u);
            OdDbPolylinePtr polyline = OdDbPolyline::cast(entities[0].get());
            ASSERT_FALSE(polyline.isNull());
            EXPECT_EQ(polyline->numVerts(), c.vertices);
            EXPECT_EQ(polyline->isClosed(), c.closed);
        }
    }
}

// The segments as saved: point, bulge, starting and ending width of each vertex.
std::vector<std::vector<double>> Segments(const OdDbPolyline* polyline)
{
    std::vector<std::vector<double>> segments;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
        OdGePoint2d point;
        polyline->getPointAt(i, point);
        double start = 0;
        double end = 0;
        polyline->getWidthsAt(i, start, end);
        segments.push_back({point.x, point.y, polyline->getBulgeAt(i), start, end});
    }
    return segments;
}

TEST_F(CommandTest, PolylineArcsAreTangentBulgesAndWidthsCarryOn)
{
    const double eighth = std::tan(std::numbers::pi / 8);
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        std::vector<std::vector<double>> segments;
        bool closed;
    };
    const Case cases[] = {
        {"a right turn is clockwise",
         {At(0, 0), At(10, 0), Keyword(L"_Arc"), At(10, -10), Enter()},
         {{0, 0, 0, 0, 0}, {10, 0, -1, 0, 0}, {10, -10, 0, 0, 0}},
         false},
        {"arcs follow each other tangentially",
         {At(0, 0), Keyword(L"_Arc"), At(10, 10), At(20, 20), Enter()},
         {{0, 0, eighth, 0, 0}, {10, 10, -eighth, 0, 0}, {20, 20, 0, 0, 0}},
         false},
        {"an arc straight ahead is a straight segment",
         {At(0, 0), At(5, 0), Keyword(L"_Arc"), At(9, 0), Enter()},
         {{0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, {9, 0, 0, 0, 0}},
         false},
        // No arc leaves eastwards and ends due west: the point is refused, the
        // prompt asks again.
        {"a point straight behind is refused",
         {At(0, 0), At(10, 0), Keyword(L"_Arc"), At(0, 0), At(10, 10), Enter()},
         {{0, 0, 0, 0, 0}, {10, 0, 1, 0, 0}, {10, 10, 0, 0, 0}},
         false},
        {"Enter at a width keeps the width shown",
         {At(0, 0), Keyword(L"_Width"), Number(3), Enter(), At(10, 0), Enter()},
         {{0, 0, 0, 3, 3}, {10, 0, 0, 3, 3}},
         false},
        {"undo of every segment",
         {At(0, 0), At(10, 0), Keyword(L"_Undo"), Keyword(L"_Undo"), At(0, 5), Enter()},
         {{0, 0, 0, 0, 0}, {0, 5, 0, 0, 0}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue(c.answers);
        OdStaticRxObject<CTqPLineCommand>().execute(&document);
        EXPECT_TRUE(io().answers.empty());
        const auto entities = Entities();
        ASSERT_EQ(entities.size(), 1u);
        OdDbPolylinePtr polyline = OdDbPolyline::cast(entities[0].get());
        ASSERT_FALSE(polyline.isNull());
        const auto segments = Segments(polyline.get());
        ASSERT_EQ(segments.size(), c.segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i)
            for (std::size_t k = 0; k < segments[i].size(); ++k)
                EXPECT_NEAR(segments[i][k], c.segments[i][k], 1e-9) << i << "," << k;
        EXPECT_EQ(polyline->isClosed(), c.closed);
    }
}

TEST_F(CommandTest, PolylineOffersTheOtherSegmentKindCloseUndoAndWidth)
{
    Queue({At(0, 0), At(1, 0), Keyword(L"_Arc"), At(1, 1), Keyword(L"_Line"), Enter()});
    OdStaticRxObject<CTqPLineCommand>().execute(&document);
    auto globals = [](const CTqKeywordArray& words)
    {
        std::vector<std::wstring> names;
        for (const auto& pair : words)
            names.push_back(pair.first.wide_str());
        return names;
    };
    ASSERT_EQ(io().keywords.size(), 6u);
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(globals(io().keywords[1]), (Names{L"_Arc", L"_Undo", L"_Width"}));
    EXPECT_EQ(globals(io().keywords[3]), (Names{L"_Line", L"_Close", L"_Undo", L"_Width"}));
    EXPECT_EQ(globals(io().keywords[5]), (Names{L"_Arc", L"_Close", L"_Undo", L"_Width"}));
}

TEST_F(CommandTest, CancelAtAWidthEndsThePolylineUnsaved)
{
    Queue({At(0, 0), At(1, 0), Keyword(L"_Width"), Cancel()});
    EXPECT_THROW(OdStaticRxObject<CTqPLineCommand>().execute(&document), OdEdCancel);
    EXPECT_TRUE(Entities().empty());
}

TEST_F(CommandTest, TextTakesHeightRotationAndStoresTheHeight)
{
    Queue({At(1, 2), Number(2.5), Number(0.5), Text(L"Hello world")});
    OdStaticRxObject<CTqTextCommand>().execute(&document);
    const auto entities = Entities();
    ASSERT_EQ(entities.size(), 1u);
    OdDbTextPtr text = OdDbText::cast(entities[0].get());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text->textString(), OdString(L"Hello world"));
    EXPECT_DOUBLE_EQ(text->height(), 2.5);
    EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
    EXPECT_TRUE(text->position().isEqualTo(OdGePoint3d(1, 2, 0)));
    EXPECT_DOUBLE_EQ(document.drawing->getTEXTSIZE(), 2.5);

    // An empty text adds nothing.
    Queue({At(1, 2), Number(1), Number(0), Text(L"")});
    OdStaticRxObject<CTqTextCommand>().execute(&document);
    EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(CommandTest, CommandsWithoutUserInputOrDrawingRaise)
{
    document.drawing.release();
    Queue({At(0, 0)});
    EXPECT_THROW(OdStaticRxObject<CTqLineCommand>().execute(&document), OdError);
}

} // namespace
