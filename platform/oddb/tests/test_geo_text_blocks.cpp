// Text placement by the synthetic extents, the vertical mode's own section,
// attributes, block references in a drawing (transform, extents, attributes),
// viewports, the class choice by items, and entities read from a DXF file.

#include "DxfTestData.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbRotatedDimension.h>
#include <OdDb/OdDbSpline.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbClassByItems.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbViewport.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{

constexpr double kGeoTextBlocksPi = std::numbers::pi;

// The tolerance is absolute. Points that went through a quarter turn carry rounding from sine and
// cosine, so they are compared here, while values set or read unchanged are compared with ==
// elsewhere.
bool geoTextBlocksNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
    return a.isEqualTo(b, OdGeTol(tol));
}

class GeoText : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    // Runs after the test body, so the body's local pointers are already released. Members of a
    // derived fixture are destroyed later, with the fixture object itself.
    void TearDown() override { standin::resetAll(); }
};

struct AlignCase
{
    // Becomes the suffix of the generated test name, so it must be unique among the cases and hold
    // only letters, digits or underscores.
    const char* name;
    OdDb::TextHorzMode horizontal;
    OdDb::TextVertMode vertical;
    OdGePoint3d position; // for text "ABCD", height 1, alignment point (10, 10)
};

class TextAlignment : public GeoText, public ::testing::WithParamInterface<AlignCase>
{
};

// Four characters of height 1 are 3.2 wide.
TEST_P(TextAlignment, PositionFollowsTheAlignmentPoint)
{
    // The modes and the alignment point are only inputs. The position is derived from them by
    // adjustAlignment(), so that call has to come after all the setters and before the check.
    const AlignCase& c = GetParam();
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"ABCD");
    text->setHeight(1.0);
    text->setHorizontalMode(c.horizontal);
    text->setVerticalMode(c.vertical);
    text->setAlignmentPoint({10, 10, 0});
    text->adjustAlignment();
    EXPECT_TRUE(geoTextBlocksNear(text->position(), c.position))
        << text->position().x << " " << text->position().y;
}

// Each character is 0.8 of the height wide. Centre takes half the width off x (10 - 1.6 = 8.4),
// right takes all of it (10 - 3.2 = 6.8). Middle takes half the height off y (10 - 0.5 = 9.5), top
// takes all of it (10 - 1 = 9). "MiddleRight" combines both, and "Middle" reaches the middle
// through the horizontal mode alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextAlignment,
    ::testing::Values(AlignCase{"Center", OdDb::kTextCenter, OdDb::kTextBase, {8.4, 10, 0}},
                      AlignCase{"Right", OdDb::kTextRight, OdDb::kTextBase, {6.8, 10, 0}},
                      AlignCase{"Middle", OdDb::kTextMid, OdDb::kTextBase, {8.4, 9.5, 0}},
                      AlignCase{"TopLeft", OdDb::kTextLeft, OdDb::kTextTop, {10, 9, 0}},
                      AlignCase{
                          "MiddleRight", OdDb::kTextRight, OdDb::kTextVertMid, {6.8, 9.5, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GeoText, AlignedAndFittedTextTakeTheBaseline)
{
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"AB");
    text->setHeight(1.0);
    // For the aligned and fitted modes the position and the alignment point are the two ends of
    // the baseline. Here it runs from (0, 0) to (0, 4), so its direction gives a quarter turn and
    // its length of 4 sets the size.
    text->setPosition({0, 0, 0});
    text->setAlignmentPoint({0, 4, 0});
    text->setHorizontalMode(OdDb::kTextAlign);
    text->adjustAlignment();
    EXPECT_NEAR(text->rotation(), kGeoTextBlocksPi / 2, 1e-12);
    EXPECT_NEAR(text->height(), 2.5, 1e-12); // 4 / (2 x 0.8)
    // The aligned mode left the height at 2.5, at which the text already fills the baseline and
    // the factor would be 1. Back at height 1 the text is 1.6 wide, so fitting must stretch it by
    // 4 / 1.6 = 2.5 and leave the height alone.
    text->setHeight(1.0);
    text->setHorizontalMode(OdDb::kTextFit);
    text->adjustAlignment();
    EXPECT_NEAR(text->widthFactor(), 2.5, 1e-12);
    EXPECT_NEAR(text->height(), 1.0, 1e-12);
}

TEST_F(GeoText, VerticalModeLivesInTheSecondTextSection)
{
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"x");
    text->setVerticalMode(OdDb::kTextTop);
    EXPECT_EQ(text->verticalMode(), OdDb::kTextTop);
    const OdDbDxfItems& items = text->items();
    // A text writes the same subclass marker twice, so the position of an item relative to the two
    // markers tells which section it belongs to.
    int markers = 0;
    bool afterSecond = false;
    for (const OdDbDxfItem& item : items)
    {
        if (item.code() == 100 && item.text() == OdDbText::kMarker)
            ++markers;
        // Stays false when there is no item 73 at all. If there were several, the last one would
        // decide.
        if (item.code() == 73)
            afterSecond = markers == 2;
    }
    EXPECT_EQ(markers, 2);
    EXPECT_TRUE(afterSecond);
    // Looking a field up by marker name does not reach the second section of that name. Code that
    // needs the vertical mode must ask verticalMode() or walk the items as above.
    EXPECT_EQ(text->findField(OdDbText::kMarker, 73), nullptr);
}

