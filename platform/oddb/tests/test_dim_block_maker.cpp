// The block made for a dimension that has none follows the dimension style: the value's
// decimals, zero suppression, separator, scale, rounding and suffix, the text above the
// line or in a gap cut into it, ticks or arrows of the style's block.

#include "../src/DimBlockMaker.h"

#include <OdDb/OdDb.h>
#include <OdRoot/OdInitialize.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace
{

// Builds a fresh database for each test, adds a dimension to its model space, runs DimBlockMaker
// on it and inspects the entities of the block that results. Tests steer the result by changing
// the Standard dimension style before calling madeFor, which sets no style on the dimension and so
// relies on Standard applying. The helpers after the class reduce the returned entities to their
// texts or to counts per class. Style changes stay in the database, so within one test a later
// step inherits the settings of the earlier ones.
class DimBlockMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        // kOdRxObjAttach takes over the reference that new created; without it the count would be
        // one too high and the database would never be freed.
        m_db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        m_db->initialize();
    }
    void TearDown() override
    {
        // The database goes first, while the library state it was created under still exists;
        // resetAll then clears that state for the next test.
        m_db = OdDbDatabasePtr();
        standin::resetAll();
    }

    // Opens the record for write. Tests mostly use the result as a temporary, so the style is
    // closed again at the end of the statement, before madeFor runs.
    OdDbDimStyleTableRecordPtr standardStyle()
    {
        OdDbSymbolTablePtr table =
            OdDbSymbolTable::cast(m_db->getDimStyleTableId().openObject().get());
        return OdDbDimStyleTableRecord::cast(
            table->getAt(L"Standard").openObject(OdDb::kForWrite).get());
    }

    // A horizontal dimension from 0,0 to `length`,0 with its line at y = -10, in model
    // space, its block made; the block's entities.
    std::vector<OdDbEntityPtr> madeFor(double length, const OdString& text = L"")
    {
        OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({length, 0, 0});
        // Group code 10 is the definition point that places the dimension line; only its y of -10
        // matters for a horizontal dimension.
        dimension->setFieldPoint(OdDbFieldDef(OdDbDimension::kMarker, 10, 0.0, 0.0, 0.0),
                                 OdGePoint3d(0, -10, 0));
        dimension->setDimensionText(text);
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(m_db->getModelSpaceId().openObject(OdDb::kForWrite).get());
        space->appendOdDbEntity(dimension.get());
        DimBlockMaker maker(m_db.get());
        // EXPECT rather than ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns one. The null check below ends the helper by hand for
        // the same reason.
        EXPECT_TRUE(maker.make(dimension.get()));
        std::vector<OdDbEntityPtr> entities;
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(dimension->dimBlockId().openObject().get());
        if (block.isNull())
        {
            ADD_FAILURE() << "no block";
            return entities;
        }
        EXPECT_TRUE(block->isAnonymous());
        for (const OdDbObjectId& id : block->entityIds())
            entities.push_back(OdDbEntity::cast(id.openObject().get()));
        return entities;
    }

    OdDbDatabasePtr m_db;
};

std::vector<OdString> textsOf(const std::vector<OdDbEntityPtr>& entities)
{
    std::vector<OdString> texts;
    // The raw pointer outlives the smart pointer that cast returns because the vector still holds
    // a reference to the entity.
    for (const OdDbEntityPtr& entity : entities)
        if (const OdDbText* text = OdDbText::cast(entity.get()).get())
            texts.push_back(text->textString());
    return texts;
}

// Counts by exact runtime class name. Indexing the result with a class that is absent gives 0,
// which the tick check relies on.
std::map<std::wstring, int> kindsOf(const std::vector<OdDbEntityPtr>& entities)
{
    std::map<std::wstring, int> kinds;
    for (const OdDbEntityPtr& entity : entities)
        ++kinds[entity->isA()->name().c_str()];
    return kinds;
}

} // namespace

