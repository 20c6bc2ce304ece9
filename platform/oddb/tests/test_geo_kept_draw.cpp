// A MULTILEADER, kept as read without a class, draws what its context data holds:
// each leader line with its landing, arrow and dogleg, then its text or block; what
// cannot be read is left out.
#include "../src/DxfOwnership.h"
#include "NoOpWorldDraw.h"

#include <OdDb/OdDb.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Drawn
{
    std::string kind; // "line", "fill", "text", "draw"
    std::vector<OdGePoint3d> points;
    OdUInt16 color = 0;
    bool filled = false;
    std::wstring text;
    double height = 0;
    OdGeMatrix3d model; // the model transform in force
    const OdGiDrawable* drawable = nullptr;
};

class RecordingGeometry : public NoOpWorldGeometry
{
public:
    void polyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, OdGsMarker) override
    {
        add("line", std::vector<OdGePoint3d>(p, p + n));
    }
    void polygon(OdInt32 n, const OdGePoint3d* p) override
    {
        add("fill", std::vector<OdGePoint3d>(p, p + n));
    }
    void text(const OdGePoint3d& at, const OdGeVector3d&, const OdGeVector3d&, double height,
              double, double, const OdString& words) override
    {
        addText(at, height, words.c_str());
    }
    void text(const OdGePoint3d& at, const OdGeVector3d&, const OdGeVector3d&, const OdChar* words,
              OdInt32 length, bool, const OdGiTextStyle* style) override
    {
        addText(at, style != nullptr ? style->textSize() : 0,
                std::wstring(words, length < 0 ? std::wcslen(words) : size_t(length)));
    }
    void pushModelTransform(const OdGeMatrix3d& m) override { stack.push_back(model() * m); }
    void popModelTransform() override { stack.pop_back(); }
    // As a vectorizer does: the drawable's attributes, then its geometry.
    void draw(const OdGiDrawable* d) override
    {
        Drawn item;
        item.kind = "draw";
        item.model = model();
        item.drawable = d;
        items.push_back(item);
        d->subSetAttributes(traits);
        d->subWorldDraw(world);
    }

    OdGeMatrix3d model() const { return stack.empty() ? OdGeMatrix3d() : stack.back(); }
    std::vector<Drawn> of(const std::string& kind) const
    {
        std::vector<Drawn> found;
        for (const Drawn& d : items)
            if (d.kind == kind)
                found.push_back(d);
        return found;
    }

    std::vector<Drawn> items;
    std::vector<OdGeMatrix3d> stack;
    OdGiSubEntityTraits* traits = nullptr;
    OdGiWorldDraw* world = nullptr;

private:
    void add(const char* kind, std::vector<OdGePoint3d> points)
    {
        Drawn item;
        item.kind = kind;
        item.points = std::move(points);
        item.color = traits->color();
        item.filled = traits->fillType() == kOdGiFillAlways;
        item.model = model();
        items.push_back(item);
    }
    void addText(const OdGePoint3d& at, double height, std::wstring words)
    {
        add("text", {at});
        items.back().text = std::move(words);
        items.back().height = height;
    }
};

class KeptDraw : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }

    RecordingGeometry& drawOf(const OdDbEntity& entity)
    {
        world.drawn.traits = &world.traits;
        world.drawn.world = &world;
        if (world.traits.color() == 0)
            world.traits.setColor(7);
        entity.subWorldDraw(&world);
        return world.drawn;
    }

    OdStaticRxObject<WatchingWorldDraw<RecordingGeometry>> world;
};

OdDbEntityPtr kept(const std::vector<OdDbDxfItem>& section)
{
    OdDbEntityPtr entity = OdDbEntity::cast(dxfCreateGenericEntity().get());
    entity->setGeneratedDxfName(L"MULTILEADER");
    OdDbDxfItems& items = entity->itemsForUpdate();
    items.clear();
    items.push_back(OdDbDxfItem(100, L"AcDbEntity"));
    items.push_back(OdDbDxfItem(8, L"0"));
    items.push_back(OdDbDxfItem(100, L"AcDbMLeader"));
    for (const OdDbDxfItem& item : section)
        items.push_back(item);
    return entity;
}