TEST_F(GeoText, TextBoxIsSynthetic)
{
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"ABCDE");
    text->setHeight(2.0);
    text->setPosition({1, 1, 0});
    text->setRotation(kGeoTextBlocksPi / 2);
    OdGeExtents3d box;
    ASSERT_EQ(text->getGeomExtents(box), eOk);
    // 5 x 0.8 x 2 = 8 long, rotated upwards; 2 high to the left.
    EXPECT_TRUE(geoTextBlocksNear(box.minPoint(), {-1, 1, 0}));
    // The baseline starts at (1, 1), so its end is at y = 1 + 8 = 9, and the height reaches back
    // to x = 1 - 2 = -1.
    EXPECT_TRUE(geoTextBlocksNear(box.maxPoint(), {1, 9, 0}));
    // A bad height is reported by an exception, unlike the block scale and the viewport's view
    // height, whose setters return eInvalidInput.
    EXPECT_THROW(text->setHeight(-1.0), OdError);
}

// A character given as its escape when a text is made or changed is the character, as
// it is once read from a file; other backslashes and carets stay as given.
TEST_F(GeoText, CharacterEscapesGivenToATextAreItsCharacters)
{
    // An escape is a backslash, U or u, a plus sign and four hex digits. Two escapes that form a
    // surrogate pair become one character. "\Users" has no plus sign and "\U+12" has too few
    // digits, so both stay, and so does "^J", which DXF files use for a line feed.
    const struct
    {
        const wchar_t* given;
        const wchar_t* held;
    } cases[] = {
        {L"\\U+2713", L"\u2713"},
        {L"ok \\u+00e9t\\U+00E9", L"ok \u00e9t\u00e9"},
        {L"\\U+D83D\\U+DE00", L"\U0001F600"},
        {L"C:\\Users\\plan", L"C:\\Users\\plan"},
        {L"\\U+12", L"\\U+12"},
        {L"x^Jy", L"x^Jy"},
    };
    for (const auto& c : cases)
    {
        // The pointer difference is the zero-based index of the case, which names the failing row
        // in the test output.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(c.given);
        EXPECT_EQ(text->textString(), OdString(c.held));
        // The definition is set separately, so the conversion has to hold for this class as well
        // as for plain text.
        OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        definition->setTextString(c.given);
        EXPECT_EQ(definition->textString(), OdString(c.held));
    }
}

