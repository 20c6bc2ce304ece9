// The checks and repairs made to a drawing just read or created: duplicate layout
// names, the current table style, the model-space viewport and text alignment.

#include "CadLibTestSupport.h"

#include "documents/TqDatabaseImpl.h"

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbTableStyle.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdDbViewportTableRecord.h>

using namespace cadlibtest;

namespace
{
// Damages one aspect of a newly created drawing, calls the matching check or repair on the host
// and looks at what changed. Each test starts from its own database made in SetUp, and the helpers
// add the layouts and texts that the checks have to find. Where a test opens a record for writing
// just to prepare it, the pointer is kept in an inner scope so that the record is closed before
// the repair runs. The tests cover what must be left alone as well as what must be changed.
class RepairsTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        db = host.createDatabase(true);
    }
    void TearDown() override { CadLibFixture::TearDown(); }

    // A further layout, then renamed to name under its own dictionary key.
    void addLayoutNamed(const OdString& name)
    {
        // The counter gives each layout a key of its own, Other1 and then Other2, so layouts can
        // share a name while their dictionary keys differ.
        const OdString key = OdString(L"Other") + OdString(CTqString(QString::number(++m_layouts)));
        const OdDbObjectId id = host.layoutManager()->createLayout(key, db.get());
        OdDbLayoutPtr layout = id.safeOpenObject(OdDb::kForWrite);
        layout->setLayoutName(name);
    }

    // Looks the record up by name on each call, so it also serves after the test has replaced db.
    OdDbObjectId activeViewport() const
    {
        const OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject();
        return table->getAt(OdString(L"*Active"));
    }

    // Builds a text whose two points disagree: it is centred on x = 10 but its position is still
    // the origin. Realigning must move it, so a position at the origin afterwards means that the
    // text was not touched. The returned pointer is the object the block holds, and the tests read
    // the new position straight from it.
    OdSmartPtr<OdDbText> centredText(const OdDbObjectId& blockId)
    {
        OdSmartPtr<OdDbText> text = OdDbText::createObject();
        text->setDatabaseDefaults(db.get());
        text->setTextString(OdString(L"ABCD"));
        text->setHorizontalMode(OdDb::kTextCenter);
        text->setPosition(OdGePoint3d(0.0, 0.0, 0.0));
        text->setAlignmentPoint(OdGePoint3d(10.0, 0.0, 0.0));
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
        block->appendOdDbEntity(text.get());
        return text;
    }

    OdDbDatabasePtr db;

private:
    int m_layouts = 0;
};
} // namespace

// CheckLayoutNames returns true while all names differ. "layout1" passes beside the "Layout1" of a
// new drawing because letter case counts; the second "Layout1" is an exact duplicate and fails.
TEST_F(RepairsTest, LayoutNamesCompareWithLetterCase)
{
    EXPECT_TRUE(host.CheckLayoutNames(db));
    addLayoutNamed(OdString(L"layout1"));
    EXPECT_TRUE(host.CheckLayoutNames(db));
    addLayoutNamed(OdString(L"Layout1"));
    EXPECT_FALSE(host.CheckLayoutNames(db));
}

TEST_F(RepairsTest, TableStyleUsesTheExistingStandard)
{
    const OdDbDictionaryPtr styles = db->getTableStyleDictionaryId(true).safeOpenObject();
    const OdDbObjectId standard = styles->getAt(OdDbDatabase::standardStr());
    ASSERT_FALSE(standard.isNull());
    // The count is taken before the repair, so that a second style added beside the existing one
    // would show.
    const OdUInt32 entries = styles->numEntries();
    // A null current style is the condition that makes AdjustTableStyle act.
    db->setCTABLESTYLE(OdDbObjectId::kNull);
    host.AdjustTableStyle(db);
    EXPECT_EQ(db->getCTABLESTYLE(), standard);
    EXPECT_EQ(styles->numEntries(), entries);
}