// Text "Note" at (12, 1), one leader: line from (0, 0) by (2, 5) to the landing at
// (8, 0), dogleg 4 along x; arrow 3; leader colour 3, text colour 1.
std::vector<OdDbDxfItem> textContext()
{
    return {{270, 2},
            {300, L"CONTEXT_DATA{"},
            {40, 1.0},
            {10, 12.0, 0.0, 0.0},
            {41, 2.5},
            {140, 3.0},
            {145, 1.0},
            {290, 1},
            {304, L"Note"},
            {11, 0.0, 0.0, 1.0},
            {340, static_cast<OdDbStub*>(nullptr)},
            {12, 12.0, 1.0, 0.0},
            {13, 1.0, 0.0, 0.0},
            {42, 0.0},
            {43, 0.0},
            {44, 0.0},
            {45, 1.0},
            {170, 1},
            {90, OdInt64(-1056964608)},
            {171, 4},
            {296, 0},
            {110, 0.0, 0.0, 0.0},
            {111, 1.0, 0.0, 0.0},
            {112, 0.0, 1.0, 0.0},
            {297, 0},
            {302, L"LEADER{"},
            {290, 1},
            {291, 1},
            {10, 8.0, 0.0, 0.0},
            {11, 1.0, 0.0, 0.0},
            {90, 0},
            {40, 4.0},
            {304, L"LEADER_LINE{"},
            {10, 0.0, 0.0, 0.0},
            {10, 2.0, 5.0, 0.0},
            {91, 0},
            {305, L"}"},
            {271, 0},
            {303, L"}"},
            {272, 9},
            {273, 9},
            {301, L"}"},
            {340, static_cast<OdDbStub*>(nullptr)},
            {90, 0},
            {170, 1},
            {91, OdInt64(0xC3000003)},
            {171, -2},
            {290, 1},
            {291, 1},
            {41, 4.0},
            {42, 9.0},
            {172, 2},
            {92, OdInt64(0xC3000001)}};
}

bool near(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return a.isEqualTo(b, OdGeTol(1e-9));
}

TEST_F(KeptDraw, TextLeaderDrawsLineArrowDoglegAndText)
{
    OdDbEntityPtr leader = kept(textContext());
    const OdDbDxfItems before = leader->items();
    const RecordingGeometry& drawn = drawOf(*leader);

    const std::vector<Drawn> lines = drawn.of("line");
    ASSERT_EQ(lines.size(), 2u);
    // The leader line runs on to the landing point, in the leader colour.
    ASSERT_EQ(lines[0].points.size(), 3u);
    EXPECT_TRUE(near(lines[0].points[0], {0, 0, 0}));
    EXPECT_TRUE(near(lines[0].points[1], {2, 5, 0}));
    EXPECT_TRUE(near(lines[0].points[2], {8, 0, 0}));
    EXPECT_EQ(lines[0].color, 3);
    // The dogleg from the landing point along its direction.
    EXPECT_TRUE(near(lines[1].points[0], {8, 0, 0}));
    EXPECT_TRUE(near(lines[1].points[1], {12, 0, 0}));

    // A filled arrow at the first vertex, of the context's size (3, not the entity's 9),
    // pointing away from the second vertex.
    const std::vector<Drawn> fills = drawn.of("fill");
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(fills[0].points.size(), 3u);
    EXPECT_TRUE(fills[0].filled);
    EXPECT_TRUE(near(fills[0].points[0], {0, 0, 0}));
    const OdGePoint3d base = OdGePoint3d(0, 0, 0) + OdGeVector3d(2, 5, 0).normal() * 3.0;
    EXPECT_TRUE(near(fills[0].points[1] + (fills[0].points[2] - fills[0].points[1]) / 2, base));

    // The text as an MTEXT of height 2.5, middle left at (12, 1), in the text colour.
    const std::vector<Drawn> texts = drawn.of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"Note");
    EXPECT_DOUBLE_EQ(texts[0].height, 2.5);
    EXPECT_EQ(texts[0].color, 1);
    EXPECT_NEAR(texts[0].points[0].x, 12.0, 1e-9);
    EXPECT_LT(texts[0].points[0].y, 1.0);
    EXPECT_GT(texts[0].points[0].y, 1.0 - 2.5);

    // Drawing leaves the traits and the data as they were.
    EXPECT_EQ(world.traits.color(), 7);
    EXPECT_EQ(world.traits.fillType(), kOdGiFillNever);
    EXPECT_TRUE(leader->items() == before);
}

