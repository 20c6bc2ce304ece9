// MLINE, WIPEOUT and MULTILEADER follow a transform: every matrix that keeps shapes
// moves what they draw exactly where it moves the plane; a matrix the kind cannot
// follow is refused and changes nothing.
#include "../src/DxfOwnership.h"

#include <OdDb/OdDb.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace
{

class KeptTransforms : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }
};

bool keptNear(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return a.isEqualTo(b, OdGeTol(1e-9));
}

bool keptNear(const OdGeVector3d& a, const OdGeVector3d& b)
{
    return (a - b).length() < 1e-9;
}

struct Matrix
{
    const char* name;
    OdGeMatrix3d xform;
    double scale; // 0: the matrix does not keep shapes
};

std::vector<Matrix> keptMatrices()
{
    std::vector<Matrix> rows;
    OdGeMatrix3d m;
    rows.push_back({"move", m.setToTranslation({1000, 1000, 0}), 1});
    rows.push_back(
        {"turn about a point", m.setToRotation(std::numbers::pi / 3, {0, 0, 1}, {5, 5, 0}), 1});
    rows.push_back({"scale about a point", m.setToScaling(2.5, {1, 2, 0}), 2.5});
    rows.push_back({"mirror in x = 3", m.setToScaling(OdGeScale3d(-1, 1, 1), {3, 0, 0}), 1});
    rows.push_back({"tilt out of the plane", m.setToRotation(std::numbers::pi / 2, {1, 0, 0}), 1});
    OdGeMatrix3d mirrorAndScale;
    mirrorAndScale.setToScaling(OdGeScale3d(0.5, -0.5, 0.5));
    mirrorAndScale.preMultBy(OdGeMatrix3d().setToTranslation({-7, 3, 2}));
    rows.push_back({"mirror, scale and move", mirrorAndScale, 0.5});
    rows.push_back({"stretch", m.setToScaling(OdGeScale3d(2, 1, 1)), 0});
    return rows;
}

const OdDbDxfItem* itemAt(const OdDbObject& object, const OdChar* marker, int code, int n = 0)
{
    const OdDbDxfItem* item = object.findField(marker, code, n);
    EXPECT_NE(item, nullptr) << code;
    return item;
}

// Two vertices, one element at offset 0.5 and one at -0.5 with a dash break.
OdDbMlinePtr twoVertexMline()
{
    OdDbMlinePtr mline = OdDbMline::createObject();
    OdDbDxfItems& items = mline->itemsForUpdate();
    items.clear();
    const std::vector<OdDbDxfItem> section = {{100, L"AcDbMline"},
                                              {2, L"STANDARD"},
                                              {40, 2.0},
                                              {70, 0},
                                              {71, 1},
                                              {72, 2},
                                              {73, 2},
                                              {10, 1.0, 1.0, 0.0},
                                              {210, 0.0, 0.0, 1.0},
                                              {11, 1.0, 1.0, 0.0},
                                              {12, 1.0, 0.0, 0.0},
                                              {13, 0.0, 1.0, 0.0},
                                              {74, 1},
                                              {41, 0.5},
                                              {75, 0},
                                              {74, 2},
                                              {41, -0.5},
                                              {41, 3.0},
                                              {75, 0},
                                              {11, 9.0, 1.0, 0.0},
                                              {12, 1.0, 0.0, 0.0},
                                              {13, 0.0, 1.0, 0.0},
                                              {74, 1},
                                              {41, 0.5},
                                              {75, 0},
                                              {74, 1},
                                              {41, -0.5},
                                              {75, 0}};
    for (const OdDbDxfItem& item : section)
        items.push_back(item);
    return mline;
}

// Where an element of the line starts at a vertex: along the miter by its first parameter.
OdGePoint3d mlineElementStart(const OdDbMline& mline, int vertex, int parameter)
{
    const OdGePoint3d at = itemAt(mline, OdDbMline::kMarker, 11, vertex)->point();
    const OdGeVector3d miter = itemAt(mline, OdDbMline::kMarker, 13, vertex)->vector();
    return at + miter * itemAt(mline, OdDbMline::kMarker, 41, parameter)->real();
}

