// The geometry behind drawing the entities where a fault hides easily: bulge arcs,
// NURBS and fit-point curves, hatch pattern lines cut to their loops, point
// figures, multi-line text codes and layout, ellipse arcs by their parameters; and
// the new entity classes read from a file and written back unchanged.
#include "../src/GeoEntityUtil.h"
#include "../src/GeoHatchFill.h"
#include "../src/GeoNurbs.h"
#include "../src/GeoPointFigure.h"
#include "../src/MTextFormat.h"
#include "../src/MTextLayout.h"
#include "CoreTestSupport.h"
#include "NoOpWorldDraw.h"
#include "DxfTestData.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLeader.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdDb/OdHatchPatternManager.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace
{
using coretest::CoreTest;
using namespace oddbgeo;

constexpr double kGeoDrawingPi = std::numbers::pi;
constexpr double kTol = 1e-9;

bool geoDrawingNear(const OdGePoint2d& a, const OdGePoint2d& b, double tol = kTol)
{
    return a.distanceTo(b) <= tol;
}

bool geoDrawingNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = kTol)
{
    return a.distanceTo(b) <= tol;
}

// The arc point farthest from the chord (its middle) and the arc's last point.
struct BulgeCase
{
    const char* what;
    OdGePoint2d from;
    OdGePoint2d to;
    double bulge;
    OdGePoint2d middle;
};

const BulgeCase kBulges[] = {
    {"half circle counter-clockwise bulges right of travel", {0, 0}, {2, 0}, 1.0, {1, -1}},
    {"half circle clockwise bulges left of travel", {0, 0}, {2, 0}, -1.0, {1, 1}},
    {"quarter-ish arc (bulge tan 22.5 deg)", {1, 0}, {0, 1}, std::tan(kGeoDrawingPi / 8.0),
     {std::sqrt(0.5), std::sqrt(0.5)}},
    {"three-quarter arc goes the long way", {1, 0}, {0, -1}, std::tan(3.0 * kGeoDrawingPi / 8.0),
     {-std::sqrt(0.5), std::sqrt(0.5)}},
    {"travelling left, half circle", {2, 0}, {0, 0}, 1.0, {1, 1}},
};

// The shortcuts for entities in the world's plane give what the plane's matrix gives.
TEST(GeoDrawing, ObjectCoordinatesOfTheWorldPlaneAreTheWorldsOwn)
{
    const OdGeVector3d normals[] = {OdGeVector3d::kZAxis, OdGeVector3d(0.0, 0.0, 5.0),
                                    OdGeVector3d(0.0, 0.0, 0.0), OdGeVector3d(0.0, 0.0, -1.0),
                                    OdGeVector3d(0.01, 0.0, 1.0), OdGeVector3d(1.0, 2.0, 3.0)};
    const OdGePoint3d p(3.0, -4.0, 2.5);
    for (const OdGeVector3d& normal : normals)
    {
        const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
        const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(n);
        OdGePoint3d origin;
        OdGeVector3d x, y, z;
        toWorld.getCoordSystem(origin, x, y, z);
        const OdGeVector3d gotN = oddbgeo::safeNormal(normal);
        const OdGeVector3d gotX = oddbgeo::ocsXAxis(normal);
        const OdGePoint3d world = oddbgeo::ocsToWcs(normal, p);
        const OdGePoint3d back = oddbgeo::wcsToOcs(normal, world);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(gotN[i], n[i]) << i;
            EXPECT_EQ(gotX[i], x[i]) << i;
            EXPECT_NEAR(world[i], (toWorld * p)[i], 1e-12) << i;
            EXPECT_NEAR(back[i], p[i], 1e-12) << i;
        }
    }
}