TEST_F(KeptDraw, LeaderTypeAndFlagsChooseWhatIsDrawn)
{
    struct Case
    {
        const char* name;
        int code; // entity code set to value
        OdInt64 value;
        size_t lines;
        size_t fills;
        size_t splinePoints; // points of the leader line (0: not checked)
    } cases[] = {
        {"invisible leader", 170, 0, 0, 0, 0},
        {"no dogleg", 291, 0, 1, 1, 3},
        {"no landing", 290, 0, 1, 1, 2},
        {"spline leader", 170, 2, 2, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<OdDbDxfItem> items = textContext();
        bool own = false;
        for (OdDbDxfItem& item : items)
        {
            own = own || (item.code() == 301 && item.text() == L"}");
            if (own && item.code() == c.code)
                item = OdDbDxfItem(c.code, c.value);
        }
        world.drawn.items.clear();
        const RecordingGeometry& drawn = drawOf(*kept(items));
        const std::vector<Drawn> lines = drawn.of("line");
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(drawn.of("fill").size(), c.fills);
        if (c.splinePoints != 0 && !lines.empty())
            EXPECT_EQ(lines[0].points.size(), c.splinePoints);
        if (c.value == 2 && !lines.empty())
        {
            EXPECT_GT(lines[0].points.size(), 3u);
            EXPECT_TRUE(near(lines[0].points.front(), {0, 0, 0}));
            EXPECT_TRUE(near(lines[0].points.back(), {8, 0, 0}));
        }
        EXPECT_EQ(drawn.of("text").size(), 1u);
    }
}

TEST_F(KeptDraw, MissingOrBrokenContextDrawsOnlyWhatIsRead)
{
    const std::vector<OdDbDxfItem> full = textContext();
    auto upTo = [&](int code, const wchar_t* text)
    {
        std::vector<OdDbDxfItem> items;
        for (const OdDbDxfItem& item : full)
        {
            if (item.code() == code && item.text() == text)
                break;
            items.push_back(item);
        }
        return items;
    };
    // No context at all: nothing.
    {
        std::vector<OdDbDxfItem> own;
        bool after = false;
        for (const OdDbDxfItem& item : full)
        {
            if (after)
                own.push_back(item);
            after = after || (item.code() == 301 && item.text() == L"}");
        }
        world.drawn.items.clear();
        EXPECT_TRUE(drawOf(*kept(own)).items.empty());
        world.drawn.items.clear();
        EXPECT_TRUE(drawOf(*kept({})).items.empty());
    }
    // Cut off inside the leader line: the vertex read and the text are drawn; the
    // line has no second point and no landing read, so no line nor arrow.
    {
        std::vector<OdDbDxfItem> cut = upTo(304, L"LEADER_LINE{");
        cut.push_back(OdDbDxfItem(304, L"LEADER_LINE{"));
        cut.push_back(OdDbDxfItem(10, 0.0, 0.0, 0.0));
        world.drawn.items.clear();
        const RecordingGeometry& drawn = drawOf(*kept(cut));
        EXPECT_EQ(drawn.of("text").size(), 1u);
        // The landing was read before the cut: the line reaches it, with its dogleg.
        const std::vector<Drawn> lines = drawn.of("line");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].points.size(), 2u);
        EXPECT_EQ(drawn.of("fill").size(), 1u);
    }
    // Items of the wrong kind are left out: a vertex as text, a height as text.
    {
        std::vector<OdDbDxfItem> items = full;
        for (OdDbDxfItem& item : items)
            if (item.code() == 41 && item.kind() == OdDbDxfItem::kReal && item.real() == 2.5)
                item = OdDbDxfItem(41, L"tall");
            else if (item.code() == 10 && item.kind() == OdDbDxfItem::kPoint &&
                     near(item.point(), {2, 5, 0}))
                item = OdDbDxfItem(10, L"x");
        world.drawn.items.clear();
        const RecordingGeometry& drawn = drawOf(*kept(items));
        EXPECT_TRUE(drawn.of("text").empty());
        const std::vector<Drawn> lines = drawn.of("line");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].points.size(), 2u);
    }
}