TEST_F(KeptTransforms, MlineFollowsEveryShapeKeepingMatrix)
{
    for (const Matrix& row : keptMatrices())
    {
        SCOPED_TRACE(row.name);
        OdDbMlinePtr mline = twoVertexMline();
        const OdDbDxfItems before = mline->items();
        const OdDbMlinePtr was = twoVertexMline();
        if (row.scale == 0)
        {
            EXPECT_EQ(mline->transformBy(row.xform), eInvalidInput);
            EXPECT_TRUE(mline->items() == before);
            continue;
        }
        ASSERT_EQ(mline->transformBy(row.xform), eOk);
        EXPECT_TRUE(keptNear(itemAt(*mline, OdDbMline::kMarker, 10)->point(),
                             row.xform * OdGePoint3d(1, 1, 0)));
        EXPECT_TRUE(keptNear(mline->vertexAt(1), row.xform * OdGePoint3d(9, 1, 0)));
        EXPECT_TRUE(keptNear(itemAt(*mline, OdDbMline::kMarker, 210)->vector(),
                             (row.xform * OdGeVector3d::kZAxis).normal()));
        EXPECT_DOUBLE_EQ(mline->scale(), 2.0 * row.scale);
        // Each element's start, its dash break and the segment's direction land
        // where the matrix puts them.
        const int firstParameterOfElement[] = {0, 1, 3, 4};
        for (int vertex = 0; vertex < 2; ++vertex)
            for (int element = 0; element < 2; ++element)
            {
                const int parameter = firstParameterOfElement[vertex * 2 + element];
                EXPECT_TRUE(keptNear(mlineElementStart(*mline, vertex, parameter),
                                     row.xform * mlineElementStart(*was, vertex, parameter)));
            }
        EXPECT_DOUBLE_EQ(itemAt(*mline, OdDbMline::kMarker, 41, 2)->real(), 3.0 * row.scale);
        EXPECT_TRUE(keptNear(itemAt(*mline, OdDbMline::kMarker, 12, 1)->vector(),
                             (row.xform * OdGeVector3d::kXAxis).normal()));
        // Counts and flags are not the transform's.
        for (int code : {70, 71, 72, 73})
            EXPECT_EQ(itemAt(*mline, OdDbMline::kMarker, code)->integer(),
                      itemAt(*was, OdDbMline::kMarker, code)->integer());
    }
}

OdDbEntityPtr keptEntity(const OdChar* dxfName, const std::vector<OdDbDxfItem>& section)
{
    OdDbEntityPtr entity = OdDbEntity::cast(dxfCreateGenericEntity().get());
    entity->setGeneratedDxfName(dxfName);
    OdDbDxfItems& items = entity->itemsForUpdate();
    items.clear();
    items.push_back(OdDbDxfItem(100, L"AcDbEntity"));
    items.push_back(OdDbDxfItem(8, L"0"));
    for (const OdDbDxfItem& item : section)
        items.push_back(item);
    return entity;
}

// A 10 x 10 mask of 100 x 100 pixels at (260, 0), clipped to a triangle in pixels.
OdDbEntityPtr wipeout()
{
    return keptEntity(L"WIPEOUT", {{100, L"AcDbWipeout"},
                                   {90, 0},
                                   {10, 260.0, 0.0, 0.0},
                                   {11, 0.1, 0.0, 0.0},
                                   {12, 0.0, 0.1, 0.0},
                                   {13, 100.0, 100.0},
                                   {340, OdInt64(0)},
                                   {70, 7},
                                   {280, 1},
                                   {71, 2},
                                   {91, 3},
                                   {14, -0.5, -0.5},
                                   {14, 99.5, -0.5},
                                   {14, -0.5, 99.5}});
}

