// A multiline draws each element of its style along its vertices, where the stored
// element parameters put it, in the element's colour; with the breaks the data holds,
// the caps, miters and fill the style asks for, and two plain elements when the
// style is missing. Read from mline_styles.dxf (make_mline_fixture.py).
#include "CoreTestSupport.h"
#include "DxfTestData.h"
#include "NoOpWorldDraw.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbMline.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdRoot/OdMemoryStream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

struct DrawnLine
{
    std::vector<OdGePoint3d> points;
    OdUInt16 color;
    bool dashed;
};

struct DrawnArc
{
    OdGePoint3d centre;
    double radius;
    OdGePoint3d middle; // the point half way along
    OdUInt16 color;
};

// Records lines, arcs and filled areas with the colour they were drawn in.
class MlineGeometry : public NoOpWorldGeometry
{
public:
    OdGiSubEntityTraits* traits = nullptr;
    std::vector<DrawnLine> lines;
    std::vector<DrawnArc> arcs;
    std::vector<std::vector<OdGePoint3d>> areas;
    std::vector<OdUInt16> areaColors;

    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*,
                  OdGsMarker) override
    {
        lines.push_back({std::vector<OdGePoint3d>(points, points + count), traits->color(),
                         !traits->lineTypeDashes().empty()});
    }
    void polygon(OdInt32 count, const OdGePoint3d* points) override
    {
        EXPECT_EQ(traits->fillType(), kOdGiFillAlways);
        areas.emplace_back(points, points + count);
        areaColors.push_back(traits->color());
    }
    void polypolygon(OdUInt32 loops, const OdInt32* counts, const OdGePoint3d* points) override
    {
        OdInt32 total = 0;
        for (OdUInt32 i = 0; i < loops; ++i)
            total += counts[i];
        polygon(total, points);
    }
    void circularArc(const OdGePoint3d& centre, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& start, double sweep, OdGiArcType) override
    {
        const OdGeVector3d u = start.normal();
        const OdGeVector3d half =
            u * std::cos(sweep / 2.0) + normal.normal().crossProduct(u) * std::sin(sweep / 2.0);
        arcs.push_back({centre, radius, centre + half * radius, traits->color()});
    }
};

struct MlineDrawBase : WatchingWorldDraw<MlineGeometry>
{
    MlineDrawBase()
    {
        drawn.traits = &traits;
        traits.setColor(256);
    }
};
using MlineDraw = OdStaticRxObject<MlineDrawBase>;

bool mlineNear(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return a.distanceTo(b) < 1e-9;
}

bool sameLine(const std::vector<OdGePoint3d>& drawn, const std::vector<OdGePoint3d>& expected)
{
    if (drawn.size() != expected.size())
        return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (!mlineNear(drawn[i], expected[i]))
            return false;
    return true;
}

const DrawnLine* findLine(const MlineDraw& draw, const std::vector<OdGePoint3d>& expected)
{
    for (const DrawnLine& line : draw.drawn.lines)
        if (sameLine(line.points, expected))
            return &line;
    return nullptr;
}

class MlineDrawing : public coretest::CoreTest
{
protected:
    std::vector<OdDbMlinePtr> readMlines()
    {
        drawing = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        oddbReadDxf(drawing.get(), dxftest::fixtureStream("mline_styles.dxf").get());
        std::vector<OdDbMlinePtr> mlines;
        OdDbObjectPtr space = drawing->getModelSpaceId().openObject();
        for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(space.get())->newIterator();
             !it->done(); it->step())
            if (OdDbMlinePtr mline = OdDbMline::cast(it->entity().get()); !mline.isNull())
                mlines.push_back(mline);
        return mlines;
    }

    OdDbDatabasePtr drawing;
};

// WALL at scale 2 through (0,0), (10,0), (10,10): elements at +2, 0 and -2 along
// the miters, coloured 1 (dashed), by layer and 3; a line cap at the start, a round
// cap at the end, the miter at the corner and the fill between the outer elements.
TEST_F(MlineDrawing, StyleElementsCapsMitersAndFill)
{
    const std::vector<OdDbMlinePtr> mlines = readMlines();
    ASSERT_EQ(mlines.size(), 2u);
    MlineDraw draw;
    EXPECT_TRUE(mlines[0]->subWorldDraw(&draw));

    const DrawnLine* upper = findLine(draw, {{0, 2, 0}, {8, 2, 0}, {8, 10, 0}});
    const DrawnLine* middle = findLine(draw, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const DrawnLine* lower = findLine(draw, {{0, -2, 0}, {12, -2, 0}, {12, 10, 0}});
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->color, 1);
    EXPECT_TRUE(upper->dashed);
    EXPECT_EQ(middle->color, 256);
    EXPECT_FALSE(middle->dashed);
    EXPECT_EQ(lower->color, 3);

    // Start cap and corner miter, each half in its outer element's colour.
    const DrawnLine* capLow = findLine(draw, {{0, -2, 0}, {0, 0, 0}});
    const DrawnLine* capHigh = findLine(draw, {{0, 0, 0}, {0, 2, 0}});
    ASSERT_NE(capLow, nullptr);
    ASSERT_NE(capHigh, nullptr);
    EXPECT_EQ(capLow->color, 3);
    EXPECT_EQ(capHigh->color, 1);
    EXPECT_NE(findLine(draw, {{12, -2, 0}, {10, 0, 0}}), nullptr);
    EXPECT_NE(findLine(draw, {{10, 0, 0}, {8, 2, 0}}), nullptr);
    // No line across the end, which has the round cap bulging past it.
    EXPECT_EQ(findLine(draw, {{12, 10, 0}, {10, 10, 0}}), nullptr);
    ASSERT_EQ(draw.drawn.arcs.size(), 1u);
    EXPECT_TRUE(mlineNear(draw.drawn.arcs[0].centre, {10, 10, 0}));
    EXPECT_NEAR(draw.drawn.arcs[0].radius, 2.0, 1e-9);
    EXPECT_TRUE(mlineNear(draw.drawn.arcs[0].middle, {10, 12, 0}));

    ASSERT_EQ(draw.drawn.areas.size(), 1u);
    EXPECT_TRUE(sameLine(draw.drawn.areas[0],
                         {{0, -2, 0}, {12, -2, 0}, {12, 10, 0}, {8, 10, 0}, {8, 2, 0}, {0, 2, 0}}));
    EXPECT_EQ(draw.drawn.areaColors[0], 4);
    // The traits are the entity's again once it is drawn.
    EXPECT_EQ(draw.traits.color(), 256);
    EXPECT_TRUE(draw.traits.lineTypeDashes().empty());
}