TEST_F(GeoText, AttributesKeepTheirOwnSectionAndCopyTheirDefinition)
{
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
    def->setTag(L"NAME");
    def->setPrompt(L"Name?");
    def->setTextString(L"default");
    def->setHeight(0.5);
    def->setPosition({1, 0, 0});
    def->setInvisible(true);
    def->setVerticalMode(OdDb::kTextTop);
    // A definition keeps its vertical mode as item 74 in its own section, where a plain text uses
    // item 73 in its second text section.
    EXPECT_NE(def->findField(OdDbAttributeDefinition::kMarker, 74), nullptr);

    OdDbAttributePtr att = OdDbAttribute::createObject();
    OdGeMatrix3d place;
    place.setToTranslation({10, 20, 0});
    // The attribute takes over the tag, text, flags and modes, and its position is the
    // definition's moved by the matrix: (1, 0) + (10, 20) = (11, 20).
    att->setAttributeFromBlock(def.get(), place);
    EXPECT_EQ(att->tag(), OdString(L"NAME"));
    EXPECT_EQ(att->textString(), OdString(L"default"));
    EXPECT_TRUE(att->isInvisible());
    EXPECT_EQ(att->verticalMode(), OdDb::kTextTop);
    EXPECT_TRUE(geoTextBlocksNear(att->position(), {11, 20, 0}));
    // An attribute has a single text section even with a vertical mode set, where a plain text has
    // two. Code that counts markers must not treat the two classes alike.
    int textMarkers = 0;
    for (const OdDbDxfItem& item : att->items())
        textMarkers += item.code() == 100 && item.text() == OdDbText::kMarker ? 1 : 0;
    EXPECT_EQ(textMarkers, 1);
    EXPECT_EQ(att->dxfTypeName(), OdString(L"ATTRIB"));
}

TEST_F(GeoText, ClassOfSharedDxfNamesComesFromTheItems)
{
    OdDbDxfItems plain{OdDbDxfItem(100, L"AcDbEntity"), OdDbDxfItem(100, L"AcDbBlockReference")};
    OdDbDxfItems grid{OdDbDxfItem(100, L"AcDbEntity"), OdDbDxfItem(100, L"AcDbMInsertBlock")};
    // There are no subclass markers here, so the class has to come from the counts: in an INSERT
    // item 70 is the number of columns and item 71 the number of rows.
    OdDbDxfItems legacyGrid{OdDbDxfItem(2, L"B"), OdDbDxfItem(70, 3), OdDbDxfItem(71, 2)};
    EXPECT_EQ(oddbClassByItems(L"INSERT", plain), OdDbBlockReference::desc());
    EXPECT_EQ(oddbClassByItems(L"INSERT", grid), OdDbMInsertBlock::desc());
    // The lower-case name must give the same answer, so the match on the DXF name ignores case.
    EXPECT_EQ(oddbClassByItems(L"insert", legacyGrid), OdDbMInsertBlock::desc());
    // A name that is not shared between classes gives null, even though these items carry a block
    // reference marker. Callers must handle that result.
    EXPECT_EQ(oddbClassByItems(L"LINE", plain), nullptr);
    OdDbMInsertBlockPtr minsert = OdDbMInsertBlock::createObject();
    minsert->setRows(2);
    // The row count is kept under the grid's own marker and not under the plain reference's,
    // although both classes are written as INSERT.
    EXPECT_NE(minsert->findField(OdDbMInsertBlock::kMarker, 71), nullptr);
    EXPECT_EQ(minsert->findField(OdDbBlockReference::kMarker, 71), nullptr);
    EXPECT_EQ(minsert->dxfTypeName(), OdString(L"INSERT"));
}

class GeoBlocks : public GeoText
{
protected:
    void SetUp() override
    {
        GeoText::SetUp();
        // Attaching takes over the reference that new created. Without the flag the count would be
        // one too high and the database would never be freed.
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        db->initialize();
        // Block "B" with its base point at (1, 0): a line from the base point to (3, 0).
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(L"B");
        OdDbObjectPtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        // The record joins the table first, because the block begin and the line added below need
        // an owner that is already in the database.
        blockId = static_cast<OdDbSymbolTable*>(table.get())->add(block.get());
        // A block begin is made only if adding the record did not already supply one, so the block
        // never gets two.
        if (block->blockBeginId().isNull())
        {
            OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
            block->setBlockBeginId(db->addOdDbObject(begin.get(), blockId));
        }
        block->setOrigin({1, 0, 0});
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint({1, 0, 0});
        line->setEndPoint({3, 0, 0});
        block->appendOdDbEntity(line.get());
    }

