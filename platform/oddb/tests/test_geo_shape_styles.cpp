// Drawing styles the view shows: the strokes of shape definitions, shape files and
// the SHAPE entities drawn from them, font changes in multi-line text, and the
// gradients that hatches keep.

#include "../src/GeoHatchGradient.h"
#include "../src/FileStamps.h"
#include "../src/GeoShapeFonts.h"
#include "../src/GeoShapeStrokes.h"
#include "../src/MTextFormat.h"
#include "CoreTestSupport.h"
#include "NoOpWorldDraw.h"
#include "DxfTestData.h"

#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbShape.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdDb/OdShxFont.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <numbers>
#include <thread>
#include <vector>

using namespace oddbgeo;

namespace
{
constexpr double kShapeStylesPi = std::numbers::pi;

using ShapeStylesBytes = std::vector<OdUInt8>;

// One row of the stroke table: definitions by shape number, and the strokes expected from shape 1.
// The other numbers are there to be called as sub-shapes or, in the last row, to leave shape 1
// undefined. The definitions need no closing zero.
struct ShapeStylesStrokeCase
{
    const char* what;
    std::map<OdUInt16, ShapeStylesBytes> shapes; // shape 1 is drawn
    // Per stroke: its first and last point and how many points it has (0: any
    // number above two, for arcs).
    struct Stroke
    {
        OdGePoint2d first;
        OdGePoint2d last;
        size_t points;
    };
    std::vector<Stroke> strokes;
};

bool shapeStylesNear(const OdGePoint2d& a, const OdGePoint2d& b)
{
    return a.isEqualTo(b, OdGeTol(1e-9));
}

// An "AutoCAD-86 shapes 1.0" file of (number, name, definition) shapes.
QByteArray shapeStylesFile(const std::vector<std::tuple<OdUInt16, const char*, ShapeStylesBytes>>& shapes)
{
    // Appends the low byte first: 65 becomes the bytes 0x41 0x00.
    const auto word = [](QByteArray& out, int value)
    {
        out.append(char(value & 0xFF));
        out.append(char((value >> 8) & 0xFF));
    };
    QByteArray data("AutoCAD-86 shapes 1.0\r\n\x1a");
    word(data, 0);
    word(data, 0);
    // The third word is the number of shapes. That many pairs of shape number and body length
    // follow, and then the bodies in the same order.
    word(data, int(shapes.size()));
    // Collected apart from data, because the index of numbers and lengths has to be complete
    // before the first body starts.
    QByteArray bodies;
    for (const auto& [number, name, definition] : shapes)
    {
        QByteArray body(name);
        body.append('\0');
        for (OdUInt8 b : definition)
            body.append(char(b));
        // Closes the definition. The body length below counts this zero and the one after the
        // name, so "BOX" with one byte takes 3 + 1 + 1 + 1 = 6. A reader hands the closing zero
        // back as part of the definition.
        body.append('\0');
        word(data, number);
        word(data, int(body.size()));
        bodies += body;
    }
    return data + bodies;
}

class ShapeStylesDrawing : public coretest::CoreTest
{
protected:
    // Read into a database of its own, as a drawing is opened.
    void SetUp() override
    {
        CoreTest::SetUp();
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        db->setAppServices(&host);
        oddbReadDxf(db.get(), dxftest::fixtureStream("view_styles.dxf").get());
        db->setFilename(OdString(QString::fromStdString(dxftest::fixturePath("view_styles.dxf"))
                                     .toStdWString()
                                     .c_str()));
    }

    // Collects the model space entities of class T in the order of the drawing, and tests pick
    // them by index from that order. The objects are opened for read, so a caller that changes one
    // has to call upgradeOpen() first. The new smart pointer adds a reference, which keeps the
    // object open after the loop's own pointer is gone.
    template <class T> std::vector<OdSmartPtr<T>> modelSpace()
    {
        std::vector<OdSmartPtr<T>> found;
        const OdDbObjectPtr space = db->getModelSpaceId().openObject();
        OdDbObjectIteratorPtr it = static_cast<OdDbBlockTableRecord*>(space.get())->newIterator();
        for (; !it->done(); it->step())
        {
            OdDbObjectPtr object = it->objectId().openObject();
            if (T* typed = dynamic_cast<T*>(object.get()))
                found.push_back(OdSmartPtr<T>(typed));
        }
        return found;
    }

    // The style "TQFONT", drawn with the fixture's shape font.
    OdDbObjectId addShapeFontStyle()
    {
        OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(OdString(L"TQFONT"));
        // The font is named by its full path.
        record->setFileName(OdString(
            QString::fromStdString(dxftest::fixturePath("tqfont.shx")).toStdWString().c_str()));
        OdDbSymbolTablePtr table =
            OdDbSymbolTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
        // Returns the id of the new record, which callers can go on using after the record and the
        // table have been closed here.
        return table->add(record.get());
    }

    // A member and not a local, because SetUp() hands its address to the database.
    // OdStaticRxObject lets a reference-counted class live outside the heap, with no deletion on
    // release.
    OdStaticRxObject<OdDbHostAppServices> host;
};
} // namespace