OdDbObjectId addBlock(OdDbDatabase* db, const OdChar* name, const OdGePoint3d& origin,
                      const OdGePoint3d& from, const OdGePoint3d& to)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    OdDbObjectPtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId blockId = static_cast<OdDbSymbolTable*>(table.get())->add(block.get());
    if (block->blockBeginId().isNull())
    {
        OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
        block->setBlockBeginId(db->addOdDbObject(begin.get(), blockId));
    }
    block->setOrigin(origin);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    block->appendOdDbEntity(line.get());
    OdCmColor byBlock;
    byBlock.setColorMethod(OdCmEntityColor::kByBlock);
    line->setColor(byBlock);
    return blockId;
}

TEST_F(KeptDraw, BlockContentAndBlockArrowDrawAsReferencesWould)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    db->initialize();
    // "MARK": base point (1, 0), a line from there to (2, 0). "DOT": an arrowhead, a
    // line from its tip back one unit. Both lines by block.
    const OdDbObjectId mark = addBlock(db.get(), L"MARK", {1, 0, 0}, {1, 0, 0}, {2, 0, 0});
    const OdDbObjectId dot = addBlock(db.get(), L"DOT", {0, 0, 0}, {0, 0, 0}, {-1, 0, 0});

    std::vector<OdDbDxfItem> items;
    bool own = false;
    for (const OdDbDxfItem& item : textContext())
    {
        own = own || (item.code() == 301 && item.text() == L"}");
        if (item.code() == 290 && item.kind() == OdDbDxfItem::kInteger && items.size() < 10)
            items.push_back(OdDbDxfItem(290, OdInt64(0))); // no text
        else if (item.code() == 296)
        {
            items.push_back(OdDbDxfItem(296, OdInt64(1)));
            items.push_back(OdDbDxfItem(341, static_cast<OdDbStub*>(mark)));
            items.push_back(OdDbDxfItem(14, 0.0, 0.0, 1.0));
            items.push_back(OdDbDxfItem(15, 20.0, 10.0, 0.0));
            items.push_back(OdDbDxfItem(16, 2.0, 2.0, 2.0));
            items.push_back(OdDbDxfItem(46, 1.5707963267948966));
        }
        else
            items.push_back(item);
        if (own && item.code() == 42)
            items.push_back(OdDbDxfItem(342, static_cast<OdDbStub*>(dot)));
    }
    world.traits.setColor(5); // the multileader's own colour
    const RecordingGeometry& drawn = drawOf(*kept(items));
    EXPECT_TRUE(drawn.of("text").empty());
    EXPECT_TRUE(drawn.of("fill").empty());
    EXPECT_EQ(drawn.of("draw").size(), 2u);
    const std::vector<Drawn> lines = drawn.of("line");
    ASSERT_EQ(lines.size(), 4u);
    // The leader line, its arrowhead block (3 long, back along the line, in the
    // leader's colour), the dogleg, then the block (base point at the position,
    // turned a quarter, twice the size, in the multileader's colour).
    EXPECT_EQ(lines[0].color, 3);
    EXPECT_EQ(lines[1].color, 3);
    EXPECT_TRUE(near(lines[1].model * lines[1].points[0], {0, 0, 0}));
    EXPECT_TRUE(near(lines[1].model * lines[1].points[1],
                     OdGePoint3d(0, 0, 0) + OdGeVector3d(2, 5, 0).normal() * 3.0));
    EXPECT_EQ(lines[3].color, 5);
    EXPECT_TRUE(near(lines[3].model * lines[3].points[0], {20, 10, 0}));
    EXPECT_TRUE(near(lines[3].model * lines[3].points[1], {20, 12, 0}));
    EXPECT_TRUE(drawn.stack.empty());
    EXPECT_EQ(world.traits.color(), 5);
}