TEST_F(RepairsTest, TableStyleIsCreatedWhenMissing)
{
    // The current style is cleared before its entry is removed, so the drawing does not go on
    // naming a style the dictionary no longer has.
    db->setCTABLESTYLE(OdDbObjectId::kNull);
    {
        // The inner scope releases the dictionary, open for writing, before AdjustTableStyle needs
        // to add to it.
        OdDbDictionaryPtr styles =
            db->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
        styles->remove(OdDbDatabase::standardStr());
    }
    host.AdjustTableStyle(db);
    const OdDbObjectId current = db->getCTABLESTYLE();
    ASSERT_FALSE(current.isNull());
    const OdDbDictionaryPtr styles = db->getTableStyleDictionaryId(true).safeOpenObject();
    // Being current is not enough: the new style must also be filed under the standard name, where
    // later lookups search for it.
    EXPECT_EQ(styles->getAt(OdDbDatabase::standardStr()), current);
}

TEST_F(RepairsTest, ACurrentTableStyleIsLeftAlone)
{
    const OdDbObjectId current = db->getCTABLESTYLE();
    // Without this check a null style before and after would pass as "left alone".
    ASSERT_FALSE(current.isNull());
    host.AdjustTableStyle(db);
    EXPECT_EQ(db->getCTABLESTYLE(), current);
}

TEST_F(RepairsTest, ActiveViewportIsResetOnlyWhenAloneAndShort)
{
    struct Case
    {
        OdGePoint2d upperRight;
        OdInt16 renderMode;
        bool second;
        OdGePoint2d expectedUpperRight;
        OdInt16 expectedRenderMode;
    };
    // The reset to 1,1 and render mode 0 needs both conditions: a single active record and an
    // upper right corner short of 1. In the second row the other half of a split screen explains
    // the 0.5, and in the third the corner is already right, so both keep render mode 3. That 3
    // serves here as a value other than 0, to make a reset visible.
    const Case cases[] = {
        {{0.5, 1.0}, 3, false, {1.0, 1.0}, 0},
        {{0.5, 1.0}, 3, true, {0.5, 1.0}, 3},
        {{1.0, 1.0}, 3, false, {1.0, 1.0}, 3},
    };
    for (const Case& c : cases)
    {
        // A new database for each case, as the previous one has an altered viewport and perhaps a
        // second record.
        db = host.createDatabase(true);
        {
            OdDbViewportTableRecordPtr record = activeViewport().safeOpenObject(OdDb::kForWrite);
            record->setUpperRightCorner(c.upperRight);
            record->setRenderMode(c.renderMode);
        }
        if (c.second)
        {
            OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject(OdDb::kForWrite);
            // A split configuration, as a reader attaches it: both records are "*ACTIVE".
            OdDbViewportTableRecordPtr split = OdDbViewportTableRecord::createObject();
            split->setName(OdString(L"*ACTIVE"));
            // The second record starts at x = 0.5, where the first one ends, so the two together
            // fill the width.
            split->setLowerLeftCorner(OdGePoint2d(0.5, 0.0));
            // addOdDbObject gives the record an id with the table as owner, and attachRecordId
            // then enters that id in the table.
            table->attachRecordId(db->addOdDbObject(split.get(), table->objectId()));
        }
        host.CheckViewports(db);
        // The record is opened again after the check, so the values compared are those now in the
        // drawing.
        const OdDbViewportTableRecordPtr record = activeViewport().safeOpenObject();
        EXPECT_TRUE(record->upperRightCorner().isEqualTo(c.expectedUpperRight));
        EXPECT_EQ(record->renderMode(), c.expectedRenderMode);
    }
}