// A byte whose high digit is not 0 is a vector, with its length in the high digit and one of 16
// directions in the low one. Direction 0 is +x, 4 is +y, E is (1, -1), and 3 and 9 are the half
// steps (0.5, 1) and (-1, -0.5). The first row thus goes (0, 0), (0, 1), (2, 1), (4, -1). In the
// second, 0x23 leads to (1, 2) and 0x29 back by (2, 1) to (-1, 1).
TEST(ShapeStyles, DefinitionBytesGiveStrokes)
{
    // The sine of 45 degrees, for the clockwise arc. In its byte 0x92 the top bit means clockwise,
    // the 1 the starting octant and the 2 the octants covered. With radius 1 the arc runs from (r,
    // r) to (r, -r) about its centre, so the pen moves by (0, -2r). The arc 0x02 starts at octant
    // 0, so with radius 2 its centre is (-2, 0) and it ends at (-2, 2).
    const double r = std::sqrt(0.5);
    // Bytes below 0x10 are commands: 1 and 2 lower and raise the pen, 3 and 4 divide and multiply
    // the scale, 5 and 6 push and pop the position, 7 calls a sub-shape. 8 moves by two signed
    // bytes, 9 repeats that until 0, 0, and 12 and 13 do the same with a bulge as third byte. 14
    // skips the next command together with its operands. Scale row: 2 / 2 = 1, then 1 * 4 / 2 = 2,
    // which ends at 3.
    const ShapeStylesStrokeCase cases[] = {
        {"lengths and directions", {{1, {0x14, 0x20, 0x2E}}}, {{{0, 0}, {4, -1}, 4}}},
        {"half steps", {{1, {0x23, 0x29}}}, {{{0, 0}, {-1, 1}, 3}}},
        {"pen up splits strokes", {{1, {0x10, 2, 0x10, 1, 0x10}}}, {{{0, 0}, {1, 0}, 2}, {{2, 0}, {3, 0}, 2}}},
        {"scale down, then up", {{1, {3, 2, 0x20, 4, 4, 0x10}}}, {{{0, 0}, {3, 0}, 3}}},
        {"push and pop", {{1, {5, 0x14, 6, 0x10}}}, {{{0, 0}, {0, 1}, 2}, {{0, 0}, {1, 0}, 2}}},
        {"displacement, then several", {{1, {8, 3, 0xFE, 9, 1, 1, 2, 0, 0, 0, 0x10}}},
         {{{0, 0}, {7, -1}, 5}}},
        {"counter-clockwise octant arc", {{1, {10, 2, 0x02}}}, {{{0, 0}, {-2, 2}, 0}}},
        {"clockwise octant arc", {{1, {10, 1, 0x92}}}, {{{0, 0}, {0, -2 * r}, 0}}},
        {"fractional arc, whole octants", {{1, {11, 0, 0, 0, 2, 0x02}}}, {{{0, 0}, {-2, 2}, 0}}},
        {"bulge arc", {{1, {12, 2, 0, 127}}}, {{{0, 0}, {2, 0}, 0}}},
        {"several bulge arcs", {{1, {13, 2, 0, 127, 2, 0, 0, 0, 0}}}, {{{0, 0}, {4, 0}, 0}}},
        {"sub-shape continues the stroke", {{1, {7, 2, 0x10}}, {2, {0x14}}}, {{{0, 0}, {1, 1}, 3}}},
        {"a shape that calls itself stops", {{1, {0x10, 7, 1}}}, {{{0, 0}, {9, 0}, 10}}},
        {"unknown sub-shape draws nothing", {{1, {7, 9, 0x10}}}, {{{0, 0}, {1, 0}, 2}}},
        {"vertical-only vector skipped", {{1, {14, 0x14, 0x10}}}, {{{0, 0}, {1, 0}, 2}}},
        {"vertical-only displacement skipped", {{1, {14, 8, 5, 5, 0x10}}}, {{{0, 0}, {1, 0}, 2}}},
        {"vertical-only displacements skipped", {{1, {14, 9, 1, 1, 0, 0, 0x10}}}, {{{0, 0}, {1, 0}, 2}}},
        {"ends at the first zero", {{1, {0x10, 0, 0x10}}}, {{{0, 0}, {1, 0}, 2}}},
        {"truncated displacement", {{1, {0x10, 8, 1}}}, {{{0, 0}, {1, 0}, 2}}},
        {"truncated scale", {{1, {0x10, 3}}}, {{{0, 0}, {1, 0}, 2}}},
        {"endless displacements", {{1, {0x10, 9, 1, 1}}}, {{{0, 0}, {2, 1}, 3}}},
        {"a pen-up move alone", {{1, {2, 0x10}}}, {}},
        {"unknown shape", {{2, {0x10}}}, {}},
    };
    for (const ShapeStylesStrokeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Definitions are fetched through the callback, sub-shapes included, and null means there
        // is no such shape. The shape that calls itself finds itself here again and adds one unit
        // per level. Its expected end at x = 9 shows that the depth of calls is bounded.
        const auto strokes = shapeStrokes(1,
                                          [&c](OdUInt16 code) -> const std::vector<OdUInt8>*
                                          {
                                              const auto found = c.shapes.find(code);
                                              return found != c.shapes.end() ? &found->second
                                                                             : nullptr;
                                          });
        // Has to stop the test on a mismatch, since the loop below indexes the expected strokes by
        // the drawn ones.
        ASSERT_EQ(strokes.size(), c.strokes.size());
        for (size_t i = 0; i < strokes.size(); ++i)
        {
            const auto& want = c.strokes[i];
            EXPECT_TRUE(shapeStylesNear(strokes[i].front(), want.first)) << i;
            EXPECT_TRUE(shapeStylesNear(strokes[i].back(), want.last))
                << i << ": " << strokes[i].back().x << ", " << strokes[i].back().y;
            if (want.points != 0)
                EXPECT_EQ(strokes[i].size(), want.points) << i;
            else
                EXPECT_GT(strokes[i].size(), 2u) << i;
        }
    }
}