TEST(GeoDrawing, BulgeArcsRunThroughTheirMiddleAndEndAtTheNextVertex)
{
    for (const BulgeCase& c : kBulges)
    {
        SCOPED_TRACE(c.what);
        Loop2d points{c.from};
        appendBulgeArc(points, c.from, c.to, c.bulge);
        ASSERT_GE(points.size(), 3u);
        EXPECT_TRUE(geoDrawingNear(points.back(), c.to));
        // All points lie on one circle and the middle one is on it too.
        double nearest = 1e9;
        for (const OdGePoint2d& p : points)
            nearest = std::min(nearest, p.distanceTo(c.middle));
        EXPECT_LT(nearest, 0.05);
    }
    Loop2d straight{{0, 0}};
    appendBulgeArc(straight, {0, 0}, {3, 4}, 0.0);
    EXPECT_EQ(straight.size(), 2u);
}

struct NurbsCase
{
    const char* what;
    NurbsData curve;
    double u;
    OdGePoint3d expected;
};

const double kHalfRoot2 = std::sqrt(0.5);

const NurbsCase kNurbs[] = {
    {"cubic Bezier, middle",
     {3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {}},
     0.5,
     {2.0, 1.5, 0.0}},
    {"cubic Bezier, start", {3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {}},
     0.0,
     {0.0, 0.0, 0.0}},
    {"cubic Bezier, end", {3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {}},
     1.0,
     {4.0, 0.0, 0.0}},
    {"rational quadratic, quarter circle middle",
     {2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1.0, kHalfRoot2, 1.0}},
     0.5,
     {kHalfRoot2, kHalfRoot2, 0.0}},
    {"linear with an interior knot, knot values not 0..1",
     {1, {2, 2, 3, 4, 4}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}},
     3.5,
     {1.0, 0.5, 0.0}},
    {"quadratic with interior knot, at the knot",
     {2, {0, 0, 0, 1, 2, 2, 2}, {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, {}},
     1.0,
     {1.0, 2.0, 0.0}},
    {"parameter past the end is clamped", {1, {0, 0, 1, 1}, {{0, 0, 0}, {2, 0, 0}}, {}},
     5.0,
     {2.0, 0.0, 0.0}},
};