// A closed STANDARD square drawn anticlockwise, top justified: the vertices are on
// the upper element, the lower runs 1 outside; both join the last vertex to the
// first, with no caps.
TEST_F(MlineDrawing, ClosedLinesJoinTheLastVertexToTheFirst)
{
    const std::vector<OdDbMlinePtr> mlines = readMlines();
    ASSERT_EQ(mlines.size(), 2u);
    MlineDraw draw;
    mlines[1]->subWorldDraw(&draw);
    ASSERT_EQ(draw.drawn.lines.size(), 2u);
    EXPECT_TRUE(sameLine(draw.drawn.lines[0].points,
                         {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}, {20, 0, 0}}));
    EXPECT_TRUE(sameLine(draw.drawn.lines[1].points,
                         {{19, -1, 0}, {31, -1, 0}, {31, 11, 0}, {19, 11, 0}, {19, -1, 0}}));
    EXPECT_TRUE(draw.drawn.arcs.empty());
    EXPECT_TRUE(draw.drawn.areas.empty());
}

// Two vertices of two elements without a database (so without a style): the upper
// element is where its parameters say, broken where the data breaks it; the lower
// has no data and falls back to the plain pair at +0.5 and -0.5 times the scale.
struct BreakCase
{
    const char* what;
    std::vector<double> upper; // parameters of the upper element at the first vertex
    std::vector<std::vector<OdGePoint3d>> drawn;
};

TEST_F(MlineDrawing, BreaksAndMissingStyle)
{
    const BreakCase cases[] = {
        {"whole", {1.0, 0.0}, {{{0, 1, 0}, {10, 1, 0}}}},
        {"no break data", {1.0}, {{{0, 1, 0}, {10, 1, 0}}}},
        {"cut in the middle",
         {1.0, 0.0, 3.0, 6.0},
         {{{0, 1, 0}, {3, 1, 0}}, {{6, 1, 0}, {10, 1, 0}}}},
        {"one dash", {1.0, 2.0, 5.0}, {{{2, 1, 0}, {5, 1, 0}}}},
        {"beyond the end", {1.0, 4.0, 40.0}, {{{4, 1, 0}, {10, 1, 0}}}},
        {"all cut", {1.0, 0.0, 0.0}, {}},
    };
    for (const BreakCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        OdDbMlinePtr mline = OdDbMline::createObject();
        mline->setScale(4.0);
        mline->putField(OdDbMline::kMarker, OdDbDxfItem(73, OdInt64(2)));
        auto vertex = [&](double x, const std::vector<double>& upper)
        {
            OdDbDxfItems& items = mline->itemsForUpdate();
            items.push_back(OdDbDxfItem(11, x, 0.0, 0.0));
            items.push_back(OdDbDxfItem(12, 1.0, 0.0, 0.0));
            items.push_back(OdDbDxfItem(13, 0.0, 1.0, 0.0));
            items.push_back(OdDbDxfItem(74, OdInt64(upper.size())));
            for (double p : upper)
                items.push_back(OdDbDxfItem(41, p));
            items.push_back(OdDbDxfItem(75, OdInt64(0)));
        };
        vertex(0.0, c.upper);
        vertex(10.0, {1.0, 0.0});
        MlineDraw draw;
        EXPECT_TRUE(mline->subWorldDraw(&draw));
        ASSERT_EQ(draw.drawn.lines.size(), c.drawn.size() + 1);
        for (size_t i = 0; i < c.drawn.size(); ++i)
            EXPECT_TRUE(sameLine(draw.drawn.lines[i].points, c.drawn[i])) << i;
        // The second element has no parameters: the plain pair at +0.5 and -0.5 times
        // the scale, top justified (the default), puts it 4 below the vertices.
        EXPECT_TRUE(sameLine(draw.drawn.lines.back().points, {{0, -4, 0}, {10, -4, 0}}));
        EXPECT_TRUE(draw.drawn.arcs.empty());
        EXPECT_TRUE(draw.drawn.areas.empty());
    }
}

// Data that makes no line draws nothing and never fails.
TEST_F(MlineDrawing, TooFewVerticesDrawNothing)
{
    OdDbMlinePtr mline = OdDbMline::createObject();
    MlineDraw draw;
    EXPECT_TRUE(mline->subWorldDraw(&draw));
    mline->putField(OdDbMline::kMarker, OdDbDxfItem(11, 1.0, 1.0, 0.0));
    EXPECT_TRUE(mline->subWorldDraw(&draw));
    EXPECT_TRUE(draw.drawn.lines.empty());
}

} // namespace