// The arcs pass where their circles do: the counter-clockwise quarter about
// (-2, 0) through 45 degrees, the bulge half circle below its chord.
TEST(ShapeStyles, ArcsFollowTheirCircles)
{
    // Shape 1 is a quarter of radius 2 and shape 2 a bulge arc over the chord from (0, 0) to (2,
    // 0). Bulge 127 is the full value, a half circle, so its centre is (1, 0) and its radius 1.
    const std::map<OdUInt16, ShapeStylesBytes> shapes = {{1, {10, 2, 0x02}}, {2, {12, 2, 0, 127}}};
    // at() throws for an unknown number, which will do here because neither definition calls a
    // sub-shape.
    const auto definitionOf = [&shapes](OdUInt16 code) { return &shapes.at(code); };
    const auto quarter = shapeStrokes(1, definitionOf);
    ASSERT_EQ(quarter.size(), 1u);
    for (const OdGePoint2d& p : quarter.front())
        EXPECT_NEAR(std::hypot(p.x + 2.0, p.y), 2.0, 1e-9);
    const auto half = shapeStrokes(2, definitionOf);
    ASSERT_EQ(half.size(), 1u);
    // Starts at the height of the chord, so it changes only if the arc goes below it.
    double lowest = 0.0;
    for (const OdGePoint2d& p : half.front())
    {
        EXPECT_NEAR(std::hypot(p.x - 1.0, p.y), 1.0, 1e-9);
        lowest = std::min(lowest, p.y);
    }
    // Looser than the checks on the radius: the points lie on the circle, but none of them has to
    // fall exactly on its lowest point.
    EXPECT_NEAR(lowest, -1.0, 1e-3);
}

TEST(ShapeStyles, ShapeFilesGiveNamesBytesAndTheFontHeight)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Writes a file into the folder and returns its path. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value. The QFile closes when the lambda returns, so the
    // bytes are on disk before load() opens the file.
    const auto write = [&folder](const char* name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return OdString(folder.filePath(name).toStdWString().c_str());
    };
    // Shape 0 describes the font itself, and its first byte comes back as above(). The shape file
    // loaded further down has no shape 0, and its height is 0.
    const QByteArray fontBytes =
        shapeStylesFile({{0, "test font", {6, 2, 0}}, {65, "", {0x44}}, {66, "", {0x40}}});
    OdShxFont font;
    ASSERT_TRUE(font.load(write("font.shx", fontBytes)));
    EXPECT_EQ(font.above(), 6);
    ASSERT_NE(font.shapeBytes(65), nullptr);
    // The definition is returned together with the closing zero that shapeStylesFile() wrote.
    EXPECT_EQ(*font.shapeBytes(65), ShapeStylesBytes({0x44, 0}));
    EXPECT_EQ(font.shapeBytes(67), nullptr);

    OdShxFont shapes;
    ASSERT_TRUE(shapes.load(write("shapes.shx", shapeStylesFile({{7, "BOX", {0x10}}, {9, "Dot", {}}}))));
    EXPECT_EQ(shapes.above(), 0);
    OdUInt16 code = 0;
    // Names are found without regard to case, while getShapeName() gives the name as it was
    // written.
    EXPECT_TRUE(shapes.findShape(L"box", code));
    EXPECT_EQ(code, 7);
    EXPECT_TRUE(shapes.findShape(L"DOT", code));
    EXPECT_EQ(code, 9);
    EXPECT_FALSE(shapes.findShape(L"LINE", code));
    EXPECT_EQ(shapes.getShapeName(9), OdString(L"Dot"));

    // A file cut inside its second shape keeps the first; another kind of file loads nothing.
    OdShxFont cut;
    // The body of "Dot" is five bytes, its name and two zeros. Without the last two it is shorter
    // than the index says, so that shape is dropped while load() still succeeds.
    ASSERT_TRUE(cut.load(
        write("cut.shx", shapeStylesFile({{7, "BOX", {0x10}}, {9, "Dot", {}}}).chopped(2))));
    EXPECT_EQ(cut.getAvailableChars(), std::vector<OdUInt16>({7}));
    OdShxFont other;
    // The signature in the first line decides whether the file is read, and an unknown one leaves
    // the font empty.
    EXPECT_FALSE(other.load(write("other.shx", QByteArray("AutoCAD-86 unifont 1.0\r\n\x1a"))));
    EXPECT_TRUE(other.getAvailableChars().empty());
    EXPECT_EQ(shapeFontAt(OdString(folder.filePath("missing.shx").toStdWString().c_str())), nullptr);
}