TEST(GeoDrawing, NurbsPointsFollowKnotsAndWeights)
{
    for (const NurbsCase& c : kNurbs)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.curve.isValid());
        const OdGePoint3d p = nurbsPoint(c.curve, c.u);
        EXPECT_TRUE(geoDrawingNear(p, c.expected)) << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST(GeoDrawing, NurbsDataThatMakeNoCurveAreRefused)
{
    const NurbsData wrongKnotCount{3, {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {}};
    const NurbsData decreasingKnots{1, {0, 1, 0.5, 2}, {{0, 0, 0}, {1, 0, 0}}, {}};
    const NurbsData zeroWeight{1, {0, 0, 1, 1}, {{0, 0, 0}, {1, 0, 0}}, {1.0, 0.0}};
    const NurbsData noSpan{1, {1, 1, 1, 1}, {{0, 0, 0}, {1, 0, 0}}, {}};
    for (const NurbsData* curve : {&wrongKnotCount, &decreasingKnots, &zeroWeight, &noSpan})
    {
        EXPECT_FALSE(curve->isValid());
        EXPECT_TRUE(nurbsPoints(*curve, 8).empty());
    }
}

TEST(GeoDrawing, FitPointCurvesPassThroughEveryFitPoint)
{
    const std::vector<OdGePoint3d> fits{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (const bool closed : {false, true})
    {
        SCOPED_TRACE(closed ? "closed" : "open");
        const int steps = 8;
        const std::vector<OdGePoint3d> points = fitPointCurve(fits, closed, steps);
        const size_t spans = closed ? fits.size() : fits.size() - 1;
        ASSERT_EQ(points.size(), spans * steps + 1);
        for (size_t i = 0; i < fits.size(); ++i)
            EXPECT_TRUE(geoDrawingNear(points[i * steps], fits[i])) << i;
        if (closed)
            EXPECT_TRUE(geoDrawingNear(points.back(), fits.front()));
        // Between fit points the curve bends: it is not the straight chord.
        const OdGePoint3d between = points[steps / 2];
        EXPECT_GT(between.distanceTo(OdGePoint3d(0.5, 1.0, 0.0)), 1e-3);
    }
}

// A 10 x 10 square with a 4 x 4 hole in its middle.
const std::vector<Loop2d> kSquareWithHole{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                         {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};

OdHatchPatternLine patternLine(double angle, OdGePoint2d base, OdGeVector2d offset,
                               std::vector<double> dashes = {})
{
    OdHatchPatternLine line;
    line.m_dLineAngle = angle;
    line.m_basePoint = base;
    line.m_patternOffset = offset;
    for (double d : dashes)
        line.m_dashes.append(d);
    return line;
}

TEST(GeoDrawing, PatternLinesStopAtTheLoopsAndSkipHoles)
{
    OdHatchPattern pattern;
    pattern.append(patternLine(0.0, {0, 0.5}, {0, 2}));
    std::vector<Segment2d> segments;
    ASSERT_TRUE(clipPatternLines(kSquareWithHole, pattern, segments));
    // Lines at y = 0.5, 2.5, 4.5, 6.5, 8.5; the two inside the hole's band split.
    ASSERT_EQ(segments.size(), 7u);
    for (const Segment2d& s : segments)
    {
        EXPECT_GE(std::min(s.first.x, s.second.x), -kTol);
        EXPECT_LE(std::max(s.first.x, s.second.x), 10.0 + kTol);
        const bool inHoleBand = s.first.y > 3.0 && s.first.y < 7.0;
        if (inHoleBand)
            EXPECT_TRUE(std::max(s.first.x, s.second.x) <= 3.0 + kTol ||
                        std::min(s.first.x, s.second.x) >= 7.0 - kTol);
    }
}

TEST(GeoDrawing, PatternDashesRepeatFromTheLineOrigin)
{
    const std::vector<Loop2d> square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    OdHatchPattern pattern;
    // One line at y = 5 (the next ones lie outside), dash 1, gap 1, dot, gap 1.
    pattern.append(patternLine(0.0, {-0.5, 5}, {0, 100}, {1.0, -1.0, 0.0, -1.0}));
    std::vector<Segment2d> segments;
    ASSERT_TRUE(clipPatternLines(square, pattern, segments));
    // Period 3 from x = -0.5: dashes -0.5..0.5 (cut to 0..0.5 at the boundary),
    // 2.5..3.5, ...; dots at 1.5, 4.5 and 7.5.
    ASSERT_FALSE(segments.empty());
    EXPECT_TRUE(geoDrawingNear(segments.front().first, {0.0, 5.0}));
    EXPECT_TRUE(geoDrawingNear(segments.front().second, {0.5, 5.0}));
    int dots = 0;
    for (const Segment2d& s : segments)
        if (geoDrawingNear(s.first, s.second))
        {
            ++dots;
            EXPECT_NEAR(std::fmod(s.first.x - 1.5, 3.0), 0.0, 1e-9);
        }
    EXPECT_EQ(dots, 3);
}

TEST(GeoDrawing, PatternsTooDenseToShowAreRefused)
{
    OdHatchPattern pattern;
    pattern.append(patternLine(kGeoDrawingPi / 4.0, {0, 0}, {0, 1e-5}));
    std::vector<Segment2d> segments;
    EXPECT_FALSE(clipPatternLines(kSquareWithHole, pattern, segments));
    EXPECT_TRUE(segments.empty());
}

struct FigureCase
{
    int pdmode;
    size_t polylines;
};

TEST(GeoDrawing, PointFiguresByMode)
{
    const FigureCase cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 1}, {32, 1},
                                {34, 3}, {64, 1}, {99, 4}};
    for (const FigureCase& c : cases)
        EXPECT_EQ(pointFigure(c.pdmode, 2.0).size(), c.polylines) << c.pdmode;
    // The figure fills the point size: an X of size 2 reaches (1, 1).
    const auto x = pointFigure(3, 2.0);
    EXPECT_TRUE(geoDrawingNear(x[0][1], {1.0, 1.0}));
    EXPECT_TRUE(pointFigure(3, 0.0).empty());
}

std::wstring texts(const MTextParagraph& paragraph)
{
    std::wstring all;
    for (const MTextRun& run : paragraph)
        all += run.stacked ? L"[" + run.top + L"|" + run.bottom + L"]" : run.text;
    return all;
}

struct MTextCase
{
    const wchar_t* contents;
    std::vector<std::wstring> paragraphs;
};

TEST(GeoDrawing, MTextCodesGiveParagraphsAndCharacters)
{
    const MTextCase cases[] = {
        {L"plain", {L"plain"}},
        {L"one\\Ptwo\\Pthree", {L"one", L"two", L"three"}},
        {L"a\\~b", {L"a\u00A0b"}},
        {L"\\\\ \\{ \\}", {L"\\ { }"}},
        {L"{\\fArial|b1|i0;bold} end", {L"bold end"}},
        {L"\\H2.5;big\\H0.5x;small", {L"bigsmall"}},
        {L"\\C1;red\\c255;blue", {L"redblue"}},
        {L"1\\S1/2;\"", {L"1[1|2]\""}},
        {L"\\S^sub;", {L"[|sub]"}},
        {L"%%d %%c %%p %%%", {L"\u00B0 \u2300 \u00B1 %"}},
        {L"100% sure", {L"100% sure"}},
        {L"\\U+00e9t\\U+00E9", {L"\u00E9t\u00E9"}},
        {L"\\Lunder\\l \\Oover\\o \\Kstrike\\k", {L"under over strike"}},
        {L"tab^Ihere", {L"tab here"}},
        {L"\\Q15;\\W0.8;\\T1.1;\\A1;\\pxi-3,l3;slanted", {L"slanted"}},
        {L"\\Zunknown", {L"\\Zunknown"}},
        {L"", {L""}},
        {L"unterminated \\H2", {L"unterminated "}},
    };
    for (const MTextCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.contents, c.contents + std::wcslen(c.contents)));
        const std::vector<MTextParagraph> paragraphs = parseMText(c.contents, 1.0);
        ASSERT_EQ(paragraphs.size(), c.paragraphs.size());
        for (size_t i = 0; i < paragraphs.size(); ++i)
            EXPECT_TRUE(texts(paragraphs[i]) == c.paragraphs[i]) << i;
    }
}