    // Appends a reference to block "B" to model space, unscaled and unrotated. The returned
    // pointer stays open for writing, so a test can go on changing the reference. It relies on
    // blockId, which SetUp() fills.
    OdDbBlockReferencePtr insert(const OdGePoint3d& at)
    {
        OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
        ref->setBlockTableRecord(blockId);
        ref->setPosition(at);
        OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(ref.get());
        return ref;
    }

    OdDbDatabasePtr db;
    OdDbObjectId blockId;
};

TEST_F(GeoBlocks, ReferencePlacesTheBlockByItsTransform)
{
    OdDbBlockReferencePtr ref = insert({10, 10, 0});
    EXPECT_EQ(ref->blockTableRecord(), blockId);
    EXPECT_EQ(ref->blockName(), OdString(L"B"));
    // Scale and rotation are set after the reference is in the drawing, so the transform and the
    // box below must be worked out from the current values.
    ASSERT_EQ(ref->setScaleFactors(OdGeScale3d(2, 2, 2)), eOk);
    ref->setRotation(kGeoTextBlocksPi / 2);
    // Block (3, 0) is 2 from the base point: scaled to 4, turned to +Y.
    EXPECT_TRUE(geoTextBlocksNear(ref->blockTransform() * OdGePoint3d(3, 0, 0), {10, 14, 0}));
    OdGeExtents3d box;
    ASSERT_EQ(ref->getGeomExtents(box), eOk);
    // Seen from the base point the block's line runs from 0 to 2 along X. Scaled and turned it
    // runs from 0 to 4 along Y, and the position adds (10, 10).
    EXPECT_TRUE(geoTextBlocksNear(box.minPoint(), {10, 10, 0}));
    EXPECT_TRUE(geoTextBlocksNear(box.maxPoint(), {10, 14, 0}));
    // A zero factor would flatten the block and leave a transform with no inverse, so it is
    // refused with a status.
    EXPECT_EQ(ref->setScaleFactors(OdGeScale3d(0, 1, 1)), eInvalidInput);

    OdGePoint3dArray snaps;
    ref->getOsnapPoints(OdDb::kOsModeIns, 0, {}, {}, OdGeMatrix3d::kIdentity, snaps);
    // The insertion snap yields the reference's position alone and nothing from the line inside
    // the block.
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(geoTextBlocksNear(snaps[0], {10, 10, 0}));
}

TEST_F(GeoBlocks, AttributesFollowTheReference)
{
    OdDbBlockReferencePtr ref = insert({0, 0, 0});
    OdDbAttributePtr att = OdDbAttribute::createObject();
    att->setTag(L"T");
    att->setTextString(L"v");
    att->setPosition({0, -1, 0});
    // Makes the reference the owner of the attribute. The reference must already be in a database,
    // as insert() ensures.
    const OdDbObjectId attId = ref->appendAttribute(att.get());
    EXPECT_EQ(att->ownerId(), ref->objectId());
    OdDbObjectIteratorPtr it = ref->attributeIterator();
    ASSERT_FALSE(it->done());
    EXPECT_EQ(it->objectId(), attId);

    OdGeMatrix3d move;
    move.setToTranslation({5, 0, 0});
    ASSERT_EQ(ref->transformBy(move), eOk);
    EXPECT_TRUE(geoTextBlocksNear(ref->position(), {5, 0, 0}));
    // Moving the reference moves its attributes too: (0, -1) becomes (5, -1), seen through the
    // pointer still held from before the move.
    EXPECT_TRUE(geoTextBlocksNear(att->position(), {5, -1, 0}));

    OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
    // This reference was never added to a database, so it cannot own a database object and the
    // call throws.
    EXPECT_THROW(loose->appendAttribute(OdDbAttribute::createObject().get()), OdError);
}

TEST_F(GeoBlocks, MirroredReferenceGetsANegativeXScale)
{
    OdDbBlockReferencePtr ref = insert({2, 0, 0});
    OdGeMatrix3d mirror;
    // Mirrors about the YZ plane through the origin. The position goes from x = 2 to x = -2, and
    // the flip is held as a negative X scale. The far end is 2 from the base point, so it lands at
    // -2 - 2 = -4.
    mirror.setToScaling(OdGeScale3d(-1, 1, 1));
    ASSERT_EQ(ref->transformBy(mirror), eOk);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, -1.0);
    // The block's far end lands where the mirror puts it.
    EXPECT_TRUE(geoTextBlocksNear(ref->blockTransform() * OdGePoint3d(3, 0, 0), {-4, 0, 0}));
}