// Characters of a shape font sit in their cells; those the font lacks leave them empty.
TEST(ShapeStyles, TextInAShapeFontPlacesEachCharacter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("bars.shx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The font reaches 2 units above its baseline, and its "I" is the single vector 0x24, 2 units
    // straight up.
    file.write(shapeStylesFile({{0, "bars", {2, 0, 0}}, {L'I', "", {0x24}}}));
    // The QFile is still in scope, so it must be closed here for the buffered bytes to reach the
    // disk before the font is read.
    file.close();
    const auto font = shapeFontAt(OdString(folder.filePath("bars.shx").toStdWString().c_str()));
    ASSERT_NE(font, nullptr);
    // Height 3 on a font 2 above its baseline: the bar is 3 high, cells 5 apart.
    const auto strokes = shapeTextStrokes(*font, L"I?I", 3.0, 1.0, 0.0, 5.0);
    // Three characters give two strokes, as the font has no "?". The second "I" starts at 2 * 5 =
    // 10 because the empty cell still counts.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_TRUE(shapeStylesNear(strokes[0].front(), {0, 0}));
    EXPECT_TRUE(shapeStylesNear(strokes[0].back(), {0, 3}));
    EXPECT_TRUE(shapeStylesNear(strokes[1].front(), {10, 0}));
    // The width factor widens, the oblique angle moves the top of the bar by its height.
    const auto slanted = shapeTextStrokes(*font, L"I", 3.0, 2.0, kShapeStylesPi / 4, 5.0);
    // The bar has no width of its own, so the factor 2 leaves it alone. The slant moves its top by
    // 3 * tan(45 degrees) = 3. Had the factor also stretched the slant, x would be 6.
    EXPECT_TRUE(shapeStylesNear(slanted[0].back(), {3, 3}));
}

// The disk is asked once for many texts; a file removed, replaced or new is seen once
// the kept answer expires.
TEST(ShapeStyles, ShapeFontFileIsReadAgainWhenItChanges)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath("bars.shx");
    const OdString path(name.toStdWString().c_str());
    // Returns nothing, so ASSERT may be used inside. Truncate makes the new bytes replace the old
    // file instead of leaving a tail of it.
    const auto write = [&](const QByteArray& bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Asked before the file exists, so that a miss is kept. The second call below gets the same
    // null although the file is there by then, until expireFileStamps() drops the answer.
    EXPECT_EQ(shapeFontAt(path), nullptr);
    write(shapeStylesFile({{0, "bars", {2, 0, 0}}, {L'I', "", {0x24}}}));
    EXPECT_EQ(shapeFontAt(path), nullptr) << "the miss is kept for a while";
    oddb::internal::expireFileStamps();
    const auto first = shapeFontAt(path);
    ASSERT_NE(first, nullptr);
    // The description in shape 0 is listed among the characters.
    EXPECT_EQ(first->getAvailableChars(), std::vector<OdUInt16>({0, L'I'}));

    write(shapeStylesFile({{0, "bars", {2, 0, 0}}, {L'I', "", {0x24}}, {L'L', "", {0x24}}}));
    // The file has already changed, yet the kept font comes back as the same object. After the
    // next expiry the longer file is loaded.
    EXPECT_EQ(shapeFontAt(path), first);
    oddb::internal::expireFileStamps();
    const auto second = shapeFontAt(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getAvailableChars(), std::vector<OdUInt16>({0, L'I', L'L'}));

    // A removed file is noticed in the same way: once the stamps expire, the font that was loaded
    // from it is no longer handed out.
    ASSERT_TRUE(QFile::remove(name));
    oddb::internal::expireFileStamps();
    EXPECT_EQ(shapeFontAt(path), nullptr);
    EXPECT_FALSE(oddb::internal::fileStamp(path).exists);
    // A folder has a stamp too: it exists but is not a regular file, so a caller has to look at
    // both flags.
    const oddb::internal::FileStamp folderStamp =
        oddb::internal::fileStamp(OdString(folder.path().toStdWString().c_str()));
    EXPECT_TRUE(folderStamp.exists);
    EXPECT_FALSE(folderStamp.regular);
    EXPECT_FALSE(oddb::internal::fileStamp(OdString()).exists);
}

// Texts measured on several threads at once ask for their fonts together.
TEST(ShapeStyles, ShapeFontsAreSharedBetweenThreads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<OdString> paths;
    for (int i = 0; i < 4; ++i)
    {
        const QString name = folder.filePath(QStringLiteral("bars%1.shx").arg(i));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(shapeStylesFile({{0, "bars", {2, 0, 0}}, {L'I', "", {0x24}}}));
        // The QFile of this turn closes at the end of the loop body, before a thread can ask for
        // the font.
        paths.emplace_back(name.toStdWString().c_str());
    }
    // Drops kept answers, so that the threads begin by looking at the disk.
    oddb::internal::expireFileStamps();
    constexpr int kThreads = 8;
    // Sized before the threads start, so the outer vector does not move. A thread appends to its
    // own inner vector alone, which is why no lock is needed.
    std::vector<std::vector<std::shared_ptr<OdShxFont>>> seen(kThreads);
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop goes on changing t. The rest is
    // captured by reference and outlives the threads, which are joined below.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                // The thread number shifts the starting path. Threads 0 and 4 both begin with path
                // 0, threads 1 and 5 with path 1, so the first requests for a file can meet.
                for (int round = 0; round < 200; ++round)
                    seen[size_t(t)].push_back(shapeFontAt(paths[size_t(round + t) % paths.size()]));
            });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t p = 0; p < paths.size(); ++p)
    {
        // Asked once more after the threads are done, as the object that their answers are
        // compared with.
        const std::shared_ptr<OdShxFont> font = shapeFontAt(paths[p]);
        ASSERT_NE(font, nullptr);
        // Repeats the index formula of the threads to find the rounds in which this path was
        // requested. The check compares pointers: two fonts with equal contents would fail it.
        for (int t = 0; t < kThreads; ++t)
            for (int round = 0; round < 200; ++round)
                if ((size_t(round + t) % paths.size()) == p)
                    ASSERT_EQ(seen[size_t(t)][size_t(round)], font) << "one load per file";
    }
}