TEST(GeoDrawing, MTextFormatCodesChangeTheRunsAndBracesRestoreThem)
{
    const auto runs = parseMText(L"a{\\H3;\\C1;\\L b}c\\H0.5x;d\\W2;e\\Q30;f", 2.0).front();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].format.height, 2.0);
    EXPECT_EQ(runs[1].format.height, 3.0);
    EXPECT_EQ(runs[1].format.colorIndex, 1);
    EXPECT_TRUE(runs[1].format.underline);
    EXPECT_EQ(runs[2].text, L"c");
    EXPECT_EQ(runs[2].format.height, 2.0);
    EXPECT_EQ(runs[2].format.colorIndex, -1);
    EXPECT_FALSE(runs[2].format.underline);
    EXPECT_EQ(runs[3].format.height, 1.0);
    EXPECT_EQ(runs[4].format.widthFactor, 2.0);
    EXPECT_NEAR(runs[5].format.oblique, kGeoDrawingPi / 6.0, 1e-12);
    const auto rgb = parseMText(L"\\c16711680;x", 1.0).front();
    EXPECT_TRUE(rgb[0].format.hasRgb);
    EXPECT_EQ(rgb[0].format.rgb, 0xFF0000u);
    const auto stack = parseMText(L"\\S3#4;", 1.0).front();
    ASSERT_TRUE(stack[0].stacked);
    EXPECT_EQ(stack[0].stackKind, L'#');
}

struct LayoutCase
{
    int attachment;
    double left;     // of the first line
    double baseline; // of the first line
};