TEST_F(GeoBlocks, SelfReferencingBlockStillHasABox)
{
    OdDbObjectPtr object = blockId.safeOpenObject(OdDb::kForWrite);
    auto* block = static_cast<OdDbBlockTableRecord*>(object.get());
    OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
    // The block is given by name, before the inner reference belongs to any database, whereas
    // insert() sets the record's id.
    inner->setBlockName(L"B");
    block->appendOdDbEntity(inner.get());
    OdDbBlockReferencePtr ref = insert({0, 0, 0});
    OdGeExtents3d box;
    // The measuring must end although "B" now contains itself, and the line in the block still
    // gives it a real box.
    EXPECT_EQ(ref->getGeomExtents(box), eOk);
    EXPECT_TRUE(box.isValidExtents());
}

// A block that inserts itself, moved each time, is measured once: its references to
// itself add nothing. Blocks that insert one another many times over end as well.
TEST_F(GeoBlocks, BlocksInsertingThemselvesOrEachOtherManyTimesAreMeasuredOnce)
{
    {
        // The inner block closes the record again before anything is measured.
        OdDbObjectPtr object = blockId.safeOpenObject(OdDb::kForWrite);
        auto* block = static_cast<OdDbBlockTableRecord*>(object.get());
        for (int i = 0; i < 4; ++i)
        {
            OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
            inner->setBlockName(L"B");
            // The copies sit at y = 100, 200, 300 and 400. Had even one of them been followed, the
            // box would reach up to at least y = 100 instead of staying on y = 0.
            inner->setPosition({0.0, 100.0 * (i + 1), 0.0});
            block->appendOdDbEntity(inner.get());
        }
    }
    OdDbBlockReferencePtr ref = insert({0, 0, 0});
    OdGeExtents3d box;
    ASSERT_EQ(ref->getGeomExtents(box), eOk);
    EXPECT_TRUE(geoTextBlocksNear(box.minPoint(), {0, 0, 0}));
    EXPECT_TRUE(geoTextBlocksNear(box.maxPoint(), {2, 0, 0}));

    // "L0" holds eight references to "L1", each of those eight to "L2", and so on:
    // walked whole, the last level would be met 8^12 times.
    const int levels = 13;
    // Id of the level built in the previous pass. It is null only in the first pass, which is how
    // the loop knows the deepest level.
    OdDbObjectId previous;
    // Runs from "L12" down to "L0", because a reference needs the id of a record that already
    // exists. Only "L12" holds a line, and the twelve levels above it hold nothing but references.
    for (int level = levels - 1; level >= 0; --level)
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(L"L") + OdString(std::to_wstring(level).c_str()));
        OdDbObjectPtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id = static_cast<OdDbSymbolTable*>(table.get())->add(block.get());
        if (previous.isNull())
        {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setEndPoint({1, 1, 0});
            block->appendOdDbEntity(line.get());
        }
        else
            for (int i = 0; i < 8; ++i)
            {
                OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
                inner->setBlockTableRecord(previous);
                block->appendOdDbEntity(inner.get());
            }
        previous = id;
    }
    // After the loop previous is the id of "L0". Following every path from here would mean about
    // 69 thousand million visits, so the test finishes only if a block's box is worked out once
    // and used again.
    OdDbBlockReferencePtr top = OdDbBlockReference::createObject();
    top->setBlockTableRecord(previous);
    OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(top.get());
    ASSERT_EQ(top->getGeomExtents(box), eOk);
    // The box still held (2, 0) from the first part. A maximum x of 1 therefore also means that
    // getGeomExtents() replaces the box it is given and does not extend it.
    EXPECT_TRUE(geoTextBlocksNear(box.maxPoint(), {1, 1, 0}));
}