// A block holding a multileader whose content is that same block ends.
TEST_F(KeptDraw, MultileaderInItsOwnContentBlockEnds)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    db->initialize();
    const OdDbObjectId loop = addBlock(db.get(), L"LOOP", {0, 0, 0}, {0, 0, 0}, {1, 0, 0});
    std::vector<OdDbDxfItem> items;
    for (const OdDbDxfItem& item : textContext())
        if (item.code() == 296)
        {
            items.push_back(OdDbDxfItem(296, OdInt64(1)));
            items.push_back(OdDbDxfItem(341, static_cast<OdDbStub*>(loop)));
            items.push_back(OdDbDxfItem(15, 20.0, 10.0, 0.0));
        }
        else
            items.push_back(item);
    OdDbEntityPtr inner = kept(items);
    {
        OdDbObjectPtr block = loop.safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecord::cast(block.get())->appendOdDbEntity(inner.get());
    }
    OdDbEntityPtr outer = kept(items);
    const RecordingGeometry& drawn = drawOf(*outer);
    EXPECT_GT(drawn.of("draw").size(), 1u);
    EXPECT_LT(drawn.of("draw").size(), 100u);
    EXPECT_TRUE(drawn.stack.empty());
}

} // namespace

// An OLE frame's content belongs to another program: its frame is drawn from its upper
// left (10) to its lower right (11) corner; without both corners nothing is.
TEST_F(KeptDraw, OleFrameDrawsItsOutline)
{
    const auto frame = [](const std::vector<OdDbDxfItem>& section)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(dxfCreateGenericEntity().get());
        entity->setGeneratedDxfName(L"OLE2FRAME");
        OdDbDxfItems& items = entity->itemsForUpdate();
        items.clear();
        items.push_back(OdDbDxfItem(100, L"AcDbEntity"));
        items.push_back(OdDbDxfItem(8, L"0"));
        items.push_back(OdDbDxfItem(100, L"AcDbOle2Frame"));
        items.push_back(OdDbDxfItem(70, 2));
        for (const OdDbDxfItem& item : section)
            items.push_back(item);
        return entity;
    };
    OdDbEntityPtr whole = frame({{10, 1.0, 9.0, 0.0}, {11, 6.0, 2.0, 0.0}});
    const std::vector<Drawn> lines = drawOf(*whole).of("line");
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<OdGePoint3d> expected = {
        {1, 9, 0}, {6, 9, 0}, {6, 2, 0}, {1, 2, 0}, {1, 9, 0}};
    ASSERT_EQ(lines[0].points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(near(lines[0].points[i], expected[i])) << i;

    world.drawn.items.clear();
    OdDbEntityPtr cut = frame({{10, 1.0, 9.0, 0.0}});
    EXPECT_TRUE(drawOf(*cut).of("line").empty());
}