// Two lines "ab" and "abcd" of height 1: widths 1.6 and 3.2, the second baseline
// 1 + 5/3 below the top.
TEST(GeoDrawing, MTextAttachmentPlacesTheLinesAroundTheInsertionPoint)
{
    const auto paragraphs = parseMText(L"ab\\Pabcd", 1.0);
    const double total = 1.0 + 5.0 / 3.0;
    const LayoutCase cases[] = {
        {1, 0.0, -1.0},           {2, -0.8, -1.0},           {3, -1.6, -1.0},
        {4, 0.0, -1.0 + total / 2}, {5, -0.8, -1.0 + total / 2}, {6, -1.6, -1.0 + total / 2},
        {7, 0.0, -1.0 + total},     {8, -0.8, -1.0 + total},     {9, -1.6, -1.0 + total},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.attachment);
        const auto spans = layoutMText(paragraphs, 1.0, 0.0, c.attachment, 1.0);
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_NEAR(spans[0].x, c.left, 1e-12);
        EXPECT_NEAR(spans[0].baseline, c.baseline, 1e-12);
        EXPECT_NEAR(spans[1].baseline - spans[0].baseline, -5.0 / 3.0, 1e-12);
    }
}

TEST(GeoDrawing, MTextWrapsWordsAtItsWidthButNeverBreaksAWord)
{
    // Each character is 0.8 wide: "one " takes 3.2, "two" would end at 5.6 > 5.
    const auto paragraphs = parseMText(L"one two three", 1.0);
    const auto wrapped = layoutMText(paragraphs, 1.0, 5.0, 1, 1.0);
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_LT(wrapped[1].baseline, wrapped[0].baseline);
    EXPECT_LT(wrapped[2].baseline, wrapped[1].baseline);
    EXPECT_EQ(wrapped[2].x, 0.0);
    const auto narrow = layoutMText(paragraphs, 1.0, 0.1, 1, 1.0);
    EXPECT_EQ(narrow.size(), 3u);
    const auto unbounded = layoutMText(paragraphs, 1.0, 0.0, 1, 1.0);
    EXPECT_EQ(unbounded.front().baseline, unbounded.back().baseline);
}

class GeoDrawn : public CoreTest
{
};

struct EllipseCase
{
    const char* what;
    double startParam;
    double endParam;
};

// An ellipse arc is drawn between its parameters, not its angles: the drawing
// covers the entity's own box.
TEST_F(GeoDrawn, EllipseArcsAreDrawnBetweenTheirParameters)
{
    const EllipseCase cases[] = {
        {"whole", 0.0, 2.0 * kGeoDrawingPi},
        {"first quadrant", 0.0, kGeoDrawingPi / 2.0},
        {"across the start", 3.0 * kGeoDrawingPi / 2.0, kGeoDrawingPi / 2.0},
        {"upper half", 0.0, kGeoDrawingPi},
        {"from a third", kGeoDrawingPi / 3.0, 4.0 * kGeoDrawingPi / 3.0},
    };
    for (const EllipseCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        ASSERT_EQ(ellipse->set(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0),
                               0.25),
                  eOk);
        ellipse->setStartParam(c.startParam);
        ellipse->setEndParam(c.endParam);
        OdGeExtents3d own;
        ASSERT_EQ(ellipse->getGeomExtents(own), eOk);
        const OdGeExtents3d drawn = drawnExtents(ellipse.get());
        EXPECT_TRUE(drawn.minPoint().isEqualTo(own.minPoint(), OdGeTol(2e-2)))
            << drawn.minPoint().x << " " << drawn.minPoint().y;
        EXPECT_TRUE(drawn.maxPoint().isEqualTo(own.maxPoint(), OdGeTol(2e-2)))
            << drawn.maxPoint().x << " " << drawn.maxPoint().y;
    }
}