// One way to place the BOX, with the corners of the extents it should then draw. Angles are in
// radians.
struct ShapeStylesPlacementCase
{
    const char* what;
    double size;
    double widthFactor;
    double rotation;
    double oblique;
    OdGePoint3d min;
    OdGePoint3d max;
};

// The fixture's BOX is 2 x 1 vector units from its start; a plain shape file
// scales a unit to the size.
TEST_F(ShapeStylesDrawing, ShapesAreDrawnFromTheirStylesShapeFile)
{
    // The order in the drawing matters: the first shape is the BOX, the second has a name that its
    // file does not hold.
    const auto shapes = modelSpace<OdDbShape>();
    ASSERT_EQ(shapes.size(), 2u);
    const OdDbShapePtr& box = shapes[0];
    EXPECT_EQ(box->name(), OdString(L"BOX"));
    // The BOX starts at (160, 60). Size 10 makes it 20 by 10, which ends at (180, 70). Turned a
    // quarter, its length goes up to y 80 and its height goes left to x 150. The slant of 45
    // degrees moves the top right by its height, 180 + 10 = 190.
    const ShapeStylesPlacementCase cases[] = {
        {"as read", 10.0, 1.0, 0.0, 0.0, {160, 60, 0}, {180, 70, 0}},
        {"half the size", 5.0, 1.0, 0.0, 0.0, {160, 60, 0}, {170, 65, 0}},
        {"twice as wide", 10.0, 2.0, 0.0, 0.0, {160, 60, 0}, {200, 70, 0}},
        {"turned a quarter", 10.0, 1.0, kShapeStylesPi / 2, 0.0, {150, 60, 0}, {160, 80, 0}},
        {"slanted", 10.0, 1.0, 0.0, kShapeStylesPi / 4, {160, 60, 0}, {190, 70, 0}},
    };
    for (const ShapeStylesPlacementCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // modelSpace() opened the shape for read, so it is raised to write for the changes and
        // lowered again before drawing. The four values are set in each case, so nothing carries
        // over from the one before.
        box->upgradeOpen();
        box->setSize(c.size);
        box->setWidthFactor(c.widthFactor);
        box->setRotation(c.rotation);
        box->setOblique(c.oblique);
        box->downgradeOpen();
        const OdGeExtents3d extents = drawnExtents(box.get());
        // Extents to which nothing was added are not valid and have no usable corners, so the test
        // stops here before reading them.
        ASSERT_TRUE(extents.isValidExtents());
        EXPECT_TRUE(extents.minPoint().isEqualTo(c.min, OdGeTol(1e-9)));
        EXPECT_TRUE(extents.maxPoint().isEqualTo(c.max, OdGeTol(1e-9)));
    }
    // A name no shape file holds draws nothing.
    EXPECT_FALSE(drawnExtents(shapes[1].get()).isValidExtents());
}

// World drawing that keeps the polylines an entity draws and counts its text calls.
class ShapeStylesStrokeGeometry : public NoOpWorldGeometry
{
public:
    // One entry per polyline call, in drawing order; the text tests below take one entry for one
    // stroke.
    std::vector<std::vector<OdGePoint3d>> polylines;
    int texts = 0;

    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*, OdGsMarker) override
    {
        // Copies the points, so the record does not depend on the caller's array after the call.
        polylines.emplace_back(points, points + count);
    }
    // Both forms of text call add to the same counter. A text drawn with a shape font leaves it at
    // 0, and one left to the system's faces raises it, whichever form it uses.
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
              const OdString&) override
    {
        ++texts;
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32,
              bool, const OdGiTextStyle*) override
    {
        ++texts;
    }
};

using ShapeStylesStrokeDraw = WatchingWorldDraw<ShapeStylesStrokeGeometry>;

// One way to turn or mirror the text "AA", with world points expected from its two strokes. The
// second start lies one cell, 6.4, from the first along the writing direction.
struct ShapeStylesTextCase
{
    const char* what;
    double rotation;
    bool backward;
    bool upsideDown;
    // The bar of the first "A" and the start of the second one's.
    OdGePoint3d firstFrom;
    OdGePoint3d firstTo;
    OdGePoint3d secondFrom;
};