TEST_F(DimBlockMakerTest, TheValueIsWrittenAsTheStyleSays)
{
    const struct
    {
        const char* what;
        std::function<void(OdDbDimStyleTableRecord*)> style;
        double length;
        // Text set on the dimension itself: empty shows the measured value, <> inside it is
        // replaced by the value, and anything else is shown as it stands.
        const OdChar* own;
        const OdChar* shown;
    } cases[] = {
        {"decimals", [](OdDbDimStyleTableRecord* s) { s->setDimdec(2); }, 12.5, L"", L"12.50"},
        {"trailing zeros left out",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimdec(3);
             s->setDimzin(8);
         },
         12.5, L"", L"12.5"},
        {"a whole number without its point", [](OdDbDimStyleTableRecord* s) { s->setDimzin(8); },
         40.0, L"", L"40"},
        {"leading zero left out",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimdec(2);
             s->setDimzin(4);
         },
         0.5, L"", L".50"},
        {"scaled, both suppressions",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimlfac(100.0);
             s->setDimdec(2);
             // 12 is 4 plus 8, so leading and trailing zeros both go. 100 times 100 gives
             // 10000.00, which loses its decimals but must keep the zeros before the point.
             s->setDimzin(12);
         },
         100.0, L"", L"10000"},
        {"decimal comma",
         [](OdDbDimStyleTableRecord* s)
         {
             // 2.25 is exact in binary, so one decimal is a true tie; the expected 2,2 takes the
             // even digit, not 2,3.
             s->setDimdec(1);
             s->setDimdsep(L',');
         },
         2.25, L"", L"2,2"},
        {"rounded",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimdec(2);
             // 3.3 / 0.25 is 13.2, rounded to 13 steps, and 13 * 0.25 is 3.25.
             s->setDimrnd(0.25);
         },
         3.3, L"", L"3.25"},
        {"suffix",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimdec(0);
             s->setDimpost(L"<> mm");
         },
         7.0, L"", L"7 mm"},
        {"the dimension's text around the value",
         [](OdDbDimStyleTableRecord* s) { s->setDimdec(0); }, 7.0, L"about <>", L"about 7"},
        {"the dimension's text alone", [](OdDbDimStyleTableRecord*) {}, 7.0, L"gap", L"gap"},
        {"scientific",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimlunit(1);
             s->setDimdec(2);
         },
         1250.0, L"", L"1.25E+03"},
        {"engineering",
         [](OdDbDimStyleTableRecord* s)
         {
             // 40.5 inches are 3 feet (36) and 4.5 inches; this format keeps the inches decimal.
             s->setDimlunit(3);
             s->setDimdec(1);
         },
         40.5, L"", L"3'-4.5\""},
        {"architectural",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimlunit(4);
             // For fractions the precision is a power of two: 3 allows eighths, so the half inch
             // is 4/8, reduced to 1/2.
             s->setDimdec(3);
         },
         40.5, L"", L"3'-4 1/2\""},
        {"architectural, zero inches left out",
         [](OdDbDimStyleTableRecord* s) { s->setDimlunit(4); }, 36.0, L"", L"3'"},
        {"architectural, zero inches kept",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimlunit(4);
             s->setDimzin(1);
         },
         36.0, L"", L"3'-0\""},
        {"architectural, below a foot",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimlunit(4);
             s->setDimdec(2);
         },
         0.75, L"", L"3/4\""},
        {"fractional",
         [](OdDbDimStyleTableRecord* s)
         {
             s->setDimlunit(5);
             s->setDimdec(2);
         },
         2.75, L"", L"2 3/4"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            // All cases share one style, so each field that a case may set is put back first. A
            // new case that touches another field needs its reset here too, or it leaks into the
            // cases after it. The inner scope closes the style before the block is made.
            OdDbDimStyleTableRecordPtr style = standardStyle();
            OdDbDimStyleTableRecordPtr fresh = OdDbDimStyleTableRecord::createObject();
            style->setDimdec(fresh->dimdec());
            style->setDimzin(fresh->dimzin());
            style->setDimlfac(1.0);
            style->setDimdsep(L'.');
            style->setDimrnd(0.0);
            style->setDimpost(L"");
            style->setDimlunit(fresh->dimlunit());
            c.style(style.get());
        }
        const std::vector<OdString> texts = textsOf(madeFor(c.length, c.own));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], OdString(c.shown));
    }
    // A single space shows no text.
    EXPECT_TRUE(textsOf(madeFor(7.0, L" ")).empty());
}