TEST_F(KeptTransforms, WipeoutFollowsWithItsClipInPixels)
{
    std::vector<Matrix> rows = keptMatrices();
    OdGeMatrix3d shear;
    shear(0, 1) = 0.5;
    rows.push_back({"shear", shear, 0});
    for (const Matrix& row : rows)
    {
        SCOPED_TRACE(row.name);
        OdDbEntityPtr mask = wipeout();
        const OdDbEntityPtr was = wipeout();
        // Like an image, the mask is a parallelogram under any affine matrix.
        ASSERT_EQ(mask->transformBy(row.xform), eOk);
        const OdChar* marker = L"AcDbWipeout";
        const OdGePoint3d origin = itemAt(*mask, marker, 10)->point();
        const OdGeVector3d u = itemAt(*mask, marker, 11)->vector() * 100;
        const OdGeVector3d v = itemAt(*mask, marker, 12)->vector() * 100;
        EXPECT_TRUE(keptNear(origin, row.xform * OdGePoint3d(260, 0, 0)));
        EXPECT_TRUE(keptNear(origin + u + v, row.xform * OdGePoint3d(270, 10, 0)));
        EXPECT_TRUE(keptNear(origin + v, row.xform * OdGePoint3d(260, 10, 0)));
        for (int code : {13, 14})
            for (int n = 0; n < (code == 14 ? 3 : 1); ++n)
                EXPECT_TRUE(*itemAt(*mask, marker, code, n) == *itemAt(*was, marker, code, n));
    }
    OdDbEntityPtr mask = wipeout();
    const OdDbDxfItems before = mask->items();
    OdGeMatrix3d flatten;
    flatten.setToScaling(OdGeScale3d(1, 0, 1));
    EXPECT_EQ(mask->transformBy(flatten), eInvalidInput);
    EXPECT_TRUE(mask->items() == before);
}

// A multileader with an MTEXT content and a block content part, one leader of one line.
OdDbEntityPtr multileader()
{
    return keptEntity(L"MULTILEADER", {{100, L"AcDbMLeader"},
                                       {270, 2},
                                       {300, L"CONTEXT_DATA{"},
                                       {40, 1.0},
                                       {10, 310.0, 10.0, 0.0},
                                       {41, 2.5},
                                       {140, 4.0},
                                       {145, 2.0},
                                       {174, 1},
                                       {290, 1},
                                       {304, L"ML"},
                                       {11, 0.0, 0.0, 1.0},
                                       {12, 312.0, 11.0, 0.0},
                                       {13, 1.0, 0.0, 0.0},
                                       {42, 0.0},
                                       {43, 20.0},
                                       {44, 0.0},
                                       {45, 1.0},
                                       {296, 1},
                                       {14, 0.0, 0.0, 1.0},
                                       {15, 330.0, 10.0, 0.0},
                                       {16, 1.0, 1.0, 1.0},
                                       {46, 0.0},
                                       {47, 1.0},
                                       {47, 0.0},
                                       {47, 0.0},
                                       {47, 330.0},
                                       {47, 0.0},
                                       {47, 1.0},
                                       {47, 0.0},
                                       {47, 10.0},
                                       {47, 0.0},
                                       {47, 0.0},
                                       {47, 1.0},
                                       {47, 0.0},
                                       {47, 0.0},
                                       {47, 0.0},
                                       {47, 0.0},
                                       {47, 1.0},
                                       {110, 0.0, 0.0, 0.0},
                                       {111, 1.0, 0.0, 0.0},
                                       {112, 0.0, 1.0, 0.0},
                                       {297, 0},
                                       {302, L"LEADER{"},
                                       {290, 1},
                                       {291, 1},
                                       {10, 308.0, 10.0, 0.0},
                                       {11, 1.0, 0.0, 0.0},
                                       {90, 0},
                                       {40, 8.0},
                                       {304, L"LEADER_LINE{"},
                                       {10, 300.0, 0.0, 0.0},
                                       {10, 302.0, 5.0, 0.0},
                                       {91, 0},
                                       {305, L"}"},
                                       {271, 0},
                                       {303, L"}"},
                                       {272, 9},
                                       {273, 9},
                                       {301, L"}"},
                                       {340, OdInt64(0)},
                                       {90, 0},
                                       {170, 1},
                                       {41, 8.0},
                                       {42, 4.0},
                                       {172, 2},
                                       {10, 1.0, 1.0, 1.0},
                                       {43, 0.0},
                                       {45, 1.0}});
}