// The fixture's font is 4 units above its baseline, and its "A" is a bar 3 units long
// along its top: at height 8 a bar 6 long, 8 up, in cells 6.4 apart.
TEST_F(ShapeStylesDrawing, TextInAShapeFontStyleIsDrawnWithTheFontsStrokes)
{
    const OdDbObjectId styleId = addShapeFontStyle();
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(db.get());
    text->setTextStyle(styleId);
    text->setTextString(OdString(L"AA"));
    text->setPosition(OdGePoint3d(10, 20, 0));
    text->setHeight(8.0);
    {
        // In the drawing, where its style's name leads to the record.
        OdDbObjectPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
        // The enclosing block closes the model space again before the text is drawn.
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(text.get());
    }
    // The text stands at (10, 20), so its bars lie at y 20 + 8 = 28. A quarter turn makes up into
    // left: x is 10 - 8 = 2, and the bar runs from y 20 to 26. Backward mirrors about x 10, to 10
    // - 6 = 4 and 10 - 6.4 = 3.6. Upside down mirrors about y 20, to 20 - 8 = 12.
    const ShapeStylesTextCase cases[] = {
        {"as written", 0.0, false, false, {10, 28, 0}, {16, 28, 0}, {16.4, 28, 0}},
        {"turned a quarter", kShapeStylesPi / 2, false, false, {2, 20, 0}, {2, 26, 0}, {2, 26.4, 0}},
        {"backward", 0.0, true, false, {10, 28, 0}, {4, 28, 0}, {3.6, 28, 0}},
        {"upside down", 0.0, false, true, {10, 12, 0}, {16, 12, 0}, {16.4, 12, 0}},
    };
    for (const ShapeStylesTextCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        text->setRotation(c.rotation);
        text->mirrorInX(c.backward);
        text->mirrorInY(c.upsideDown);
        // A new recorder for each case, since the polylines and the count would otherwise add up.
        OdStaticRxObject<ShapeStylesStrokeDraw> draw;
        text->subWorldDraw(&draw);
        const ShapeStylesStrokeGeometry& drawn = draw.drawn;
        EXPECT_EQ(drawn.texts, 0);
        ASSERT_EQ(drawn.polylines.size(), 2u);
        const OdGeTol tol(1e-9);
        EXPECT_TRUE(drawn.polylines[0].front().isEqualTo(c.firstFrom, tol));
        EXPECT_TRUE(drawn.polylines[0].back().isEqualTo(c.firstTo, tol));
        EXPECT_TRUE(drawn.polylines[1].front().isEqualTo(c.secondFrom, tol));
    }

    // A character the font lacks leaves its cell empty; text of which the font holds no
    // character at all (a placeholder font) is left to the system's faces.
    const struct
    {
        // "BA" has one known letter and keeps to the font, with one stroke. "BB" has none and
        // becomes one text call.
        const wchar_t* text;
        size_t strokes;
        int texts;
    } lacking[] = {{L"BA", 1, 0}, {L"BB", 0, 1}};
    // The text still has the flags of the last case above; this does not matter, as strokes and
    // calls are merely counted here.
    for (const auto& c : lacking)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.text).toStdString());
        text->setTextString(OdString(c.text));
        OdStaticRxObject<ShapeStylesStrokeDraw> draw;
        text->subWorldDraw(&draw);
        EXPECT_EQ(draw.drawn.polylines.size(), c.strokes);
        EXPECT_EQ(draw.drawn.texts, c.texts);
    }

    // A shape font that cannot be found leaves the text to the system's faces.
    OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForWrite).get())
        ->setFileName(OdString(L"nosuchfont.shx"));
    OdStaticRxObject<ShapeStylesStrokeDraw> fallback;
    text->subWorldDraw(&fallback);
    EXPECT_EQ(fallback.drawn.texts, 1);
    EXPECT_TRUE(fallback.drawn.polylines.empty());
}

namespace
{
// The polylines and text calls of one drawing of the entity.
std::pair<std::vector<std::vector<OdGePoint3d>>, int> shapeStylesDrawn(const OdDbEntity& entity)
{
    // The recorder ends with this function, so its polylines are returned as a copy.
    OdStaticRxObject<ShapeStylesStrokeDraw> draw;
    entity.subWorldDraw(&draw);
    return {draw.drawn.polylines, draw.drawn.texts};
}
} // namespace