// A sheet shows the frames of its floating viewports that are on; its own (overall)
// viewport, the first one or the one numbered 1, is the paper and draws nothing.
TEST_F(GeoDrawn, OnlyFloatingViewportsThatAreOnDrawTheirFrames)
{
    OdDbBlockTableRecordPtr sheet =
        OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(sheet.isNull());
    auto add = [&](const OdGePoint3d& centre, double width, double height, bool on, int number)
    {
        OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint(centre);
        viewport->setWidth(width);
        viewport->setHeight(height);
        if (on)
            viewport->setOn();
        if (number != 0)
            viewport->setFieldInt(OdDbFieldDef{OdDbViewport::kMarker, 69, 0}, number);
        sheet->appendOdDbEntity(viewport.get());
        return viewport;
    };
    const OdDbViewportPtr overall = add({6, 4.5, 0}, 12, 9, true, 0);
    const OdDbViewportPtr floating = add({3, 2, 0}, 4, 2, true, 0);
    const OdDbViewportPtr off = add({8, 6, 0}, 2, 2, false, 0);
    const OdDbViewportPtr numberedOne = add({9, 2, 0}, 2, 2, true, 1);

    EXPECT_FALSE(drawnExtents(overall.get()).isValidExtents());
    EXPECT_FALSE(drawnExtents(off.get()).isValidExtents());
    EXPECT_FALSE(drawnExtents(numberedOne.get()).isValidExtents());
    const OdGeExtents3d frame = drawnExtents(floating.get());
    ASSERT_TRUE(frame.isValidExtents());
    EXPECT_TRUE(frame.minPoint().isEqualTo(OdGePoint3d(1, 1, 0)));
    EXPECT_TRUE(frame.maxPoint().isEqualTo(OdGePoint3d(5, 3, 0)));
}

// The entity kinds that came without classes of their own read into them and
// save back item for item.
TEST_F(GeoDrawn, MTextAndLeaderReadIntoTheirClassesAndSaveBackUnchanged)
{
    OdDbDatabasePtr first(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(first.get(), dxftest::fixtureStream("every_entity.dxf").get());
    std::vector<OdDbObjectId> ids;
    OdDbObjectPtr space = first->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(space.get())->newIterator();
         !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        if (entity->isKindOf(OdDbMText::desc()) || entity->isKindOf(OdDbLeader::desc()))
            ids.push_back(it->objectId());
    }
    ASSERT_EQ(ids.size(), 2u);
    OdDbMTextPtr text = OdDbMText::cast(ids[0].openObject().get());
    ASSERT_FALSE(text.isNull());
    EXPECT_TRUE(text->contents() == L"AB\\PCD");
    EXPECT_EQ(text->attachment(), OdDbMText::kTopLeft);
    OdDbLeaderPtr leader = OdDbLeader::cast(ids[1].openObject().get());
    ASSERT_FALSE(leader.isNull());
    EXPECT_EQ(leader->numVertices(), 3);
    EXPECT_TRUE(leader->hasArrowHead());

    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    first->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(23), false, 16);
    OdDbDatabasePtr second(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(second.get(), dxftest::streamOf(dxftest::streamBytes(out.get())).get());
    for (const OdDbObjectId& id : ids)
    {
        OdDbObjectPtr before = id.openObject();
        OdDbObjectPtr after = second->getOdDbObjectId(id.getHandle()).openObject();
        ASSERT_FALSE(after.isNull());
        EXPECT_EQ(after->isA(), before->isA());
        ASSERT_EQ(after->items().size(), before->items().size());
        for (size_t i = 0; i < before->items().size(); ++i)
            EXPECT_TRUE(after->items()[i] == before->items()[i]) << i;
    }
}

// Long contents are kept in 250-character chunks and read back whole.
TEST_F(GeoDrawn, MTextContentsSplitIntoChunksAndJoinAgain)
{
    OdDbMTextPtr text = OdDbMText::createObject();
    const OdString longText(std::wstring(600, L'x').c_str());
    text->setContents(longText);
    int chunks = 0;
    for (const OdDbDxfItem& item : text->items())
        chunks += item.code() == 3 ? 1 : 0;
    EXPECT_EQ(chunks, 2);
    EXPECT_TRUE(text->contents() == longText);
    text->setContents(L"short");
    EXPECT_TRUE(text->contents() == L"short");
    EXPECT_EQ(text->findField(OdDbMText::kMarker, 3), nullptr);
}

} // namespace

namespace
{

// World drawing that counts what an entity draws.
class CountingGeometry : public NoOpWorldGeometry
{
public:
    int segments = 0; // two-point polylines
    int areas = 0;    // polypolygons