TEST_F(RepairsTest, TextsOfNamedBlocksAreRealigned)
{
    const OdSmartPtr<OdDbText> modelText = centredText(db->getModelSpaceId());

    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr anonymous = OdDbBlockTableRecord::createObject();
    // "*U" asks the library for an anonymous block, whose texts AdjustTexts must skip.
    anonymous->setName(OdString(L"*U"));
    const OdDbObjectId anonymousId = blocks->add(anonymous.get());
    const OdSmartPtr<OdDbText> hiddenText = centredText(anonymousId);

    OdDbBlockTableRecordPtr named = OdDbBlockTableRecord::createObject();
    named->setName(OdString(L"TAG"));
    const OdDbObjectId namedId = blocks->add(named.get());
    // The attribute hangs on this reference and is not an entity of any block. It can be reached
    // only by going through the reference in model space.
    OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db.get());
    reference->setBlockTableRecord(namedId);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(reference.get());
    OdSmartPtr<OdDbAttribute> attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(db.get());
    attribute->setTextString(OdString(L"VALUE"));
    attribute->setHorizontalMode(OdDb::kTextCenter);
    attribute->setAlignmentPoint(OdGePoint3d(10.0, 0.0, 0.0));
    reference->appendAttribute(attribute.get());

    // AdjustTexts takes the program's own database class, so the pointer is cast and checked
    // first.
    auto* program = dynamic_cast<CTqDatabaseImpl*>(db.get());
    ASSERT_NE(program, nullptr);
    host.AdjustTexts(program);
    // Only the fact of moving is checked; the exact place depends on the measured width of the
    // text.
    EXPECT_FALSE(modelText->position().isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)));
    EXPECT_FALSE(attribute->position().isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)));
    EXPECT_TRUE(hiddenText->position().isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)));
}

// Texts of every kind are placed by their alignment point; those at the default
// alignment keep the place they have.
TEST_F(RepairsTest, TextsAreRealignedByTheirOwnAlignment)
{
    // A left-aligned text on the baseline is placed by its position, so its alignment point must
    // be ignored. Any other alignment here is placed by the alignment point and has to move.
    const struct
    {
        const char* what;
        OdDb::TextHorzMode horizontal;
        bool definition; // an attribute definition in a named block
        bool moves;
    } cases[] = {
        {"left on the baseline", OdDb::kTextLeft, false, false},
        {"centred", OdDb::kTextCenter, false, true},
        {"right", OdDb::kTextRight, false, true},
        {"middle", OdDb::kTextMid, false, true},
        {"centred definition", OdDb::kTextCenter, true, true},
        {"left definition", OdDb::kTextLeft, true, false},
    };
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr named = OdDbBlockTableRecord::createObject();
    named->setName(OdString(L"LABELS"));
    const OdDbObjectId namedId = blocks->add(named.get());
    std::vector<OdSmartPtr<OdDbText>> texts;
    for (const auto& c : cases)
    {
        OdSmartPtr<OdDbText> text;
        if (c.definition)
            text = OdDbAttributeDefinition::createObject();
        else
            text = OdDbText::createObject();
        text->setDatabaseDefaults(db.get());
        text->setTextString(OdString(L"ABCD"));
        text->setHorizontalMode(c.horizontal);
        text->setPosition(OdGePoint3d(0.0, 0.0, 0.0));
        // The alignment point is set for the left-aligned texts too, so a repair that used it
        // regardless of the mode would move them and fail.
        text->setAlignmentPoint(OdGePoint3d(10.0, 0.0, 0.0));
        OdDbBlockTableRecordPtr block =
            (c.definition ? namedId : db->getModelSpaceId()).safeOpenObject(OdDb::kForWrite);
        block->appendOdDbEntity(text.get());
        // The texts are kept in the order of cases, so that one index pairs each with its
        // expectation below.
        texts.push_back(text);
    }
    auto* program = dynamic_cast<CTqDatabaseImpl*>(db.get());
    ASSERT_NE(program, nullptr);
    host.AdjustTexts(program);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(!texts[i]->position().isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)), cases[i].moves);
    }
}
