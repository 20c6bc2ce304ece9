// How the DXF reader makes the objects it reads: each holds the file's items and
// nothing its constructor would add, objects made outside a read keep their
// constructor's markers, type names match whatever their case, and classes that
// share a DXF name answer by their dictionary key, not by the order of registering.
#include "../src/BareObjectConstruction.h"
#include "../src/DxfTextReader.h"
#include "DxfTestData.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbText.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRxClass.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dxftest;

namespace
{

// A DXF pair takes two lines, the group code and then its value.
void madeObjectsPair(std::string& out, int code, const std::string& value)
{
    out += std::to_string(code) + "\n" + value + "\n";
}

// A file of the given release whose ENTITIES section holds the given pairs; with no
// tables, the reader adds the standard ones.
std::string madeObjectsFile(const char* acadVer,
                            const std::vector<std::pair<int, std::string>>& pairs)
{
    std::string out;
    madeObjectsPair(out, 0, "SECTION");
    madeObjectsPair(out, 2, "HEADER");
    // The release stands in the header, ahead of the entities; the tests vary it to get files with
    // and without section markers.
    madeObjectsPair(out, 9, "$ACADVER");
    madeObjectsPair(out, 1, acadVer);
    madeObjectsPair(out, 0, "ENDSEC");
    madeObjectsPair(out, 0, "SECTION");
    madeObjectsPair(out, 2, "ENTITIES");
    for (const auto& [code, value] : pairs)
        madeObjectsPair(out, code, value);
    madeObjectsPair(out, 0, "ENDSEC");
    madeObjectsPair(out, 0, "EOF");
    return out;
}

// The database is not initialized before the read, unlike the one made in the program at the end
// of these tests.
OdDbDatabasePtr madeObjectsLoad(const std::string& text)
{
    odInitialize(nullptr);
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(db.get(), streamOf(text).get());
    return db;
}

// Keeps the order of the block's iterator; the tests rely on it when they take read[0] for the
// first entity of the file.
std::vector<OdDbObjectPtr> madeObjectsInModelSpace(OdDbDatabase* db)
{
    std::vector<OdDbObjectPtr> out;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        out.push_back(it->objectId().safeOpenObject());
    return out;
}

// Reads the stored items, not an output list, and keeps repeated markers, so one that a
// constructor added beside the file's own would show.
std::vector<std::wstring> madeObjectsMarkers(const OdDbObject* pObject)
{
    std::vector<std::wstring> out;
    for (const OdDbDxfItem& item : pObject->items())
        if (item.code() == 100)
            out.emplace_back(item.text().c_str());
    return out;
}

TEST(DxfMadeObjects, ReadObjectsHoldTheFileItemsAndNewOnesTheirMarkers)
{
    const OdDbDatabasePtr db = madeObjectsLoad(madeObjectsFile(
        "AC1027",
        {{0, "LINE"}, {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbLine"}, {10, "1"},
         {20, "2"},   {30, "0"},           {11, "4"},   {21, "6"},         {31, "0"},
         {0, "TEXT"}, {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbText"}, {10, "1"},
         {20, "1"},   {30, "0"},           {40, "2.5"}, {1, "Plan"},       {100, "AcDbText"}}));
    const std::vector<OdDbObjectPtr> read = madeObjectsInModelSpace(db.get());
    ASSERT_EQ(read.size(), 2u);
    // Exactly the file's markers: none doubled or added by a constructor.
    EXPECT_EQ(madeObjectsMarkers(read[0].get()),
              (std::vector<std::wstring>{L"AcDbEntity", L"AcDbLine"}));
    // The 0 pair names the type and is not stored. Of the other nine, 10, 20 and 30 become one
    // point item and 11, 21 and 31 another, which leaves 100, 8, 100, 10 and 11.
    EXPECT_EQ(read[0]->items().size(), 5u);
    EXPECT_EQ(OdDbLine::cast(read[0])->endPoint(), OdGePoint3d(4, 6, 0));
    // A text has AcDbText twice by its format, so the repeat here is the file's own. Markers from
    // the constructor on top of these would make more than three.
    EXPECT_EQ(madeObjectsMarkers(read[1].get()),
              (std::vector<std::wstring>{L"AcDbEntity", L"AcDbText", L"AcDbText"}));
    EXPECT_EQ(OdDbText::cast(read[1])->textString(), OdString(L"Plan"));

    // Objects made after the read start as their classes make them.
    EXPECT_FALSE(BareObjectConstruction::active());
    // The same three markers as the text that was read, but these come from the constructor, which
    // shows that the read left no lasting effect on it.
    EXPECT_EQ(madeObjectsMarkers(OdDbText::createObject().get()),
              (std::vector<std::wstring>{L"AcDbEntity", L"AcDbText", L"AcDbText"}));
}

TEST(DxfMadeObjects, OldFilesGetTheConstructorsMarkers)
{
    // Before R13 files hold no markers: the object's own sections take the items.
    const OdDbDatabasePtr db = madeObjectsLoad(madeObjectsFile(
        "AC1009", {{0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"}, {11, "4"}, {21, "6"}}));
    const std::vector<OdDbObjectPtr> read = madeObjectsInModelSpace(db.get());
    ASSERT_EQ(read.size(), 1u);
    // The file above has no 100 at all, so both markers can only come from the constructor. A bare
    // object would have none here.
    EXPECT_EQ(madeObjectsMarkers(read[0].get()),
              (std::vector<std::wstring>{L"AcDbEntity", L"AcDbLine"}));
    // No 30 or 31 was given either, and the z coordinates come out as 0.
    EXPECT_EQ(OdDbLine::cast(read[0])->endPoint(), OdGePoint3d(4, 6, 0));
}

TEST(DxfMadeObjects, BareScopesNestAndEnd)
{
    odInitialize(nullptr);
    // The two items are the markers AcDbEntity and AcDbLine, the state to be found again once
    // every scope has ended.
    EXPECT_EQ(OdDbLine::createObject()->items().size(), 2u);
    {
        // The effect lasts for the lifetime of this object, so the braces decide where bare
        // construction stops.
        const BareObjectConstruction outer;
        {
            const BareObjectConstruction inner;
            EXPECT_TRUE(OdDbLine::createObject()->items().empty());
        }
        // The inner scope has ended but the outer one has not. A plain flag that the inner one
        // cleared would fail here, and so would the text made below.
        EXPECT_TRUE(BareObjectConstruction::active());
        EXPECT_TRUE(OdDbText::createObject()->items().empty());
    }
    EXPECT_FALSE(BareObjectConstruction::active());
    // Creation outside the scopes is checked again by its result, not just by the flag.
    EXPECT_EQ(OdDbLine::createObject()->items().size(), 2u);
}

TEST(DxfMadeObjects, TypeNamesMatchInAnyCase)
{
    // The type names come in three spellings, all lower case, capitalized and, for the vertices,
    // both in one polyline. A sequence end follows the vertices as the file format requires.
    const OdDbDatabasePtr db = madeObjectsLoad(madeObjectsFile("AC1027", {{0, "polyline"},
                                                                          {100, "AcDbEntity"},
                                                                          {8, "0"},
                                                                          {100, "AcDb2dPolyline"},
                                                                          {66, "1"},
                                                                          {10, "0"},
                                                                          {20, "0"},
                                                                          {30, "0"},
                                                                          {0, "Vertex"},
                                                                          {100, "AcDbEntity"},
                                                                          {8, "0"},
                                                                          {100, "AcDbVertex"},
                                                                          {100, "AcDb2dVertex"},
                                                                          {10, "1"},
                                                                          {20, "1"},
                                                                          {30, "0"},
                                                                          {0, "vertex"},
                                                                          {100, "AcDbEntity"},
                                                                          {8, "0"},
                                                                          {100, "AcDbVertex"},
                                                                          {100, "AcDb2dVertex"},
                                                                          {10, "2"},
                                                                          {20, "0"},
                                                                          {30, "0"},
                                                                          {0, "seqend"},
                                                                          {100, "AcDbEntity"},
                                                                          {8, "0"},
                                                                          {0, "line"},
                                                                          {100, "AcDbEntity"},
                                                                          {8, "0"},
                                                                          {100, "AcDbLine"},
                                                                          {10, "0"},
                                                                          {20, "0"},
                                                                          {30, "0"},
                                                                          {11, "1"},
                                                                          {21, "0"},
                                                                          {31, "0"}}));
    const std::vector<OdDbObjectPtr> read = madeObjectsInModelSpace(db.get());
    // The polyline and the line; the vertices belong to the polyline and are not entities of the
    // block in their own right.
    ASSERT_EQ(read.size(), 2u);
    const OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(read[0]);
    ASSERT_FALSE(polyline.isNull());
    // Both "Vertex" and "vertex" must have been taken as vertices to reach two.
    EXPECT_EQ(polyline->vertexIds().size(), 2u);
    // The line after the sequence end is no vertex of the polyline.
    EXPECT_FALSE(OdDbLine::cast(read[1]).isNull());
}

// This and the next function stand in for the constructors of the two registered classes. They
// make objects of different types, so the type of the entity read tells which class answered.
OdRxObjectPtr madeObjectsMakeLine()
{
    return OdDbLine::createObject();
}

OdRxObjectPtr madeObjectsMakeCircle()
{
    return OdDbCircle::createObject();
}

// One order of registering: whether the class keyed "...Alpha" goes in before or after the one
// keyed "...Zeta". The text becomes the last part of the test's name.
struct MadeObjectsSharedName
{
    const char* what;
    bool alphaFirst;
};

// Carries no state; it lets one test body run once for each order.
class DxfMadeObjectsSharedName : public ::testing::TestWithParam<MadeObjectsSharedName>
{
};

TEST_P(DxfMadeObjectsSharedName, TheFirstKeyAnswers)
{
    odInitialize(nullptr);
    // Two classes of one DXF name: the one keyed "...Alpha" makes circles.
    const auto add = [](const wchar_t* name, OdPseudoConstructorType make)
    { return newOdRxClass(name, OdDbEntity::desc(), make, 0, 0, 0, OdString(L"TQMADESHARED")); };
    // Remembers the classes so that they can be taken out again after the read.
    std::vector<OdRxClass*> added;
    if (GetParam().alphaFirst)
    {
        added.push_back(add(L"TqMadeObjectsAlpha", madeObjectsMakeCircle));
        added.push_back(add(L"TqMadeObjectsZeta", madeObjectsMakeLine));
    }
    else
    {
        // The reverse order with the same pairing of key and maker, so the expected result stays a
        // circle.
        added.push_back(add(L"TqMadeObjectsZeta", madeObjectsMakeLine));
        added.push_back(add(L"TqMadeObjectsAlpha", madeObjectsMakeCircle));
    }
    // The type name is written in mixed case while the classes were registered with capitals, so
    // finding either of them also depends on matching without regard to case.
    const OdDbDatabasePtr db = madeObjectsLoad(madeObjectsFile("AC1027", {{0, "TqMadeShared"},
                                                                          {100, "AcDbEntity"},
                                                                          {8, "0"},
                                                                          {100, "AcDbCircle"},
                                                                          {10, "1"},
                                                                          {20, "1"},
                                                                          {30, "0"},
                                                                          {40, "2"}}));
    // The classes go before any assertion that could leave the test early. Left registered, they
    // would still be there when the other order registers the same two names.
    for (OdRxClass* pClass : added)
        deleteOdRxClass(pClass);
    const std::vector<OdDbObjectPtr> read = madeObjectsInModelSpace(db.get());
    ASSERT_EQ(read.size(), 1u);
    // Expected in both orders, since "Alpha" sorts before "Zeta". A line here would mean that the
    // order of registering had decided.
    EXPECT_TRUE(read[0]->isKindOf(OdDbCircle::desc())) << read[0]->isA()->name().c_str();
}

// The names of the cases must consist of letters, digits and underscores, as the test framework
// demands of generated names.
INSTANTIATE_TEST_SUITE_P(Orders, DxfMadeObjectsSharedName,
                         ::testing::Values(MadeObjectsSharedName{"alphaFirst", true},
                                           MadeObjectsSharedName{"zetaFirst", false}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace

// The vertices of a light-weight polyline made in the program are 2D points: a saved
// file gives them no z line, and so does a save after undoing a change to them.
TEST(DxfMadeObjects, MadePolylineVerticesStayTwoDimensional)
{
    odInitialize(nullptr);
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    // No file is read into this database, so it has to be given its standard contents before model
    // space can be opened.
    db->initialize();
    OdDbObjectId id;
    {
        // The inner block releases the polyline and the space opened for writing before the entity
        // is opened again through its id.
        OdDbPolylinePtr line = OdDbPolyline::createObject();
        line->addVertexAt(0, OdGePoint2d(0.0, 0.0));
        line->addVertexAt(1, OdGePoint2d(5.0, 0.0));
        line->addVertexAt(2, OdGePoint2d(5.0, 5.0));
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        id = space->appendOdDbEntity(line.get());
    }
    // A copy of the items, not a reference, so the change and its undoing cannot alter what is
    // compared later.
    const OdDbDxfItems before = id.safeOpenObject()->items();
    // Must come before the change, so that the undo below has a record holding it.
    db->startUndoRecord();
    // The object is opened only for this statement and released at its end, before the undo runs.
    OdDbPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get())
        ->setPointAt(1, OdGePoint2d(7.0, 1.0));
    db->undo();
    const OdDbDxfItems after = id.safeOpenObject()->items();
    // Comparing all items, not just positions, also catches a group that the undo might add, drop
    // or move.
    EXPECT_EQ(after, before);

    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(31));
    // Reads the saved bytes pair by pair instead of loading them into a database, so the checks
    // see what the file itself holds.
    DxfTextReader reader(streamOf(streamBytes(out.get())).get());
    DxfPair pair;
    OdString type;
    int vertices = 0;
    while (reader.next(pair))
    {
        // The type stays in force until the next 0 pair, so every pair in between is counted to
        // that entity.
        if (pair.code == 0)
            type = pair.text;
        // Other entities and records may well have a 30, so they are passed over.
        if (type != L"LWPOLYLINE")
            continue;
        EXPECT_NE(pair.code, 30) << "line " << pair.line;
        if (pair.code == 10)
        {
            ++vertices;
            // The reader gathers a point's coordinates into one pair: 10 with its 20 makes two,
            // and a z line would make three.
            EXPECT_EQ(pair.dims, 2) << "line " << pair.line;
        }
    }
    // Without this count the checks in the loop would also pass on a file that has no polyline.
    EXPECT_EQ(vertices, 3);
}