// A walk reads each text style once: texts of one style still draw with their own
// size and generation flags, and a style changed during the walk shows from the next.
TEST_F(ShapeStylesDrawing, TextsOfOneWalkReadTheirStyleOnce)
{
    // The style has to be in the table before the loop below, which refers to it by name.
    const OdDbObjectId styleId = addShapeFontStyle();
    const struct
    {
        // The "Standard" text stands between those in the shape font, so a walk has to keep more
        // than one style and return to the first.
        const wchar_t* style;
        double height;
        bool backward;
        bool upsideDown;
    } made[] = {{L"TQFONT", 8.0, false, false},
                {L"TQFONT", 4.0, true, false},
                {L"Standard", 2.0, false, false},
                {L"TQFONT", 6.0, false, true}};
    std::vector<OdDbTextPtr> texts;
    for (const auto& m : made)
    {
        OdDbTextPtr text = OdDbText::createObject();
        // Comes before the style, height and mirroring are set, so that the defaults cannot
        // replace them.
        text->setDatabaseDefaults(db.get());
        text->setTextStyleName(OdString(m.style));
        text->setTextString(OdString(L"AA"));
        text->setPosition(OdGePoint3d(10, 20, 0));
        text->setHeight(m.height);
        text->mirrorInX(m.backward);
        text->mirrorInY(m.upsideDown);
        OdDbObjectPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(text.get());
        texts.push_back(text);
    }
    // Drawings made outside a walk, as the reference for those made inside.
    std::vector<std::pair<std::vector<std::vector<OdGePoint3d>>, int>> alone;
    for (const OdDbTextPtr& text : texts)
        alone.push_back(shapeStylesDrawn(*text));
    // Makes sure that the reference really holds strokes. If the font were not found, the
    // comparisons below could pass on empty lists.
    ASSERT_EQ(alone[0].first.size(), 2u);

    {
        // The walk lasts as long as this object. What it has read of a style is kept until the end
        // of the block, so the block's extent is part of the test.
        const OdDbTextStyleWalkScope walk;
        // Twice round: the second round draws from the kept looks.
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < texts.size(); ++i)
            {
                SCOPED_TRACE(testing::Message() << "round " << round << ", text " << i);
                // The points are compared exactly, without a tolerance, because a kept style must
                // lead to the same arithmetic as one just read.
                const auto drawn = shapeStylesDrawn(*texts[i]);
                EXPECT_EQ(drawn.second, alone[i].second);
                ASSERT_EQ(drawn.first.size(), alone[i].first.size());
                for (size_t k = 0; k < drawn.first.size(); ++k)
                    EXPECT_EQ(drawn.first[k], alone[i].first[k]);
            }
        // The style changes while the walk is still open. Its kept look must win until the walk
        // ends.
        OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForWrite).get())
            ->setFileName(OdString(L"nosuchfont.shx"));
        {
            // A walk inside the walk keeps what the outer one read.
            const OdDbTextStyleWalkScope inner;
        }
        EXPECT_EQ(shapeStylesDrawn(*texts[0]).first.size(), 2u) << "read once in the walk";
    }
    // The outer walk has ended. The font named now does not exist, so the text has no strokes and
    // makes one text call instead.
    const auto after = shapeStylesDrawn(*texts[0]);
    EXPECT_TRUE(after.first.empty()) << "the next walk reads the changed style";
    EXPECT_EQ(after.second, 1);
}

TEST_F(ShapeStylesDrawing, WithoutItsShapeFileAShapeDrawsNothing)
{
    const auto shapes = modelSpace<OdDbShape>();
    ASSERT_FALSE(shapes.empty());
    // The table itself is opened for read, which is enough to walk it. Its records are opened for
    // write one at a time.
    const OdDbObjectPtr table = db->getTextStyleTableId().openObject();
    OdDbSymbolTableIteratorPtr it = static_cast<OdDbSymbolTable*>(table.get())->newIterator();
    for (; !it->done(); it->step())
    {
        // Styles that stand for shape files are given a missing file; those for text fonts stay as
        // they are.
        OdDbTextStyleTableRecordPtr style = it->getRecordId().openObject(OdDb::kForWrite);
        if (style->isShapeFile())
            style->setFileName(L"nosuchfile.shx");
    }
    // This is the BOX, which does draw with its file present, so the empty extents come from the
    // missing file. The shape was opened before the change, so the file has to be looked up when
    // it draws.
    EXPECT_FALSE(drawnExtents(shapes[0].get()).isValidExtents());
}

TEST_F(ShapeStylesDrawing, HatchesKeepTheirGradients)
{
    const auto hatches = modelSpace<OdDbHatch>();
    ASSERT_EQ(hatches.size(), 2u);
    OdGiGradientFill linear;
    // The function returns false for a hatch without a gradient, so the colours are read only
    // after this check. They are packed as 0xRRGGBB.
    ASSERT_TRUE(hatchGradient(*hatches[0], linear));
    EXPECT_EQ(linear.kind, OdGiGradientFill::kLinear);
    EXPECT_EQ(linear.color1, 0xFF0000u);
    EXPECT_EQ(linear.color2, 0x0000FFu);
    // One colour, tinted all the way to white.
    OdGiGradientFill sphere;
    ASSERT_TRUE(hatchGradient(*hatches[1], sphere));
    EXPECT_EQ(sphere.kind, OdGiGradientFill::kSpherical);
    EXPECT_EQ(sphere.color1, 0x0000FFu);
    EXPECT_EQ(sphere.color2, 0xFFFFFFu);
}