TEST_F(KeptTransforms, MultileaderFollowsEveryShapeKeepingMatrix)
{
    const OdChar* marker = L"AcDbMLeader";
    for (const Matrix& row : keptMatrices())
    {
        SCOPED_TRACE(row.name);
        OdDbEntityPtr leader = multileader();
        const OdDbDxfItems before = leader->items();
        if (row.scale == 0)
        {
            EXPECT_EQ(leader->transformBy(row.xform), eInvalidInput);
            EXPECT_TRUE(leader->items() == before);
            continue;
        }
        ASSERT_EQ(leader->transformBy(row.xform), eOk);
        const double s = row.scale;
        const bool mirror = (row.xform * OdGeVector3d::kXAxis)
                                .crossProduct(row.xform * OdGeVector3d::kYAxis)
                                .dotProduct(row.xform * OdGeVector3d::kZAxis) < 0;
        auto point = [&](int code, int n) { return itemAt(*leader, marker, code, n)->point(); };
        auto real = [&](int code, int n) { return itemAt(*leader, marker, code, n)->real(); };
        // Content base, text location, block position, plane origin, landing point and
        // the leader line's vertices (in the order they are stored).
        EXPECT_TRUE(keptNear(point(10, 0), row.xform * OdGePoint3d(310, 10, 0)));
        EXPECT_TRUE(keptNear(point(12, 0), row.xform * OdGePoint3d(312, 11, 0)));
        EXPECT_TRUE(keptNear(point(15, 0), row.xform * OdGePoint3d(330, 10, 0)));
        EXPECT_TRUE(keptNear(point(110, 0), row.xform * OdGePoint3d(0, 0, 0)));
        EXPECT_TRUE(keptNear(point(10, 1), row.xform * OdGePoint3d(308, 10, 0)));
        EXPECT_TRUE(keptNear(point(10, 2), row.xform * OdGePoint3d(300, 0, 0)));
        EXPECT_TRUE(keptNear(point(10, 3), row.xform * OdGePoint3d(302, 5, 0)));
        // Directions: the text's, the plane's axes, the dogleg's.
        const OdGeVector3d x = (row.xform * OdGeVector3d::kXAxis).normal();
        const OdGeVector3d normal = (row.xform * OdGeVector3d::kZAxis).normal();
        EXPECT_TRUE(keptNear(itemAt(*leader, marker, 13)->vector(), x));
        EXPECT_TRUE(keptNear(itemAt(*leader, marker, 111)->vector(), x));
        EXPECT_TRUE(keptNear(itemAt(*leader, marker, 112)->vector(),
                             (row.xform * OdGeVector3d::kYAxis).normal()));
        EXPECT_TRUE(keptNear(itemAt(*leader, marker, 11, 0)->vector(), normal));
        EXPECT_TRUE(keptNear(itemAt(*leader, marker, 11, 1)->vector(), x));
        // The text's rotation, measured in its new plane, runs along the new direction.
        const double angle = real(42, 0);
        EXPECT_TRUE(keptNear(OdGeMatrix3d::planeToWorld(normal) *
                                 OdGeVector3d(std::cos(angle), std::sin(angle), 0),
                             x));
        // Sizes: scale, text height, arrow, landing gap, text width, dogleg; and their
        // copies in the leader's own part.
        EXPECT_DOUBLE_EQ(real(40, 0), s);
        EXPECT_DOUBLE_EQ(real(41, 0), 2.5 * s);
        EXPECT_DOUBLE_EQ(real(140, 0), 4.0 * s);
        EXPECT_DOUBLE_EQ(real(145, 0), 2.0 * s);
        EXPECT_DOUBLE_EQ(real(43, 0), 20.0 * s);
        EXPECT_DOUBLE_EQ(real(40, 1), 8.0 * s);
        EXPECT_DOUBLE_EQ(real(41, 1), 8.0 * s);
        EXPECT_DOUBLE_EQ(real(42, 1), 4.0 * s);
        EXPECT_DOUBLE_EQ(real(45, 0), 1.0); // the text's line spacing is a factor
        EXPECT_DOUBLE_EQ(real(45, 1), s);
        // The block: its matrix carries its origin, its axes scaled (y turned over by a
        // mirror), and the own part's copy of its scale matches.
        OdGeMatrix3d block;
        for (unsigned k = 0; k < 16; ++k)
            block(k / 4, k % 4) = real(47, int(k));
        EXPECT_TRUE(keptNear(block * OdGePoint3d(0, 0, 0), row.xform * OdGePoint3d(330, 10, 0)));
        EXPECT_TRUE(keptNear(block * OdGePoint3d(1, 1, 0), row.xform * OdGePoint3d(331, 11, 0)));
        const OdGeVector3d blockScale = itemAt(*leader, marker, 16)->vector();
        EXPECT_TRUE(keptNear(blockScale, OdGeVector3d(s, mirror ? -s : s, s)));
        EXPECT_TRUE(keptNear(itemAt(*leader, marker, 10, 4)->vector(), blockScale));
        const double blockAngle = real(46, 0);
        EXPECT_TRUE(keptNear(OdGeMatrix3d::planeToWorld(itemAt(*leader, marker, 14)->vector()) *
                                 OdGeVector3d(std::cos(blockAngle), std::sin(blockAngle), 0),
                             x));
        EXPECT_DOUBLE_EQ(real(43, 1), blockAngle);
        EXPECT_EQ(itemAt(*leader, marker, 297)->integer(), mirror ? 1 : 0);
        // Text, counts and flags are not the transform's.
        EXPECT_EQ(itemAt(*leader, marker, 304)->text(), OdString(L"ML"));
        EXPECT_EQ(leader->items().size(), before.size());
    }
}

