// A drawing read from a file as programs walk it and measure it: the entity walk
// visits an INSERT's attributes and a POLYLINE's vertices with their SEQEND before
// the next main entity, and the extents the header reports follow entities as they
// are added, changed and erased, the file's own until the first change.
#include "DxfTestData.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dxftest;

namespace
{

void walkPair(std::string& out, int code, const std::string& value)
{
    out += std::to_string(code) + "\n" + value + "\n";
}

// A release 12 file: block B with one attribute definition, then in model space a
// LINE, an INSERT of B with two attributes, a 2D POLYLINE of two vertices, a CIRCLE;
// its stored extents are those given.
std::string walkFile(const std::string& extMin, const std::string& extMax)
{
    std::string out;
    const std::vector<std::pair<int, std::string>> pairs = {
        {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"},
        {9, "$EXTMIN"}, {10, extMin}, {20, extMin}, {30, "0.0"},
        {9, "$EXTMAX"}, {10, extMax}, {20, extMax}, {30, "0.0"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "BLOCKS"},
        {0, "BLOCK"}, {8, "0"}, {2, "B"}, {70, "2"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
        {0, "ATTDEF"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {40, "1.0"}, {1, ""},
        {3, "P"}, {2, "T1"}, {70, "0"},
        {0, "ENDBLK"}, {8, "0"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
        {0, "LINE"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {11, "1.0"}, {21, "1.0"}, {31, "0.0"},
        {0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "B"}, {10, "2.0"}, {20, "2.0"}, {30, "0.0"},
        {0, "ATTRIB"}, {8, "0"}, {10, "2.0"}, {20, "2.0"}, {30, "0.0"}, {40, "1.0"}, {1, "A"}, {2, "T1"}, {70, "0"},
        {0, "ATTRIB"}, {8, "0"}, {10, "2.0"}, {20, "3.0"}, {30, "0.0"}, {40, "1.0"}, {1, "B"}, {2, "T2"}, {70, "0"},
        {0, "SEQEND"}, {8, "0"},
        {0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {70, "0"},
        {0, "VERTEX"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
        {0, "VERTEX"}, {8, "0"}, {10, "5.0"}, {20, "0.0"}, {30, "0.0"},
        {0, "SEQEND"}, {8, "0"},
        {0, "CIRCLE"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {40, "1.0"},
        {0, "ENDSEC"}, {0, "EOF"},
    };
    for (const auto& [code, value] : pairs)
        walkPair(out, code, value);
    return out;
}

class EntityWalkAndExtents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        oddbReadDxf(db.get(), streamOf(walkFile("-1.0", "6.0")).get());
    }

    std::wstring typeOf(const OdDbObjectId& id)
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
        return object.isNull() ? std::wstring(L"?") : std::wstring(object->dxfTypeName().c_str());
    }

    OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to,
                         const OdDbObjectId& spaceId = OdDbObjectId())
    {
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            (spaceId.isNull() ? db->getModelSpaceId() : spaceId).openObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        return space->appendOdDbEntity(line.get());
    }

    OdDbDatabasePtr db;
};

} // namespace

TEST_F(EntityWalkAndExtents, TheWalkVisitsAttributesAndVerticesBeforeTheNextEntity)
{
    std::vector<std::wstring> types;
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectId id = oddbEntNext(OdDbObjectId(), db.get()); !id.isNull() && ids.size() < 20;
         id = oddbEntNext(id, db.get()))
    {
        ids.push_back(id);
        types.push_back(typeOf(id));
    }
    const std::vector<std::wstring> expected = {L"LINE",     L"INSERT", L"ATTRIB", L"ATTRIB",
                                                L"SEQEND",   L"POLYLINE", L"VERTEX", L"VERTEX",
                                                L"SEQEND",   L"CIRCLE"};
    EXPECT_EQ(types, expected);
    ASSERT_EQ(ids.size(), expected.size());
    // The last entity stays the last main entity; an erased attribute is passed over.
    EXPECT_EQ(oddbEntLast(db.get()), ids[9]);
    ids[2].openObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(oddbEntNext(ids[1], db.get()), ids[3]);
    ids[3].openObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(oddbEntNext(ids[1], db.get()), ids[4]) << "only the SEQEND is left";
    EXPECT_EQ(oddbEntNext(ids[4], db.get()), ids[5]);
}

// A program that updates title blocks walks the whole drawing, whichever layout is
// current: model space, then the paper layouts in tab order; a block definition is
// walked from its BLOCK entity to its last entity and no further.
TEST_F(EntityWalkAndExtents, TheWalkCoversEveryLayoutAndStaysInsideABlock)
{
    OdDbObjectId firstSheet;
    OdDbObjectId secondSheet;
    const OdDbObjectId firstLayout =
        oddbLayoutManager()->createLayout(L"Sheet A", db.get(), &firstSheet);
    oddbLayoutManager()->createLayout(L"Sheet B", db.get(), &secondSheet);
    // Made in the later tab first: the walk follows the tabs, entlast the making.
    const OdDbObjectId onB = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), secondSheet);
    const OdDbObjectId onA = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), firstSheet);
    oddbLayoutManager()->setCurrentLayoutId(firstLayout);

    std::vector<OdDbObjectId> ids;
    for (OdDbObjectId id = oddbEntNext(OdDbObjectId(), db.get()); !id.isNull() && ids.size() < 30;
         id = oddbEntNext(id, db.get()))
        ids.push_back(id);
    // Whatever paper space holds of its own comes before the sheets' lines.
    ASSERT_GE(ids.size(), 12u);
    EXPECT_EQ(typeOf(ids[9]), L"CIRCLE") << "model space first";
    EXPECT_EQ(ids[ids.size() - 2], onA);
    EXPECT_EQ(ids.back(), onB);
    EXPECT_EQ(oddbEntLast(db.get()), onA);
    EXPECT_EQ(oddbLayoutBlockIds(db.get()).front(), db->getModelSpaceId());

    // Block B: its BLOCK entity leads to the attribute definition, the last one.
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(OdDbSymbolTable::cast(db->getBlockTableId().openObject().get())
                                       ->getAt(L"B")
                                       .openObject()
                                       .get());
    ASSERT_FALSE(block.isNull());
    const OdDbObjectId definition = oddbEntNext(block->blockBeginId(), db.get());
    EXPECT_EQ(typeOf(definition), L"ATTDEF");
    EXPECT_TRUE(oddbEntNext(definition, db.get()).isNull());
    EXPECT_TRUE(oddbEntNext(block->blockEndId(), db.get()).isNull());
}