// Gradients in hatch groups made here: tints darken and lighten a single colour,
// index colours stand for true ones, and what is not a known gradient is none.
TEST_F(ShapeStylesDrawing, GradientGroupsAreReadWithTheirDefaults)
{
    // One set of gradient groups and what should be read from them. When shaded is false the
    // colours are not compared.
    struct GradientCase
    {
        const char* what;
        // Integers and reals share this type. A colour such as 0x804020 fits a double exactly, so
        // the cast back to an integer loses nothing.
        std::vector<std::pair<int, double>> numbers; // code and value after 450
        const wchar_t* name;
        bool shaded;
        OdUInt32 color1;
        OdUInt32 color2;
    };
    // Group 462 is the tint that makes the second colour out of a single one: 0 gives black, 0.5
    // the colour itself and 1 white. With 0.25 the parts are halved, 0x804020 to 0x402010. Group
    // 463 opens a colour stop, followed by its colour, either true in 421 or an index in 63. Index
    // 1 is red and 3 is green.
    const GradientCase cases[] = {
        {"gradient off", {{450, 0}}, L"LINEAR", false, 0, 0},
        {"unknown name", {{450, 1}}, L"WAVY", false, 0, 0},
        {"one colour darkened", {{450, 1}, {462, 0.25}, {463, 0}, {421, 0x804020}}, L"CYLINDER", true,
         0x804020, 0x402010},
        {"one colour kept", {{450, 1}, {462, 0.5}, {463, 0}, {421, 0x804020}}, L"CYLINDER", true,
         0x804020, 0x804020},
        {"index colours", {{450, 1}, {463, 0}, {63, 1}, {463, 1}, {63, 3}}, L"GR_INVCURVED", true,
         0xFF0000, 0x00FF00},
        {"no colours: blue to black", {{450, 1}, {462, 0.0}}, L"LINEAR", true, 0x0000FF, 0x000000},
    };
    const auto hatches = modelSpace<OdDbHatch>();
    ASSERT_FALSE(hatches.empty());
    const OdDbHatchPtr& hatch = hatches[0];
    size_t begin = 0;
    size_t end = 0;
    // Gives the hatch's own section as a range of item indices, with end one past its last item.
    ASSERT_TRUE(hatch->sectionRange(OdDbHatch::kMarker, begin, end));
    // A copy, because setItems() replaces the hatch's list in the loop. The cases are built from
    // these original items and not from the case before.
    OdDbDxfItems kept(hatch->items().begin(), hatch->items().end());
    // Looks for the group that starts the gradient. From there to the end of the section the items
    // are replaced; what comes before is kept.
    size_t at = begin;
    while (at < end && kept[at].code() != 450)
        ++at;
    // Guards against a hatch without gradient groups, for which there would be nothing to replace.
    ASSERT_LT(at, end);
    for (const GradientCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        OdDbDxfItems items(kept.begin(), kept.begin() + std::ptrdiff_t(at));
        // Group 462 must be stored as a real number and the others as integers, though the table
        // holds them as doubles.
        for (const auto& [code, value] : c.numbers)
            items.push_back(code == 462 ? OdDbDxfItem(code, value) : OdDbDxfItem(code, OdInt64(value)));
        items.push_back(OdDbDxfItem(470, OdString(c.name)));
        // Items after the hatch's section are put back behind the new groups, so the list stays
        // complete.
        items.insert(items.end(), kept.begin() + std::ptrdiff_t(end), kept.end());
        hatch->upgradeOpen();
        hatch->setItems(items);
        hatch->downgradeOpen();
        OdGiGradientFill fill;
        EXPECT_EQ(hatchGradient(*hatch, fill), c.shaded);
        if (!c.shaded)
            continue;
        EXPECT_EQ(fill.color1, c.color1);
        EXPECT_EQ(fill.color2, c.color2);
    }
}

TEST(ShapeStyles, MTextFontCodesChangeTheRunsFont)
{
    // Lower-case \f names a typeface with its bold and italic flags, upper-case \F a font file.
    // The first entry of the result holds the runs of this text.
    const auto runs =
        parseMText(L"a{\\fDejaVu Serif|b1|i1|c0|p34;b\\Fromans|c0;c}d\\f|b1;e\\F;f\\fMono|i1;g", 1.0)
            .front();
    // Letters d, e and f form one run, since the two nameless codes between them leave the format
    // as it is. That makes a, b, c, "def" and g.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, L"a");
    EXPECT_TRUE(runs[0].format.typeface.empty());
    EXPECT_EQ(runs[1].text, L"b");
    EXPECT_EQ(runs[1].format.typeface, L"DejaVu Serif");
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_TRUE(runs[1].format.italic);
    EXPECT_EQ(runs[2].text, L"c");
    // The font file takes the place of the typeface set earlier in the same braces, and the bold
    // flag goes with it.
    EXPECT_EQ(runs[2].format.fontFile, L"romans");
    EXPECT_TRUE(runs[2].format.typeface.empty());
    EXPECT_FALSE(runs[2].format.bold);
    // The closing brace restores the font; codes without a name change nothing.
    EXPECT_EQ(runs[3].text, L"def");
    EXPECT_TRUE(runs[3].format.typeface.empty());
    EXPECT_TRUE(runs[3].format.fontFile.empty());
    // The code names no bold flag, so the b1 of the first typeface must not show up here again.
    EXPECT_EQ(runs[4].format.typeface, L"Mono");
    EXPECT_FALSE(runs[4].format.bold);
    EXPECT_TRUE(runs[4].format.italic);
}