TEST_F(DimBlockMakerTest, TextAboveOrInTheLineTicksAndArrowBlocks)
{
    // Centred on the line, the text cuts it in two.
    standardStyle()->setDimtad(0);
    std::vector<OdDbEntityPtr> made = madeFor(50.0);
    // Four lines are the two extension lines and the two halves of the dimension line; the solids
    // are the arrowheads.
    EXPECT_EQ(kindsOf(made),
              (std::map<std::wstring, int>{{L"OdDbLine", 4}, {L"OdDbSolid", 2}, {L"OdDbText", 1}}));
    // Above it, the line is whole and the text clear of it.
    standardStyle()->setDimtad(1);
    made = madeFor(50.0);
    EXPECT_EQ(kindsOf(made)[L"OdDbLine"], 3);
    for (const OdDbEntityPtr& entity : made)
        if (const OdDbText* text = OdDbText::cast(entity.get()).get())
        {
            // More than half a text height above the line at y = -10, so even text centred on its
            // alignment point would not touch it.
            EXPECT_GT(text->alignmentPoint().y, -10.0 + text->height() / 2);
            EXPECT_NEAR(text->alignmentPoint().x, 25.0, 1e-9);
        }
    // Ticks instead of arrows.
    standardStyle()->setDimtsz(0.2);
    made = madeFor(50.0);
    EXPECT_EQ(kindsOf(made)[L"OdDbSolid"], 0);
    // The three lines of the uncut case plus one tick at each end; the text setting from the step
    // above still holds.
    EXPECT_EQ(kindsOf(made)[L"OdDbLine"], 5);
    // The style's arrow block, placed at each end, pointing out.
    standardStyle()->setDimtsz(0.0);
    // The block stays empty, since only the references to it are checked. The tick size had to
    // return to 0 first, as a nonzero one takes precedence over arrows.
    OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
    arrow->setName(L"_DOT");
    OdDbSymbolTablePtr blocks =
        OdDbSymbolTable::cast(m_db->getBlockTableId().openObject(OdDb::kForWrite).get());
    const OdDbObjectId arrowId = blocks->add(arrow.get());
    standardStyle()->setDimblk(arrowId);
    made = madeFor(50.0);
    std::vector<double> rotations;
    for (const OdDbEntityPtr& entity : made)
        if (const OdDbBlockReference* insert = OdDbBlockReference::cast(entity.get()).get())
        {
            EXPECT_EQ(insert->blockTableRecord(), arrowId);
            rotations.push_back(insert->rotation());
        }
    ASSERT_EQ(rotations.size(), 2u);
    // Order follows the block's entities: the arrow at x = 0 is turned by pi to point left, the
    // one at x = 50 points right unrotated.
    EXPECT_NEAR(rotations[0], std::numbers::pi, 1e-9);
    EXPECT_NEAR(rotations[1], 0.0, 1e-9);
}

TEST_F(DimBlockMakerTest, ATextStyleOfFixedHeightGivesTheTextItsHeight)
{
    standardStyle()->setDimtxt(0.18);
    OdDbSymbolTablePtr styles =
        OdDbSymbolTable::cast(m_db->getTextStyleTableId().openObject().get());
    OdDbTextStyleTableRecordPtr textStyle = OdDbTextStyleTableRecord::cast(
        styles->getAt(L"Standard").openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(textStyle.isNull());
    standardStyle()->setDimtxsty(textStyle->objectId());
    // A text size of 0 means the height is not fixed, so the dimension style's 0.18 applies; 2.5
    // overrides it.
    for (const double fixed : {0.0, 2.5})
    {
        textStyle->setTextSize(fixed);
        int texts = 0;
        for (const OdDbEntityPtr& entity : madeFor(50.0))
            if (const OdDbText* text = OdDbText::cast(entity.get()).get())
            {
                ++texts;
                EXPECT_DOUBLE_EQ(text->height(), fixed > 0.0 ? fixed : 0.18);
            }
        EXPECT_EQ(texts, 1);
    }
}

TEST_F(DimBlockMakerTest, NothingIsMadeForADimensionWithNothingToDraw)
{
    const OdGePoint3d origin(2, 3, 0);
    OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
    radial->setChordPoint(origin);
    // Both points coincide, so the radius is zero and there is no direction to draw in.
    radial->setFieldPoint(OdDbFieldDef(OdDbDimension::kMarker, 10, 0.0, 0.0, 0.0), origin);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(m_db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    space->appendOdDbEntity(radial.get());
    // Counted after the dimension is appended, so the comparison covers make alone: a refusal must
    // not leave an empty block in the table.
    const size_t before =
        OdDbSymbolTable::cast(m_db->getBlockTableId().openObject().get())->recordIds().size();
    EXPECT_FALSE(DimBlockMaker(m_db.get()).make(radial.get()));
    EXPECT_TRUE(radial->dimBlockId().isNull());
    EXPECT_EQ(OdDbSymbolTable::cast(m_db->getBlockTableId().openObject().get())->recordIds().size(),
              before);
}