TEST_F(GeoText, ViewportFieldsAndSheetBox)
{
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint({5, 5, 0});
    vp->setWidth(4);
    vp->setHeight(2);
    // Zero is refused with a status, so callers have to check the result.
    EXPECT_EQ(vp->setViewHeight(0.0), eInvalidInput);
    ASSERT_EQ(vp->setViewHeight(12.5), eOk);
    EXPECT_DOUBLE_EQ(vp->viewHeight(), 12.5);
    vp->setViewCenter({3, 4});
    EXPECT_TRUE(vp->viewCenter() == OdGePoint2d(3, 4));
    // A new viewport starts switched off.
    EXPECT_FALSE(vp->isOn());
    vp->setOn();
    EXPECT_TRUE(vp->isOn());
    EXPECT_TRUE(vp->nonRectClipEntityId().isNull());
    OdGeExtents3d box;
    ASSERT_EQ(vp->getGeomExtents(box), eOk);
    // The box on the sheet comes from the centre point, width and height: 5 - 2 and 5 + 2 across,
    // 5 - 1 and 5 + 1 up. The view centre and view height play no part, and that the view centre
    // equals this corner is chance.
    EXPECT_TRUE(geoTextBlocksNear(box.minPoint(), {3, 4, 0}));
    EXPECT_TRUE(geoTextBlocksNear(box.maxPoint(), {7, 6, 0}));
}

// One fixture file and the handles of the four entities looked up in it. Handles are written in
// hexadecimal, as DXF files give them.
struct FileCase
{
    const char* file;
    OdUInt64 line;
    OdUInt64 arc;
    OdUInt64 text;
    OdUInt64 point;
};

class EntitiesFromFile : public GeoText, public ::testing::WithParamInterface<FileCase>
{
};

// The same drawing with and without subclass markers: the views find their fields.
TEST_P(EntitiesFromFile, AnswerThroughTheirClasses)
{
    const FileCase& c = GetParam();
    // The database is not initialised here, as its contents come from the file.
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    auto stream = dxftest::fixtureStream(c.file);
    oddbReadDxf(db.get(), stream.get());
    // openObject() gives a null pointer where safeOpenObject() would throw. A missing handle or an
    // object of another class thus ends in the null assertion after each cast.
    const auto open = [&](OdUInt64 handle)
    { return db->getOdDbObjectId(OdDbHandle(handle)).openObject(); };
    OdDbLinePtr line = OdDbLine::cast(open(c.line).get());
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(line->endPoint() == OdGePoint3d(10.5, 2.25, 0));
    OdDbArcPtr arc = OdDbArc::cast(open(c.arc).get());
    ASSERT_FALSE(arc.isNull());
    // DXF stores arc angles in degrees and the class answers in radians. The conversion rounds,
    // hence the tolerance here and the exact comparison of the centre.
    EXPECT_NEAR(arc->startAngle(), 10 * kGeoTextBlocksPi / 180, 1e-12);
    EXPECT_NEAR(arc->endAngle(), 170 * kGeoTextBlocksPi / 180, 1e-12);
    EXPECT_DOUBLE_EQ(arc->radius(), 3.0);
    EXPECT_TRUE(arc->center() == OdGePoint3d(1, 1, 0));
    OdDbTextPtr text = OdDbText::cast(open(c.text).get());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text->textString(), OdString(L"Hello DXF"));
    EXPECT_DOUBLE_EQ(text->height(), 0.25);
    OdDbPointPtr point = OdDbPoint::cast(open(c.point).get());
    ASSERT_FALSE(point.isNull());
    EXPECT_TRUE(point->position() == OdGePoint3d(3, 4, 5));
}

// The first five characters of the file name, "r2018" and "r12_h", become the test suffix. Another
// file must differ within them and have no dot or dash there.
INSTANTIATE_TEST_SUITE_P(Files, EntitiesFromFile,
                         ::testing::Values(FileCase{"r2018_mixed.dxf", 0x30, 0x32, 0x33, 0x34},
                                           FileCase{"r12_handles.dxf", 0x2E, 0x30, 0x31, 0x32}),
                         [](const auto& info)
                         { return std::string(info.param.file).substr(0, 5); });