// Where the copy in column c and row r of a grid lies.
OdGePoint3d gridCopyAt(const OdDbMInsertBlock& grid, int c, int r)
{
    const double a = grid.rotation();
    const double x = c * grid.columnSpacing();
    const double y = r * grid.rowSpacing();
    return grid.position() + OdGeMatrix3d::planeToWorld(grid.normal()) *
                                 OdGeVector3d(x * std::cos(a) - y * std::sin(a),
                                              x * std::sin(a) + y * std::cos(a), 0);
}

TEST_F(KeptTransforms, ShapeGridAndTableFollowWhatTheyCan)
{
    for (const Matrix& row : keptMatrices())
    {
        SCOPED_TRACE(row.name);
        OdDbShapePtr shape = OdDbShape::createObject();
        shape->setPosition({4, 5, 0});
        shape->setSize(2);
        shape->setRotation(0.25);
        const OdDbDxfItems before = shape->items();
        const bool mirror = std::string(row.name).find("mirror") != std::string::npos;
        // A shape has no mirrored form.
        if (row.scale == 0 || mirror)
        {
            EXPECT_EQ(shape->transformBy(row.xform), eInvalidInput);
            EXPECT_TRUE(shape->items() == before);
        }
        else
        {
            const OdGeVector3d along = row.xform * OdGeVector3d(std::cos(0.25), std::sin(0.25), 0);
            ASSERT_EQ(shape->transformBy(row.xform), eOk);
            EXPECT_TRUE(keptNear(shape->position(), row.xform * OdGePoint3d(4, 5, 0)));
            EXPECT_DOUBLE_EQ(shape->size(), 2 * row.scale);
            EXPECT_TRUE(keptNear(shape->normal(), (row.xform * OdGeVector3d::kZAxis).normal()));
            EXPECT_TRUE(keptNear(
                OdGeMatrix3d::planeToWorld(shape->normal()) *
                    OdGeVector3d(std::cos(shape->rotation()), std::sin(shape->rotation()), 0),
                along.normal()));
        }

        // A table follows a move or turn, its rows' direction with it.
        OdDbTablePtr table = OdDbTable::createObject();
        table->setPosition({1, 2, 0});
        table->putField(OdDbTable::kMarker, OdDbDxfItem(11, 1.0, 0.0, 0.0));
        const OdDbDxfItems tableBefore = table->items();
        if (row.scale != 1 || mirror)
        {
            EXPECT_EQ(table->transformBy(row.xform), eInvalidInput);
            EXPECT_TRUE(table->items() == tableBefore);
        }
        else
        {
            ASSERT_EQ(table->transformBy(row.xform), eOk);
            EXPECT_TRUE(keptNear(table->position(), row.xform * OdGePoint3d(1, 2, 0)));
            EXPECT_TRUE(keptNear(itemAt(*table, OdDbTable::kMarker, 11)->vector(),
                                 row.xform * OdGeVector3d::kXAxis));
        }

        OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
        grid->setPosition({2, 3, 0});
        grid->setRotation(0.5);
        grid->setColumns(3);
        grid->setRows(2);
        grid->setColumnSpacing(4);
        grid->setRowSpacing(5);
        std::vector<OdGePoint3d> copies;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                copies.push_back(row.xform * gridCopyAt(*grid, c, r));
        if (row.scale == 0)
        {
            EXPECT_EQ(grid->transformBy(row.xform), eInvalidInput);
            continue;
        }
        ASSERT_EQ(grid->transformBy(row.xform), eOk);
        // Every copy of the grid lands where the matrix puts it.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                EXPECT_TRUE(keptNear(gridCopyAt(*grid, c, r), copies[size_t(c * 2 + r)]))
                    << c << "," << r;
    }
}