    void polyline(OdInt32 count, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker) override
    {
        segments += count == 2 ? 1 : 0;
    }
    void polypolygon(OdUInt32, const OdInt32*, const OdGePoint3d*) override { ++areas; }
};

using CountingDraw = WatchingWorldDraw<CountingGeometry>;

// A scratch folder made current for the test, with a pattern file in it.
class PatternFolder : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QFile file(folder.filePath("acad.pat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("; test patterns\n"
                   "*STRIPES, horizontal lines 2 apart\n"
                   "0, 0,0, 0,2\n"
                   "*Dashes,dashed lines\n"
                   "45, 0,0, 0,1, 0.5,-0.25\n"
                   "90, 1,0, 0,1, 0.5,-0.25 ; second family\n"
                   "not, a, pattern, line, at all\n");
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        CoreTest::TearDown();
    }

    QTemporaryDir folder;
    QString previous;
};

} // namespace

TEST_F(PatternFolder, PatternFilesGiveTheirLineFamilies)
{
    OdHatchPatternManagerPtr manager = OdHatchPatternManager::createObject();
    const OdString path = folder.filePath("acad.pat").toStdWString().c_str();
    OdHatchPattern pattern;
    ASSERT_EQ(manager->retrievePattern(path, L"dashes", pattern), eOk);
    ASSERT_EQ(pattern.size(), 2u);
    EXPECT_NEAR(pattern[0].m_dLineAngle, kGeoDrawingPi / 4.0, 1e-12);
    EXPECT_NEAR(pattern[1].m_basePoint.x, 1.0, 1e-12);
    EXPECT_NEAR(pattern[1].m_patternOffset.y, 1.0, 1e-12);
    ASSERT_EQ(pattern[1].m_dashes.size(), 2u);
    EXPECT_NEAR(pattern[1].m_dashes[1], -0.25, 1e-12);
    ASSERT_EQ(manager->retrievePattern(path, L"STRIPES", pattern), eOk);
    EXPECT_EQ(pattern.size(), 1u);
    EXPECT_EQ(manager->retrievePattern(path, L"NONE", pattern), eKeyNotFound);
    EXPECT_EQ(manager->retrievePattern(L"/nowhere/acad.pat", L"STRIPES", pattern), eCantOpenFile);
}

// A hatch whose file holds no pattern lines takes them from the pattern file;
// without such a pattern it shows its loops.
TEST_F(PatternFolder, HatchesWithoutPatternLinesTakeThemFromThePatternFile)
{
    OdDbDatabasePtr drawing(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(drawing.get(), dxftest::fixtureStream("every_entity.dxf").get());
    OdStaticRxObject<OdDbHostAppServices> services;
    drawing->setAppServices(&services);
    OdDbObjectPtr space = drawing->getModelSpaceId().openObject();
    OdDbObjectPtr hatch;
    for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(space.get())->newIterator();
         !it->done(); it->step())
        if (it->entity()->isKindOf(OdDbHatch::desc()) &&
            !OdDbHatch::cast(it->entity().get())->isSolidFill())
            hatch = it->objectId().openObject(OdDb::kForWrite);
    ASSERT_FALSE(hatch.isNull());
    // Without its own lines (78 and after) and named after a pattern in the file.
    OdDbDxfItems& items = hatch->itemsForUpdate();
    const auto lines = std::find_if(items.begin(), items.end(),
                                    [](const OdDbDxfItem& item) { return item.code() == 78; });
    ASSERT_NE(lines, items.end());
    items.erase(lines, std::find_if(lines, items.end(),
                                    [](const OdDbDxfItem& item) { return item.code() == 98; }));
    // Names the pattern, draws the hatch and gives {segments, areas} drawn.
    const auto drawnWithPattern = [&](const wchar_t* pattern)
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].code() == 2)
                items.set(i, OdDbDxfItem(2, OdString(pattern)));
        OdStaticRxObject<CountingDraw> draw;
        hatch->subWorldDraw(&draw);
        return std::make_pair(draw.drawn.segments, draw.drawn.areas);
    };
    // The 16 x 16 square from y = 72 to 88: stripes at 74, 76, ... 88 (a stripe on
    // the top edge is inside, one on the bottom edge is not).
    EXPECT_EQ(drawnWithPattern(L"STRIPES"), std::make_pair(8, 0));
    // A pattern the file does not have leaves the filled outline.
    EXPECT_EQ(drawnWithPattern(L"UNKNOWN"), std::make_pair(0, 1));
    drawing->setAppServices(nullptr);
}