TEST_F(GeoText, ReferenceAndAttributeReadFromAFile)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    auto stream = dxftest::fixtureStream("r2018_mixed.dxf");
    oddbReadDxf(db.get(), stream.get());
    const auto open = [&](OdUInt64 handle)
    { return db->getOdDbObjectId(OdDbHandle(handle)).openObject(); };
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(open(0x3A).get());
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(ref->blockName(), OdString(L"TAG"));
    // The name alone could be answered from the reference's own items. A record id that is not
    // null means the block was also found in the database.
    EXPECT_FALSE(ref->blockTableRecord().isNull());
    OdDbAttributePtr att = OdDbAttribute::cast(open(0x3C).get());
    ASSERT_FALSE(att.isNull());
    EXPECT_EQ(att->tag(), OdString(L"NAME"));
    EXPECT_EQ(att->textString(), OdString(L"Pump 1"));
}

TEST_F(GeoText, CurvesHatchAndDimensionReadFromAFile)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    auto stream = dxftest::fixtureStream("r2018_mixed.dxf");
    oddbReadDxf(db.get(), stream.get());
    const auto open = [&](OdUInt64 handle)
    { return db->getOdDbObjectId(OdDbHandle(handle)).openObject(); };
    OdDbEllipsePtr ellipse = OdDbEllipse::cast(open(0x3D).get());
    ASSERT_FALSE(ellipse.isNull());
    EXPECT_TRUE(ellipse->majorAxis() == OdGeVector3d(4, 1, 0));
    EXPECT_DOUBLE_EQ(ellipse->radiusRatio(), 0.5);
    EXPECT_DOUBLE_EQ(ellipse->startParam(), 0.1);
    // The parameter range starts at 0.1 and not at 0, so this is an arc of an ellipse.
    EXPECT_FALSE(ellipse->isClosed());
    OdDbSplinePtr spline = OdDbSpline::cast(open(0x3E).get());
    ASSERT_FALSE(spline.isNull());
    EXPECT_EQ(spline->numFitPoints(), 4);
    // Fit points are counted from zero, so index 3 is the last of the four.
    EXPECT_TRUE(spline->fitPointAt(3) == OdGePoint3d(4, 4, 0));
    OdDbHatchPtr hatch = OdDbHatch::cast(open(0x3F).get());
    ASSERT_FALSE(hatch.isNull());
    EXPECT_EQ(hatch->numLoops(), 1);
    OdGeExtents3d box;
    // The hatch has to work out its box from the boundary loop read from the file.
    ASSERT_EQ(hatch->getGeomExtents(box), eOk);
    EXPECT_TRUE(geoTextBlocksNear(box.maxPoint(), {3, 3, 0}));
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(open(0x41).get());
    ASSERT_FALSE(dim.isNull());
    EXPECT_TRUE(dim->xLine2Point() == OdGePoint3d(5, 0, 0));
    EXPECT_EQ(dim->dimensionStyleName(), OdString(L"Standard"));
    EXPECT_TRUE(dim->isSingleDimBlockReference());
}

TEST_F(GeoText, OldStylePolylinesReadFromAFile)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    auto stream = dxftest::fixtureStream("r12_handles.dxf");
    oddbReadDxf(db.get(), stream.get());
    const auto open = [&](OdUInt64 handle)
    { return db->getOdDbObjectId(OdDbHandle(handle)).openObject(); };
    OdDb2dPolylinePtr flat = OdDb2dPolyline::cast(open(0x3B).get());
    ASSERT_FALSE(flat.isNull());
    EXPECT_TRUE(flat->isClosed());
    OdDb3dPolylinePtr spatial = OdDb3dPolyline::cast(open(0x40).get());
    ASSERT_FALSE(spatial.isNull());
    // In this old form each vertex is an object with a handle of its own, so it can be opened and
    // cast apart from its polyline.
    EXPECT_FALSE(OdDb3dPolylineVertex::cast(open(0x43).get()).isNull());
    ASSERT_EQ(flat->vertexIds().size(), 3u);
    double end = 0.0;
    double length = 0.0;
    // The length is the distance along the curve at its end parameter, so that parameter has to be
    // fetched first.
    flat->getEndParam(end);
    flat->getDistAtParam(end, length);
    EXPECT_DOUBLE_EQ(length, 12.0);
    EXPECT_EQ(spatial->points().size(), 3u);
}

} // namespace