TEST_F(EntityWalkAndExtents, ExtentsFollowTheDrawingOnceItChanges)
{
    // As the file stored them, until something changes.
    EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(-1.0, -1.0, 0.0));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(6.0, 6.0, 0.0));

    const OdDbObjectId far = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 30, 0));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(20.0, 30.0, 0.0));
    EXPECT_EQ(db->getEXTMIN().x, -1.0) << "the circle";
    addLine(OdGePoint3d(-5, 0, 0), OdGePoint3d(0, 0, 2));
    EXPECT_EQ(db->getEXTMIN().x, -5.0);
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(20.0, 30.0, 2.0));

    // Changed and erased entities count no more where they were.
    {
        OdSmartPtr<OdDbLine> line = OdDbLine::cast(far.openObject(OdDb::kForWrite).get());
        line->setEndPoint(OdGePoint3d(10, 10, 0));
    }
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(10.0, 10.0, 2.0));
    far.openObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(db->getEXTMAX().x, 5.0) << "the polyline's far vertex";

    // The header as the variable dictionary and the file writer read it.
    const OdDbDxfItems* items = db->headerVar(OdString(L"$EXTMAX"));
    ASSERT_TRUE(items != nullptr && !items->empty());
    EXPECT_EQ(items->front().point().x, 5.0);
}

TEST(EntityWalkExtents, ADrawingWithoutEntitiesHasNoExtents)
{
    odInitialize(nullptr);
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    db->initialize();
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(-1e20, -1e20, -1e20));
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(20, 20, 0));
    const OdDbObjectId id = space->appendOdDbEntity(line.get());
    line.release();
    space.release();
    EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(20, 20, 0));
    id.openObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(-1e20, -1e20, -1e20));
}

TEST(EntityWalkExtents, ExtentsGivenOutrightHoldUntilTheDrawingChanges)
{
    odInitialize(nullptr);
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    db->initialize();
    const auto addLine = [&](const OdGePoint3d& to)
    {
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setEndPoint(to);
        space->appendOdDbEntity(line.get());
    };
    addLine(OdGePoint3d(20, 20, 0));
    // The line is measured before the minimum is given: the maximum is the line's.
    db->setEXTMIN(OdGePoint3d(-3, -3, 0));
    EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(-3, -3, 0));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(20, 20, 0));
    db->setEXTMAX(OdGePoint3d(-4, -4, 0));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(-4, -4, 0)) << "even when below the minimum";
    // The next entity has the whole drawing measured again.
    addLine(OdGePoint3d(5, 30, 0));
    EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(20, 30, 0));
}