// A moved hatch without pattern lines of its own keeps those of the pattern file, moved
// with it, so that its pattern does not slide across it; once, however often it moves.
TEST_F(PatternFolder, MovedHatchesKeepThePatternFileLinesWithThem)
{
    OdDbDatabasePtr drawing(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(drawing.get(), dxftest::fixtureStream("every_entity.dxf").get());
    OdStaticRxObject<OdDbHostAppServices> services;
    drawing->setAppServices(&services);
    OdDbObjectPtr space = drawing->getModelSpaceId().openObject();
    OdDbHatchPtr hatch;
    for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(space.get())->newIterator();
         !it->done(); it->step())
        if (it->entity()->isKindOf(OdDbHatch::desc()) &&
            !OdDbHatch::cast(it->entity().get())->isSolidFill())
            hatch = OdDbHatch::cast(it->objectId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(hatch.isNull());
    ASSERT_EQ(hatch->normal(), OdGeVector3d::kZAxis);
    OdDbDxfItems& items = hatch->itemsForUpdate();
    const auto lines = std::find_if(items.begin(), items.end(),
                                    [](const OdDbDxfItem& item) { return item.code() == 78; });
    ASSERT_NE(lines, items.end());
    items.erase(lines, std::find_if(lines, items.end(),
                                    [](const OdDbDxfItem& item) { return item.code() == 98; }));
    for (size_t i = 0; i < items.size(); ++i)
    {
        const int code = items[i].code();
        if (code == 2)
            items.set(i, OdDbDxfItem(2, OdString(L"Dashes")));
        else if (code == 41)
            items.set(i, OdDbDxfItem(41, 2.0));
        else if (code == 52)
            items.set(i, OdDbDxfItem(52, 0.0));
    }
    OdGeMatrix3d move;
    move.setToTranslation({0, 1, 0});
    for (int time = 1; time <= 2; ++time)
    {
        SCOPED_TRACE(time);
        ASSERT_EQ(hatch->transformBy(move), eOk);
        std::vector<std::pair<int, double>> kept;
        bool counted = false;
        for (const OdDbDxfItem& item : hatch->items())
        {
            if (item.code() == 78)
                counted = true;
            else if (counted && item.code() == 98)
                break;
            else if (counted)
                kept.emplace_back(item.code(), item.real());
        }
        ASSERT_TRUE(counted);
        EXPECT_EQ(hatch->findField(OdDbHatch::kMarker, 78)->integer(), 2);
        // The file's lines at scale 2: 45 degrees through the origin, 90 through (2, 0),
        // offsets of 2 along their normals, dashes of 1 and gaps of 0.5; moved up.
        const double up = time;
        const std::vector<std::pair<int, double>> expected = {
            {53, 45.0}, {43, 0.0},  {44, up},    {45, -std::sqrt(2.0)}, {46, std::sqrt(2.0)},
            {79, 2.0},  {49, 1.0},  {49, -0.5},  {53, 90.0},            {43, 2.0},
            {44, up},   {45, -2.0}, {46, 0.0},   {79, 2.0},             {49, 1.0},
            {49, -0.5}};
        ASSERT_EQ(kept.size(), expected.size());
        for (size_t i = 0; i < kept.size(); ++i)
        {
            EXPECT_EQ(kept[i].first, expected[i].first) << i;
            EXPECT_NEAR(kept[i].second, expected[i].second, 1e-9) << i;
        }
    }
    drawing->setAppServices(nullptr);
}