struct KeptKindRow
{
    const char* name;
    const OdChar* dxfName;
    const OdChar* marker;
    std::vector<OdDbDxfItem> section;
    std::set<std::string> follows; // the matrices of keptMatrices() it follows
};

// Each kind moves its position (its first 10 in its section) exactly where the matrix
// puts it, or refuses the matrix and keeps every item.
TEST_F(KeptTransforms, OtherKeptKindsFollowOrRefuse)
{
    const std::set<std::string> shapeKeeping = {"move",
                                                "turn about a point",
                                                "scale about a point",
                                                "mirror in x = 3",
                                                "tilt out of the plane",
                                                "mirror, scale and move"};
    const KeptKindRow rows[] = {
        {"mesh",
         L"MESH",
         L"AcDbSubDMesh",
         {{100, L"AcDbSubDMesh"},
          {71, 2},
          {72, 0},
          {91, 0},
          {92, 3},
          {10, 1.0, 2.0, 0.0},
          {10, 4.0, 2.0, 0.0},
          {10, 1.0, 6.0, 1.0},
          {93, 4},
          {90, 3},
          {90, 0},
          {90, 1},
          {90, 2}},
         {"move", "turn about a point", "scale about a point", "mirror in x = 3",
          "tilt out of the plane", "mirror, scale and move", "stretch"}},
        {"tolerance",
         L"TOLERANCE",
         L"AcDbFcf",
         {{100, L"AcDbFcf"},
          {3, L"Standard"},
          {10, 5.0, 5.0, 0.0},
          {1, L"{\\Fgdt;j}%%v0.1"},
          {11, 1.0, 0.0, 0.0}},
         {"move", "turn about a point", "tilt out of the plane"}},
        {"light",
         L"LIGHT",
         L"AcDbLight",
         {{100, L"AcDbLight"},
          {90, 1},
          {1, L"Lamp"},
          {70, 2},
          {10, 5.0, 5.0, 3.0},
          {11, 5.0, 0.0, 0.0},
          {41, 1.0},
          {42, 10.0}},
         {"move", "turn about a point", "mirror in x = 3", "tilt out of the plane"}},
        {"underlay",
         L"PDFUNDERLAY",
         L"AcDbUnderlayReference",
         {{100, L"AcDbUnderlayReference"},
          {340, OdInt64(0)},
          {10, 5.0, 5.0, 0.0},
          {41, 2.0},
          {42, 2.0},
          {43, 2.0},
          {50, 30.0},
          {210, 0.0, 0.0, 1.0},
          {280, 2},
          {11, 0.0, 0.0},
          {11, 3.0, 3.0}},
         {"move", "turn about a point", "scale about a point", "tilt out of the plane"}},
        {"OLE frame",
         L"OLE2FRAME",
         L"AcDbOle2Frame",
         {{100, L"AcDbOle2Frame"},
          {70, 2},
          {3, L"Paintbrush Picture"},
          {10, 5.0, 8.0, 0.0},
          {11, 9.0, 5.0, 0.0},
          {71, 2},
          {72, 0},
          {73, 2},
          {90, 0}},
         {"move", "scale about a point"}},
        {"helix",
         L"HELIX",
         L"AcDbHelix",
         {{100, L"AcDbSpline"},
          {210, 0.0, 0.0, 1.0},
          {70, 0},
          {71, 3},
          {72, 0},
          {73, 0},
          {74, 0},
          {100, L"AcDbHelix"},
          {90, 29},
          {91, 63},
          {10, 5.0, 5.0, 0.0},
          {11, 7.0, 5.0, 0.0},
          {12, 0.0, 0.0, 1.0},
          {40, 2.0},
          {41, 3.0},
          {42, 1.5},
          {290, 1},
          {280, 1}},
         shapeKeeping},
    };
    for (const KeptKindRow& kind : rows)
        for (const Matrix& row : keptMatrices())
        {
            SCOPED_TRACE(std::string(kind.name) + ", " + row.name);
            OdDbEntityPtr entity = keptEntity(kind.dxfName, kind.section);
            const OdDbDxfItems before = entity->items();
            const OdGePoint3d at = itemAt(*entity, kind.marker, 10)->point();
            if (kind.follows.count(row.name) == 0)
            {
                EXPECT_EQ(entity->transformBy(row.xform), eInvalidInput);
                EXPECT_TRUE(entity->items() == before);
                continue;
            }
            ASSERT_EQ(entity->transformBy(row.xform), eOk);
            EXPECT_TRUE(keptNear(itemAt(*entity, kind.marker, 10)->point(), row.xform * at));
            EXPECT_EQ(entity->items().size(), before.size());
        }

    // The underlay's rotation follows a turn and its scale a scale; its clip stays.
    OdDbEntityPtr underlay = keptEntity(rows[3].dxfName, rows[3].section);
    OdGeMatrix3d turn;
    turn.setToRotation(std::numbers::pi / 6, {0, 0, 1}, {1, 1, 0});
    turn.preMultBy(OdGeMatrix3d().setToScaling(3.0));
    ASSERT_EQ(underlay->transformBy(turn), eOk);
    const OdChar* reference = L"AcDbUnderlayReference";
    EXPECT_NEAR(itemAt(*underlay, reference, 50)->real(), 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(itemAt(*underlay, reference, 41)->real(), 6.0);
    EXPECT_TRUE(keptNear(itemAt(*underlay, reference, 11, 1)->point(), OdGePoint3d(3, 3, 0)));

    // A mirror turns the helix's hand; its radius and turn height follow a scale.
    OdDbEntityPtr helix = keptEntity(rows[5].dxfName, rows[5].section);
    OdGeMatrix3d mirror;
    mirror.setToScaling(OdGeScale3d(-2, 2, 2));
    ASSERT_EQ(helix->transformBy(mirror), eOk);
    EXPECT_EQ(itemAt(*helix, L"AcDbHelix", 290)->integer(), 0);
    EXPECT_DOUBLE_EQ(itemAt(*helix, L"AcDbHelix", 40)->real(), 4.0);
    EXPECT_DOUBLE_EQ(itemAt(*helix, L"AcDbHelix", 42)->real(), 3.0);
    EXPECT_DOUBLE_EQ(itemAt(*helix, L"AcDbHelix", 41)->real(), 3.0);
}

// A copy of a kind kept as read is of that kind and follows a transform as it does.
TEST_F(KeptTransforms, CopiesOfKeptKindsKeepTheirKind)
{
    const OdDbEntityPtr original = wipeout();
    OdDbEntityPtr copy = OdDbEntity::cast(original->clone().get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->dxfTypeName(), OdString(L"WIPEOUT"));
    EXPECT_TRUE(copy->items() == original->items());
    OdGeMatrix3d move;
    move.setToTranslation({5, 0, 0});
    ASSERT_EQ(copy->transformBy(move), eOk);
    EXPECT_TRUE(keptNear(itemAt(*copy, L"AcDbWipeout", 10)->point(), OdGePoint3d(265, 0, 0)));
    EXPECT_TRUE(keptNear(itemAt(*original, L"AcDbWipeout", 10)->point(), OdGePoint3d(260, 0, 0)));
}

TEST_F(KeptTransforms, KindsWithoutTransformSayNotApplicable)
{
    OdDbEntityPtr body =
        keptEntity(L"3DSOLID", {{100, L"AcDbModelerGeometry"}, {70, 1}, {1, L"data"}});
    const OdDbDxfItems before = body->items();
    OdGeMatrix3d move;
    move.setToTranslation({1, 2, 3});
    EXPECT_EQ(body->transformBy(move), eNotApplicable);
    EXPECT_TRUE(body->items() == before);
}

} // namespace
