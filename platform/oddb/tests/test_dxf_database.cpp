// Reading DXF files into a database and writing them back: every object, handle and
// group code survives; unknown classes and sections, extended data, code pages,
// damaged files, recovery, the oldest format and the DWG refusal.
#include "../src/DxfErrorContext.h"
#include "../src/DxfTextReader.h"
#include "DxfTestData.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using namespace dxftest;

namespace
{

struct Fixture
{
    const char* file;
    int version;
};

const Fixture kDxfDatabaseFixtures[] = {
    {"r12_nohandles.dxf", 16}, {"r12_handles.dxf", 16}, {"r2000_xdata.dxf", 23},
    {"r2004_cp1251.dxf", 25},  {"r2007_utf8.dxf", 27},  {"r2010_custom.dxf", 29},
    {"r2013_mixed.dxf", 31},   {"r2018_mixed.dxf", 33},   {"every_entity.dxf", 23},
};

OdDbDatabasePtr newDatabase()
{
    return OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
}

OdDbDatabasePtr load(OdStreamBuf* stream, OdDbAuditInfo* audit = nullptr)
{
    OdDbDatabasePtr db = newDatabase();
    oddbReadDxf(db.get(), stream, audit);
    return db;
}

OdDbDatabasePtr loadFixture(const char* name)
{
    return load(fixtureStream(name).get());
}

std::string save(OdDbDatabase* db, int version, int precision = 16)
{
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(version), false, precision);
    return streamBytes(out.get());
}

OdString handleOf(OdDbStub* stub)
{
    return stub ? OdDbObjectId(stub).getHandle().ascii() : OdString(L"0");
}

// One line per item: what a file would hold for it.
std::string describe(const OdDbDxfItem& item)
{
    std::ostringstream out;
    out << item.code() << ':' << int(item.kind()) << ':';
    switch (item.kind())
    {
    case OdDbDxfItem::kInteger:
        out << item.integer();
        break;
    // Reals are written with 16 digits: compared to 12.
    case OdDbDxfItem::kReal:
        out.precision(12);
        out << item.real();
        break;
    case OdDbDxfItem::kPoint:
        out.precision(12);
        out << item.coords()[0] << ',' << item.coords()[1] << ',' << item.coords()[2];
        break;
    case OdDbDxfItem::kHandle:
        out << OdAnsiString(item.handle().ascii()).c_str();
        break;
    case OdDbDxfItem::kObjectId:
        out << OdAnsiString(handleOf(item.id())).c_str();
        break;
    case OdDbDxfItem::kBinary:
        out << item.binary().size();
        break;
    default:
        out << OdAnsiString(item.text()).c_str();
        break;
    }
    return out.str();
}

// Everything a file keeps of each object, by handle.
std::map<std::string, std::vector<std::string>> dxfDatabaseSnapshot(OdDbDatabase* db)
{
    std::map<std::string, std::vector<std::string>> result;
    for (const OdDbObjectId& id : db->allObjectIds())
    {
        OdDbObjectPtr obj = id.openObject(OdDb::kForRead, true);
        if (obj.isNull())
            continue;
        std::vector<std::string>& lines = result[OdAnsiString(id.getHandle().ascii()).c_str()];
        lines.push_back(std::string("type ") + OdAnsiString(obj->dxfTypeName()).c_str());
        // Block records of the oldest format are made anew on reading: a block is
        // named by its name there.
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(obj->ownerId().openObject().get());
        if (block.isNull())
            lines.push_back(std::string("owner ") + OdAnsiString(handleOf(obj->ownerId())).c_str());
        else
            lines.push_back(std::string("owner block ") + OdAnsiString(block->getName()).c_str());
        lines.push_back(std::string("xdict ") +
                        OdAnsiString(handleOf(obj->extensionDictionary())).c_str());
        for (const OdDbObjectId& r : obj->getPersistentReactors())
            lines.push_back(std::string("reactor ") + OdAnsiString(handleOf(r)).c_str());
        for (const OdDbDxfItem& item : obj->items())
            lines.push_back(describe(item));
        for (const OdDbDxfItem& item : obj->xDataItems())
            lines.push_back("x " + describe(item));
    }
    return result;
}

// (handle, type) of every object record of a file, read at pair level.
std::vector<std::pair<OdUInt64, OdString>> fileRecords(const std::string& bytes)
{
    DxfTextReader reader(streamOf(bytes).get());
    std::vector<std::pair<OdUInt64, OdString>> records;
    DxfPair pair;
    OdString type;
    bool inObjects = false;
    while (reader.next(pair))
    {
        if (pair.code == 2 && type == L"SECTION")
            inObjects = pair.text == L"TABLES" || pair.text == L"BLOCKS" ||
                        pair.text == L"ENTITIES" || pair.text == L"OBJECTS";
        if (pair.code == 0)
            type = pair.text;
        if (inObjects && (pair.code == 5 || (pair.code == 105 && type == L"DIMSTYLE")) &&
            pair.hexOk)
            records.emplace_back(OdUInt64(pair.integer), type);
    }
    return records;
}

class DxfDatabaseRecordingAudit : public OdDbAuditInfo
{
public:
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        lines.push_back(name + L" " + value + L" " + validation + L" " + defaultValue);
    }
    void printError(const OdRxObject*, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        lines.push_back(value + L" " + validation + L" " + defaultValue);
    }
    std::vector<OdString> lines;
};

int dxfDatabaseErrorLine(const OdError& error)
{
    auto* context = dynamic_cast<DxfErrorContext*>(error.context());
    return context ? context->line() : -1;
}

OdDbObjectPtr objectAt(OdDbDatabase* db, OdUInt64 handle)
{
    return db->getOdDbObjectId(OdDbHandle(handle)).openObject();
}

bool hasText(const OdDbDxfItems& items, int code, const OdChar* text)
{
    for (const OdDbDxfItem& item : items)
        if (item.code() == code && item.text() == text)
            return true;
    return false;
}

class DxfDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        OdCharMapper::initialize(OdString(fixturePath("charmap_1251.bin").c_str()));
    }
    void TearDown() override { OdCharMapper::initialize(OdString(L"")); }
};

} // namespace

TEST_F(DxfDatabase, EveryRecordOfEachFixtureIsLoaded)
{
    for (const Fixture& f : kDxfDatabaseFixtures)
    {
        SCOPED_TRACE(f.file);
        OdDbDatabasePtr db = loadFixture(f.file);
        EXPECT_EQ(int(db->originalFileVersion()), f.version);
        for (const auto& [handle, type] : fileRecords(fileBytes(fixturePath(f.file))))
        {
            OdDbObjectPtr obj = objectAt(db.get(), handle);
            ASSERT_FALSE(obj.isNull()) << std::hex << handle;
            EXPECT_EQ(obj->dxfTypeName(), type) << std::hex << handle;
        }
        EXPECT_FALSE(db->getModelSpaceId().isNull());
        EXPECT_FALSE(db->getLayerZeroId().isNull());
    }
}

TEST_F(DxfDatabase, SaveAndLoadKeepEveryObjectHandleAndGroupCode)
{
    for (const Fixture& f : kDxfDatabaseFixtures)
    {
        SCOPED_TRACE(f.file);
        OdDbDatabasePtr first = loadFixture(f.file);
        const auto before = dxfDatabaseSnapshot(first.get());
        const std::string saved = save(first.get(), f.version);
        OdDbDatabasePtr second = load(streamOf(saved).get());
        const auto after = dxfDatabaseSnapshot(second.get());
        // The oldest format has no block records, dictionaries or layouts: what it
        // keeps is what the file holds.
        std::set<std::string> inFile;
        for (const auto& record : fileRecords(saved))
            inFile.insert(OdAnsiString(OdDbHandle(record.first).ascii()).c_str());
        if (f.version > 16)
        {
            ASSERT_EQ(before.size(), after.size());
        }
        for (const auto& [handle, lines] : before)
        {
            if (f.version == 16 && !inFile.count(handle))
                continue;
            const auto it = after.find(handle);
            ASSERT_TRUE(it != after.end()) << handle;
            EXPECT_EQ(lines, it->second) << handle;
        }
        // And once more: a saved file saves to the same text (the oldest format
        // makes its block records anew on each reading).
        if (f.version > 16)
        {
            EXPECT_TRUE(save(second.get(), f.version) == saved);
        }
    }
}

TEST_F(DxfDatabase, UnknownClassesAndSectionsAreKept)
{
    OdDbDatabasePtr db = loadFixture("r2010_custom.dxf");
    OdDbObjectPtr custom = objectAt(db.get(), 0x33);
    ASSERT_FALSE(custom.isNull());
    EXPECT_EQ(custom->dxfTypeName(), OdString(L"TQ_CUSTOMOBJ"));
    EXPECT_FALSE(custom->isKindOf(OdDbEntity::desc()));
    EXPECT_TRUE(hasText(custom->items(), 1, L"opaque"));
    bool pointer = false;
    bool binary = false;
    for (const OdDbDxfItem& item : custom->items())
    {
        pointer = pointer ||
                  (item.code() == 340 && OdUInt64(OdDbObjectId(item.id()).getHandle()) == 0x34);
        binary = binary || (item.code() == 310 && item.kind() == OdDbDxfItem::kBinary &&
                            item.binary().size() == 4 && item.binary()[1] == 0xFF);
    }
    EXPECT_TRUE(pointer);
    EXPECT_TRUE(binary);
    EXPECT_EQ(custom->ownerId(), db->getNamedObjectsDictionaryId())
        << OdAnsiString(custom->ownerId().getHandle().ascii()).c_str() << " "
        << OdAnsiString(db->getNamedObjectsDictionaryId().getHandle().ascii()).c_str();

    OdDbObjectPtr entity = objectAt(db.get(), 0x34);
    ASSERT_FALSE(entity.isNull());
    EXPECT_EQ(entity->dxfTypeName(), OdString(L"TQ_CUSTOMENT"));
    EXPECT_TRUE(entity->isKindOf(OdDbEntity::desc()));
    EXPECT_EQ(entity->ownerId(), db->getModelSpaceId());

    const std::string saved = save(db.get(), 29);
    EXPECT_NE(saved.find("TQ_FOREIGN\r\n999\r\nkept as it is\r\n"), std::string::npos);
    EXPECT_NE(saved.find("  1\r\nTQ_CUSTOMOBJ\r\n  2\r\nTqCustomObject"), std::string::npos);
    EXPECT_NE(saved.find("  0\r\nTQ_CUSTOMENT\r\n  5\r\n34\r\n"), std::string::npos);
}

TEST_F(DxfDatabase, ExtendedDataAndExtensionDictionariesSurvive)
{
    OdDbDatabasePtr db = loadFixture("r2000_xdata.dxf");
    const OdDbObjectId appTable = db->getRegAppTableId();
    ASSERT_FALSE(appTable.isNull());
    EXPECT_FALSE(db->tableRecordId(appTable, L"TQ_APP").isNull());
    int withXData = 0;
    int withDictionary = 0;
    for (const OdDbObjectId& id : db->allObjectIds())
    {
        OdDbObjectPtr obj = id.openObject();
        if (obj.isNull())
            continue;
        const OdDbDxfItems& x = obj->xDataItems();
        if (!x.empty() && hasText(x, 1001, L"TQ_APP"))
        {
            ++withXData;
            EXPECT_TRUE(hasText(x, 1000, L"tag text"));
            ASSERT_GE(x.size(), 8u);
            EXPECT_EQ(x[3].integer(), 42);
            EXPECT_EQ(x[4].integer(), 123456);
            EXPECT_EQ(x[6].kind(), OdDbDxfItem::kPoint);
            EXPECT_EQ(x[6].coords()[2], 3.0);
        }
        if (!obj->extensionDictionary().isNull())
        {
            ++withDictionary;
            EXPECT_FALSE(obj->extensionDictionary().openObject().isNull());
        }
    }
    EXPECT_EQ(withXData, 1);
    EXPECT_GE(withDictionary, 1);
}

TEST_F(DxfDatabase, TextInTheDrawingCodePageAndInUtf8)
{
    OdDbDatabasePtr db = loadFixture("r2004_cp1251.dxf");
    const OdDbObjectId layer = db->tableRecordId(db->getLayerTableId(), L"Стены");
    ASSERT_FALSE(layer.isNull());
    // Saved in the same release: 8-bit in code page 1251; in a newer one: UTF-8.
    const std::string old = save(db.get(), 25);
    EXPECT_NE(old.find("\xD1\xF2\xE5\xED\xFB"), std::string::npos);
    // Characters the code page lacks are read as themselves and written as escapes.
    EXPECT_NE(old.find("\\U+4E2D\\U+6587 ok"), std::string::npos);
    const std::string current = save(db.get(), 33);
    EXPECT_NE(current.find("Стены"), std::string::npos);
    OdDbDatabasePtr again = load(streamOf(current).get());
    EXPECT_FALSE(again->tableRecordId(again->getLayerTableId(), L"Стены").isNull());

    OdDbDatabasePtr utf8 = loadFixture("r2007_utf8.dxf");
    EXPECT_FALSE(utf8->tableRecordId(utf8->getLayerTableId(), L"Größe_ß").isNull());
}

TEST_F(DxfDatabase, FilesWithoutHandlesGetThemInReadingOrder)
{
    OdDbDatabasePtr db = loadFixture("r12_nohandles.dxf");
    std::vector<OdUInt64> handles;
    std::vector<OdString> types;
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    for (const OdDbObjectId& id : space->entityIds())
    {
        handles.push_back(OdUInt64(id.getHandle()));
        types.push_back(id.openObject()->dxfTypeName());
    }
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0], OdString(L"LINE"));
    EXPECT_EQ(types[1], OdString(L"CIRCLE"));
    EXPECT_EQ(types[2], OdString(L"TEXT"));
    EXPECT_LT(handles[0], handles[1]);
    EXPECT_LT(handles[1], handles[2]);
    // The layer the circle names exists afterwards? It need not: the file has no
    // table, and the entity keeps its layer name.
    OdDbObjectPtr circle = db->getOdDbObjectId(OdDbHandle(handles[1])).openObject();
    EXPECT_TRUE(hasText(circle->items(), 8, L"NOTES"));
}

namespace
{
// Lines of handles 1, 2 and 3, as the entities of a file whose other objects have none.
const char* const kLinesOfHandlesOneToThree =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n1\n  8\nWalls\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
    "  0\nLINE\n  5\n2\n  8\nDoors\n 10\n0\n 20\n1\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
    "  0\nLINE\n  5\n3\n  8\n0\n 10\n0\n 20\n2\n 30\n0\n 11\n1\n 21\n2\n 31\n0\n"
    "  0\nENDSEC\n";

int modelSpaceCount(OdDbDatabase* db)
{
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    return space.isNull() ? -1 : int(space->entityIds().size());
}
} // namespace

// A file without a header whose tables, blocks or first entities have no handles, and
// whose later entities have: the objects the reader gave handles to take others, and
// the file's entities keep theirs, read plainly, saved and read back.
TEST_F(DxfDatabase, HandlesTheReaderGaveGiveWayToTheFilesOwn)
{
    const struct
    {
        const char* name;
        std::string text;
        int entities;
    } cases[] = {
        {"tables without handles",
         std::string("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n"
                     "  0\nLAYER\n  2\nWalls\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n"
                     "  0\nLAYER\n  2\nDoors\n 70\n0\n 62\n5\n  6\nCONTINUOUS\n"
                     "  0\nENDTAB\n  0\nENDSEC\n") +
             kLinesOfHandlesOneToThree + "  0\nEOF\n",
         3},
        {"blocks without handles",
         std::string("  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB1\n 70\n0\n"
                     " 10\n0\n 20\n0\n 30\n0\n  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
                     " 40\n1\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n") +
             kLinesOfHandlesOneToThree + "  0\nEOF\n",
         3},
        {"entities without handles before those with",
         std::string("  0\nSECTION\n  2\nENTITIES\n"
                     "  0\nPOINT\n  8\n0\n 10\n5\n 20\n5\n 30\n0\n"
                     "  0\nPOINT\n  8\n0\n 10\n6\n 20\n6\n 30\n0\n  0\nENDSEC\n") +
             kLinesOfHandlesOneToThree + "  0\nEOF\n",
         5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OdDbDatabasePtr db;
        ASSERT_NO_THROW(db = load(streamOf(c.text).get()));
        for (const std::string& bytes : {std::string(), save(db.get(), 16), save(db.get(), 33)})
        {
            SCOPED_TRACE(bytes.empty() ? "read" : "saved and read back");
            OdDbDatabasePtr read = bytes.empty() ? db : load(streamOf(bytes).get());
            EXPECT_EQ(modelSpaceCount(read.get()), c.entities);
            const OdChar* const layers[] = {L"Walls", L"Doors", L"0"};
            for (OdUInt64 handle = 1; handle <= 3; ++handle)
            {
                OdDbLinePtr line = OdDbLine::cast(objectAt(read.get(), handle).get());
                ASSERT_FALSE(line.isNull()) << handle;
                EXPECT_EQ(line->startPoint(), OdGePoint3d(0, double(handle - 1), 0));
                EXPECT_EQ(line->layer(), OdString(layers[handle - 1]));
                EXPECT_EQ(line->ownerId(), read->getModelSpaceId());
            }
            std::set<OdUInt64> handles;
            for (const OdDbObjectId& id : read->allObjectIds())
                EXPECT_TRUE(handles.insert(OdUInt64(id.getHandle())).second);
            EXPECT_EQ(handles.count(0), 0u);
        }
        OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::cast(
            db->tableRecordId(db->getLayerTableId(), L"Walls").openObject().get());
        if (c.text.find("TABLES") != std::string::npos)
        {
            ASSERT_FALSE(walls.isNull());
            EXPECT_EQ(walls->colorIndex(), 3);
        }
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(
            db->tableRecordId(db->getBlockTableId(), L"B1").openObject().get());
        if (c.text.find("BLOCKS") != std::string::npos)
        {
            ASSERT_FALSE(block.isNull());
            EXPECT_EQ(block->entityIds().size(), 1u);
        }
    }
}

// Handles run up to FFFFFFFFFFFFFFFF: after an object of that handle, or a header seed
// of it, the objects without a handle in the file take handles that are neither 0 nor
// the file's, and the drawing saves so that it reads back.
TEST_F(DxfDatabase, TheLastHandleThereIsLeavesNoObjectHandleZero)
{
    const std::string lineWithout =
        "  0\nLINE\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 11\n2\n 21\n0\n 31\n0\n";
    const std::string lineOfTheLast = "  0\nLINE\n  5\nFFFFFFFFFFFFFFFF\n  8\n0\n 10\n0\n 20\n0\n"
                                      " 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
    const struct
    {
        const char* name;
        std::string text;
        int entities;
    } cases[] = {
        {"an entity of the last handle, then one without",
         "  0\nSECTION\n  2\nENTITIES\n" + lineOfTheLast + lineWithout + "  0\nENDSEC\n  0\nEOF\n",
         2},
        {"a header seed of the last handle",
         "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDSEED\n  5\n"
         "FFFFFFFFFFFFFFFF\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" +
             lineWithout + lineWithout + "  0\nENDSEC\n  0\nEOF\n",
         2},
        {"a reference to the last handle, then an entity without",
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n20\n330\nFFFFFFFFFFFFFFFF\n100\nAcDbEntity\n"
         "  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n" +
             lineWithout + "  0\nENDSEC\n  0\nEOF\n",
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OdDbDatabasePtr db = load(streamOf(c.text).get());
        EXPECT_EQ(modelSpaceCount(db.get()), c.entities);
        for (int version : {16, 33})
        {
            SCOPED_TRACE(version);
            const std::string bytes = save(db.get(), version);
            for (const auto& [handle, type] : fileRecords(bytes))
                EXPECT_NE(handle, 0u) << OdAnsiString(type).c_str();
            OdDbDatabasePtr again = load(streamOf(bytes).get());
            EXPECT_EQ(modelSpaceCount(again.get()), c.entities);
            std::set<OdUInt64> handles;
            for (const OdDbObjectId& id : again->allObjectIds())
                EXPECT_TRUE(handles.insert(OdUInt64(id.getHandle())).second);
            EXPECT_EQ(handles.count(0), 0u);
        }
    }
}

// Before R13 a dimension style has its handle in group 105 and names its arrow block in
// group 5: the name is kept as written, "0A" too, and saved in both formats.
TEST_F(DxfDatabase, OldDimensionStylesKeepTheirArrowBlockNames)
{
    const std::string text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nDIMSTYLE\n  5\nA\n 70\n3\n"
        "  0\nDIMSTYLE\n105\n1A\n  2\nARCH\n 70\n0\n  3\n\n  4\n\n  5\n_ARCHTICK\n  6\n\n  7\n\n"
        " 40\n1.0\n"
        "  0\nDIMSTYLE\n105\n1B\n  2\nZERO\n 70\n0\n  5\n0A\n 40\n1.0\n"
        "  0\nDIMSTYLE\n  2\nBARE\n 70\n0\n  5\n_DOT\n 40\n1.0\n"
        "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
    const struct
    {
        const OdChar* style;
        const OdChar* arrow;
        OdUInt64 handle;
    } cases[] = {{L"ARCH", L"_ARCHTICK", 0x1A}, {L"ZERO", L"0A", 0x1B}, {L"BARE", L"_DOT", 0}};
    OdDbDatabasePtr db = load(streamOf(text).get());
    for (const std::string& bytes : {std::string(), save(db.get(), 16), save(db.get(), 33)})
    {
        SCOPED_TRACE(bytes.empty() ? "read" : "saved and read back");
        OdDbDatabasePtr read = bytes.empty() ? db : load(streamOf(bytes).get());
        for (const auto& c : cases)
        {
            SCOPED_TRACE(OdAnsiString(OdString(c.style)).c_str());
            const OdDbObjectId id = read->tableRecordId(read->getDimStyleTableId(), c.style);
            OdDbObjectPtr style = id.openObject();
            ASSERT_FALSE(style.isNull());
            EXPECT_TRUE(hasText(style->items(), 5, c.arrow));
            if (c.handle != 0)
                EXPECT_EQ(OdUInt64(id.getHandle()), c.handle);
        }
    }
}

TEST_F(DxfDatabase, TheOldestFormatReadsIntoTheClassSections)
{
    // Files without subclass markers still answer by name and typed field.
    OdDbDatabasePtr db = loadFixture("r12_handles.dxf");
    const OdDbObjectId walls = db->tableRecordId(db->getLayerTableId(), L"Walls");
    ASSERT_FALSE(walls.isNull());
    OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject().get());
    int zeros = 0;
    for (const OdDbObjectId& id : layers->recordIds())
    {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject().get());
        zeros += layer->getName() == L"0";
    }
    EXPECT_EQ(zeros, 1);
    const OdDbObjectId tag = db->tableRecordId(db->getBlockTableId(), L"TAG");
    EXPECT_FALSE(tag.isNull());

    // Attributes and vertices follow their owner, the sequence end closes them.
    std::vector<OdString> sequence;
    for (const auto& record : fileRecords(save(db.get(), 16)))
        if (record.second == L"INSERT" || record.second == L"ATTRIB" ||
            record.second == L"POLYLINE" || record.second == L"VERTEX" ||
            record.second == L"SEQEND")
            sequence.push_back(record.second);
    const std::vector<OdString> expected = {L"INSERT", L"ATTRIB", L"SEQEND", L"POLYLINE", L"VERTEX",
                                            L"VERTEX", L"VERTEX", L"SEQEND", L"POLYLINE", L"VERTEX",
                                            L"VERTEX", L"VERTEX", L"SEQEND"};
    EXPECT_TRUE(sequence == expected) << sequence.size();
}

TEST_F(DxfDatabase, TheOldestFormatDropsMarkersAndOwners)
{
    OdDbDatabasePtr db = loadFixture("r2000_xdata.dxf");
    const std::string r12 = save(db.get(), 16);
    EXPECT_NE(r12.find("AC1009"), std::string::npos);
    EXPECT_EQ(r12.find("\r\n100\r\n"), std::string::npos);
    EXPECT_EQ(r12.find("\r\n330\r\n"), std::string::npos);
    EXPECT_EQ(r12.find("OBJECTS"), std::string::npos);
    OdDbDatabasePtr again = load(streamOf(r12).get());
    int lines = 0;
    for (const OdDbObjectId& id : again->allObjectIds())
    {
        OdDbObjectPtr obj = id.openObject();
        lines += !obj.isNull() && obj->dxfTypeName() == L"LINE";
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(DxfDatabase, DamagedFilesReportTheLine)
{
    const struct
    {
        const char* file;
        int line;
    } cases[] = {{"damaged_badcode.dxf", 19}, {"damaged_truncated.dxf", 1846}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        try
        {
            loadFixture(c.file);
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), eBadDxfFile);
            EXPECT_EQ(dxfDatabaseErrorLine(e), c.line);
        }
    }
}

TEST_F(DxfDatabase, RecoveryKeepsWhatWasReadAndReportsRepairs)
{
    DxfDatabaseRecordingAudit audit;
    OdDbDatabasePtr db = load(fixtureStream("damaged_truncated.dxf").get(), &audit);
    ASSERT_FALSE(audit.lines.empty());
    EXPECT_NE(audit.lines.front().find(L"EOF"), -1);
    int entities = 0;
    for (const OdDbObjectId& id : db->allObjectIds())
    {
        OdDbObjectPtr obj = id.openObject();
        entities += !obj.isNull() && obj->ownerId() == db->getModelSpaceId();
    }
    EXPECT_GE(entities, 2);
    // What recovery read saves as a complete file.
    const std::string saved = save(db.get(), 23);
    EXPECT_NE(saved.find("EOF"), std::string::npos);
    load(streamOf(saved).get());

    // A value that does not fit its group code is reported and left out: the object
    // keeps its default, and a save writes nothing that cannot be read back.
    DxfDatabaseRecordingAudit valueAudit;
    const std::string badValue = "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 40\nwide\n"
                                 "  0\nENDSEC\n  0\nEOF\n";
    OdDbDatabasePtr repaired = load(streamOf(badValue).get(), &valueAudit);
    ASSERT_EQ(valueAudit.lines.size(), 1u);
    EXPECT_NE(valueAudit.lines.front().find(L"line 9"), -1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(repaired->getModelSpaceId().openObject().get());
    ASSERT_EQ(space->entityIds().size(), 1u);
    EXPECT_NE(valueAudit.lines.front().find(L"wide"), -1);
    EXPECT_FALSE(hasText(space->entityIds()[0].openObject()->items(), 40, L"wide"));
    load(streamOf(save(repaired.get(), 23)).get());

    // Structure that a strict read refuses: a block without its end, a section
    // without ENDSEC. Recovery keeps the entities and reports both.
    const std::string broken = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB1\n"
                               "  0\nLINE\n  8\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                               "  0\nPOINT\n  8\n0\n  0\nSECTION\n  2\nOBJECTS\n  0\nENDSEC\n"
                               "  0\nEOF\n";
    EXPECT_THROW(load(streamOf(broken).get()), OdError);
    DxfDatabaseRecordingAudit structureAudit;
    OdDbDatabasePtr kept = load(streamOf(broken).get(), &structureAudit);
    EXPECT_EQ(structureAudit.lines.size(), 2u);
    EXPECT_FALSE(kept->tableRecordId(kept->getBlockTableId(), L"B1").isNull());
}

TEST_F(DxfDatabase, DwgIsRefusedBothWays)
{
    OdDbDatabasePtr db = loadFixture("r2000_xdata.dxf");
    for (OdDb::SaveType type : {OdDb::kDwg, OdDb::kDxb, OdDb::SaveType(5), OdDb::SaveType(7)})
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        try
        {
            db->writeFile(out.get(), type, OdDb::DwgVersion(31));
            ADD_FAILURE() << "no error for " << int(type);
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), eNotImplementedYet);
            EXPECT_NE(e.description().find(L"DWG"), -1);
        }
        EXPECT_EQ(out->length(), 0u);
    }
    const std::string dwg("AC1027\0\0\0\0\0\x0f\x01\0\0\0", 16);
    try
    {
        load(streamOf(dwg).get());
        ADD_FAILURE() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotImplementedYet);
    }
}

TEST_F(DxfDatabase, PrecisionOfReals)
{
    OdDbDatabasePtr db = loadFixture("r12_nohandles.dxf");
    const std::string low = save(db.get(), 23, 3);
    EXPECT_NE(low.find(" 40\r\n0.75\r\n"), std::string::npos);
    const std::string full = save(db.get(), 23);
    EXPECT_NE(full.find(" 40\r\n0.75\r\n"), std::string::npos);
    EXPECT_THROW(save(db.get(), 12), OdError);
}

TEST_F(DxfDatabase, ANewDrawingSavesAndLoadsBack)
{
    OdDbDatabasePtr db = newDatabase();
    db->initialize();
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 2, 0));
    line->setEndPoint(OdGePoint3d(4, 6, 0));
    const OdDbObjectId lineId = space->appendOdDbEntity(line.get());
    line.release();
    space.release();

    for (int version : {16, 23, 27, 33})
    {
        SCOPED_TRACE(version);
        OdDbDatabasePtr again = load(streamOf(save(db.get(), version)).get());
        OdDbBlockTableRecordPtr readSpace =
            OdDbBlockTableRecord::cast(again->getModelSpaceId().openObject().get());
        ASSERT_EQ(readSpace->entityIds().size(), 1u);
        OdSmartPtr<OdDbLine> readLine =
            OdDbLine::cast(readSpace->entityIds()[0].openObject().get());
        ASSERT_FALSE(readLine.isNull());
        EXPECT_EQ(readLine->objectId().getHandle(), lineId.getHandle());
        EXPECT_TRUE(readLine->endPoint().isEqualTo(OdGePoint3d(4, 6, 0)));
        EXPECT_FALSE(again->tableRecordId(again->getLayerTableId(), L"0").isNull());
    }
}

// An entity of paper space that does not say so itself is written with 67 1 after its
// entity marker, so that a reader going by that flag (and the oldest format, which has
// no owners) puts it back in paper space.
TEST_F(DxfDatabase, APaperSpaceEntityIsFlaggedInTheFile)
{
    OdDbDatabasePtr db = newDatabase();
    db->initialize();
    {
        OdDbBlockTableRecordPtr paper =
            OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(4, 6, 0));
        paper->appendOdDbEntity(line.get());
    }
    for (int version : {16, 27})
    {
        SCOPED_TRACE(version);
        const std::string text = save(db.get(), version);
        const size_t line = text.find("\r\nLINE\r\n");
        ASSERT_NE(line, std::string::npos);
        const size_t flag = text.find(" 67\r\n1\r\n", line);
        ASSERT_NE(flag, std::string::npos);
        EXPECT_LT(flag, text.find("\r\n  8\r\n", line)) << "among the entity's common groups";
        OdDbDatabasePtr again = load(streamOf(text).get());
        OdDbBlockTableRecordPtr model =
            OdDbBlockTableRecord::cast(again->getModelSpaceId().openObject().get());
        OdDbBlockTableRecordPtr paper =
            OdDbBlockTableRecord::cast(again->getPaperSpaceId().openObject().get());
        EXPECT_TRUE(model->entityIds().empty());
        EXPECT_EQ(paper->entityIds().size(), 1u);
    }
}

// A file's header keeps the current colour as an index: a true one is written as its
// nearest index, which is what the drawing reads back.
TEST_F(DxfDatabase, ATrueCurrentColourIsSavedAsItsNearestIndex)
{
    OdDbDatabasePtr db = newDatabase();
    db->initialize();
    OdCmColor teal;
    teal.setRGB(10, 20, 30);
    db->setCECOLOR(teal);
    const int nearest = OdCmEntityColor::lookUpACI(10, 20, 30);

    const std::string written = save(db.get(), 33);
    const std::size_t at = written.find("$CECOLOR");
    ASSERT_NE(at, std::string::npos);
    std::istringstream variable(written.substr(at));
    std::string name;
    int code = 0;
    std::string value;
    variable >> name >> code >> value;
    EXPECT_EQ(code, 62);
    EXPECT_EQ(value, std::to_string(nearest));
    EXPECT_EQ(load(streamOf(written).get())->getCECOLOR().colorIndex(), nearest);
}

TEST_F(DxfDatabase, AFileOfManyMegabytesIsWrittenWhole)
{
    // Big enough that the text is collected in several pieces before it reaches the
    // target: no byte may be lost or repeated where one piece ends.
    OdDbDatabasePtr first = loadFixture("r2018_mixed.dxf");
    {
        OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(
            first->getModelSpaceId().openObject(OdDb::kForWrite).get());
        for (int i = 0; i < 30000; ++i)
        {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(OdGePoint3d(i, i * 0.5, 0));
            line->setEndPoint(OdGePoint3d(i + 1.25, -i, 0));
            model->appendOdDbEntity(line.get());
        }
    }
    const auto before = dxfDatabaseSnapshot(first.get());
    const std::string saved = save(first.get(), 33);
    ASSERT_GT(saved.size(), size_t(3) << 20);
    EXPECT_EQ(saved.substr(saved.size() - 12), "\r\n  0\r\nEOF\r\n");
    OdDbDatabasePtr second = load(streamOf(saved).get());
    EXPECT_TRUE(dxfDatabaseSnapshot(second.get()) == before);
    EXPECT_TRUE(save(second.get(), 33) == saved);
}

namespace
{
// A drawing of the 2000 release holding the given entity records.
std::string dxfDatabaseWithEntities(const std::string& entities)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
           "9\n$EXTMIN\n10\n1e+20\n20\n1e+20\n30\n1e+20\n"
           "9\n$EXTMAX\n10\n-1e+20\n20\n-1e+20\n30\n-1e+20\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n" +
           entities + "0\nENDSEC\n0\nEOF\n";
}

// The groups of a written file as (code, value) pairs, values trimmed.
std::vector<std::pair<int, std::string>> dxfDatabasePairs(const std::string& text)
{
    std::vector<std::pair<int, std::string>> pairs;
    std::istringstream in(text);
    std::string code;
    std::string value;
    while (std::getline(in, code) && std::getline(in, value))
    {
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        value.erase(0, std::min(value.size(), value.find_first_not_of(' ')));
        pairs.emplace_back(std::stoi(code), value);
    }
    return pairs;
}
} // namespace

// Older writers gave a point's coordinates apart (10, 11, 20, 21): they are read as
// whole points, and written back in the order the format gives.
TEST_F(DxfDatabase, CoordinatesGivenApartAreJoinedIntoPoints)
{
    const struct
    {
        const char* label;
        const char* groups;
        OdGePoint3d start;
        OdGePoint3d end;
        bool flat;
    } cases[] = {
        {"in order", "10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n", {1, 2, 3}, {4, 5, 6}, false},
        {"x, x, y, y, z, z", "10\n1\n11\n4\n20\n2\n21\n5\n30\n3\n31\n6\n", {1, 2, 3}, {4, 5, 6},
         false},
        {"without z", "10\n1\n11\n4\n20\n2\n21\n5\n", {1, 2, 0}, {4, 5, 0}, true},
        {"z and y swapped", "10\n1\n20\n2\n30\n3\n11\n4\n31\n6\n21\n5\n", {1, 2, 3}, {4, 5, 6},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string text = dxfDatabaseWithEntities(
            std::string("0\nLINE\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n") + c.groups);
        OdDbDatabasePtr db = load(streamOf(text).get());
        OdDbLinePtr line =
            OdDbLine::cast(db->getOdDbObjectId(OdDbHandle(0x2A)).openObject().get());
        ASSERT_FALSE(line.isNull());
        EXPECT_TRUE(line->startPoint().isEqualTo(c.start));
        EXPECT_TRUE(line->endPoint().isEqualTo(c.end));

        std::vector<int> codes;
        bool inLine = false;
        for (const auto& [code, value] : dxfDatabasePairs(save(db.get(), 23)))
        {
            if (code == 0)
                inLine = value == "LINE";
            else if (inLine && code >= 10 && code <= 31)
                codes.push_back(code);
        }
        EXPECT_EQ(codes, c.flat ? std::vector<int>({10, 20, 11, 21})
                              : std::vector<int>({10, 20, 30, 11, 21, 31}));
    }
}

// An object whose handle group is empty gets a handle of its own, written once; the
// header gives the extents of the entities, not the empty defaults.
TEST_F(DxfDatabase, EmptyHandlesAreReplacedAndTheExtentsWritten)
{
    const std::string text = dxfDatabaseWithEntities(
        "0\nCIRCLE\n5\n\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n-3\n20\n-1\n30\n0\n40\n2\n"
        "0\nLINE\n5\n\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n20\n20\n0\n30\n0\n11\n30\n21\n8\n31\n0\n");
    OdDbDatabasePtr db = load(streamOf(text).get());
    const auto pairs = dxfDatabasePairs(save(db.get(), 23));
    std::vector<std::string> handles;
    std::string owner;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        if (pairs[i].first == 0 && (pairs[i].second == "CIRCLE" || pairs[i].second == "LINE"))
        {
            owner = pairs[i].second;
            int count = 0;
            for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k)
                if (pairs[k].first == 5)
                {
                    ++count;
                    handles.push_back(pairs[k].second);
                }
            EXPECT_EQ(count, 1) << owner;
        }
    }
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_FALSE(handles[0].empty());
    EXPECT_FALSE(handles[1].empty());
    EXPECT_NE(handles[0], handles[1]);

    const auto corner = [&pairs](const char* name)
    {
        for (size_t i = 0; i + 3 < pairs.size(); ++i)
            if (pairs[i].first == 9 && pairs[i].second == name)
                return OdGePoint3d(std::stod(pairs[i + 1].second), std::stod(pairs[i + 2].second),
                                   std::stod(pairs[i + 3].second));
        return OdGePoint3d(1e99, 1e99, 1e99);
    };
    EXPECT_TRUE(corner("$EXTMIN").isEqualTo(OdGePoint3d(-5, -3, 0)));
    EXPECT_TRUE(corner("$EXTMAX").isEqualTo(OdGePoint3d(30, 8, 0)));
}

// Entities whose block is missing go to model space, except a viewport and what says
// it is on paper: model space cannot hold a viewport, and the sheet keeps its entity.
TEST_F(DxfDatabase, EntitiesOfAMissingBlockKeepToTheirSpace)
{
    const std::string text = dxfDatabaseWithEntities(
        "0\nVIEWPORT\n5\n40\n330\n99\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbViewport\n"
        "10\n0\n20\n0\n30\n0\n40\n10\n41\n10\n"
        "0\nVIEWPORT\n5\n41\n330\n99\n100\nAcDbEntity\n8\n0\n100\nAcDbViewport\n"
        "10\n0\n20\n0\n30\n0\n40\n10\n41\n10\n"
        "0\nLINE\n5\n42\n330\n99\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbLine\n"
        "10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
        "0\nLINE\n5\n43\n330\n99\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
        "10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n");
    for (const bool recover : {false, true})
    {
        SCOPED_TRACE(recover ? "recovered" : "read");
        OdDbAuditInfo audit;
        OdDbDatabasePtr db = load(streamOf(text).get(), recover ? &audit : nullptr);
        const auto ownerOf = [&db](OdUInt64 handle)
        { return db->getOdDbObjectId(OdDbHandle(handle)).openObject()->ownerId(); };
        EXPECT_EQ(ownerOf(0x40), db->getPaperSpaceId());
        EXPECT_EQ(ownerOf(0x41), db->getPaperSpaceId());
        EXPECT_EQ(ownerOf(0x42), db->getPaperSpaceId());
        EXPECT_EQ(ownerOf(0x43), db->getModelSpaceId());
    }
}

// A file may list the entities of model and paper space in any order: each entity goes
// to the block it names, in the order the file lists them, however often that changes.
TEST_F(DxfDatabase, EntitiesOfInterleavedBlocksKeepTheirBlockAndOrder)
{
    OdDbDatabasePtr db = newDatabase();
    db->initialize();
    const OdDbObjectId spaces[] = {db->getModelSpaceId(), db->getPaperSpaceId()};
    // Runs of one block and single entities between them.
    const int pattern[] = {0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1};
    std::map<OdDbStub*, std::vector<OdDbHandle>> expected;
    for (size_t i = 0; i < std::size(pattern); ++i)
    {
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            spaces[pattern[i]].openObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(double(i) + 1.0, 0, 0));
        expected[spaces[pattern[i]]].push_back(space->appendOdDbEntity(line.get()).getHandle());
    }
    for (int version : {23, 33})
    {
        SCOPED_TRACE(version);
        OdDbDatabasePtr again = load(streamOf(save(db.get(), version)).get());
        for (const OdDbObjectId& spaceId : spaces)
        {
            const OdDbObjectId readId = again->getOdDbObjectId(spaceId.getHandle());
            OdDbBlockTableRecordPtr space =
                OdDbBlockTableRecord::cast(readId.openObject().get());
            ASSERT_FALSE(space.isNull());
            std::vector<OdDbHandle> handles;
            for (const OdDbObjectId& id : space->entityIds())
            {
                handles.push_back(id.getHandle());
                EXPECT_EQ(id.openObject()->ownerId(), readId);
            }
            EXPECT_EQ(handles, expected[spaceId]);
        }
    }
}

namespace
{
// A disk that fills up: it takes the first bytes and fails every write past them, as
// a full disk does.
class DxfDatabaseFillingDisk : public OdStreamBuf
{
public:
    void setRoom(OdUInt64 room) { m_room = room; }
    OdUInt64 tell() override { return m_taken; }
    OdUInt64 length() override { return m_taken; }
    void putBytes(const void*, OdUInt32 numBytes) override
    {
        if (m_taken + numBytes > m_room)
        {
            m_taken = m_room;
            throw OdError(OdResult(50));
        }
        m_taken += numBytes;
    }

private:
    OdUInt64 m_room = 0;
    OdUInt64 m_taken = 0;
};
} // namespace

// A write that fails part-way is an error of the save, wherever in the file the disk
// fills up: the writer gives up the file without raising a second error on its way out.
TEST_F(DxfDatabase, AWriteThatFailsPartWayIsAnErrorOfTheSave)
{
    OdDbDatabasePtr db = loadFixture("every_entity.dxf");
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    for (int i = 0; i < 3000; ++i)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(i, 0, 0));
        line->setEndPoint(OdGePoint3d(i, 10, 0));
        space->appendOdDbEntity(line.get());
    }
    const size_t whole = save(db.get(), 31).size();
    ASSERT_GT(whole, size_t(3) << 16);
    for (const size_t room : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537),
                              whole / 2, whole - 1})
    {
        SCOPED_TRACE(room);
        OdSmartPtr<DxfDatabaseFillingDisk> disk =
            OdRxObjectImpl<DxfDatabaseFillingDisk>::createObject();
        disk->setRoom(room);
        try
        {
            db->writeFile(disk.get(), OdDb::kDxf, OdDb::DwgVersion(31));
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& error)
        {
            EXPECT_EQ(error.code(), OdResult(50));
        }
    }
    // The drawing is as it was: the whole file is written once there is room.
    OdSmartPtr<DxfDatabaseFillingDisk> roomy = OdRxObjectImpl<DxfDatabaseFillingDisk>::createObject();
    roomy->setRoom(whole);
    db->writeFile(roomy.get(), OdDb::kDxf, OdDb::DwgVersion(31));
    EXPECT_EQ(roomy->tell(), whole);
}

// The embedded object (101) after a multi-line text's own groups has groups of the
// same codes: the text's direction is its own, and the object is written back as read.
TEST_F(DxfDatabase, MTextDirectionIsNotTakenFromItsEmbeddedObject)
{
    const std::string text =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n"
        "10\n0\n20\n0\n30\n0\n40\n2.5\n41\n0\n71\n1\n1\nLevel\n"
        "101\nEmbedded Object\n70\n1\n10\n1\n20\n0\n30\n0\n11\n0.7071\n21\n0.7071\n31\n0\n"
        "40\n0\n41\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    OdDbDatabasePtr db = load(streamOf(text).get());
    OdDbMTextPtr mtext = OdDbMText::cast(
        db->getOdDbObjectId(OdDbHandle(OdUInt64(0x2A))).openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(mtext.isNull());
    EXPECT_TRUE(mtext->direction().isEqualTo(OdGeVector3d::kXAxis));
    mtext->setTextHeight(3.0);
    std::string saved = save(db.get(), 33);
    saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
    EXPECT_NE(saved.find("101\nEmbedded Object\n 70\n1\n 10\n1\n 20\n0\n 30\n0\n 11\n0.7071\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("1\nLevel\n"), std::string::npos);
    EXPECT_NE(saved.find(" 40\n3\n"), std::string::npos);
    EXPECT_NE(saved.find(" 40\n0\n 41\n0\n"), std::string::npos);
}

namespace
{
// A drawing of the 2000 release whose text style table holds one style, iso3098, with
// the owner group given, and a multi-line text in that style.
std::string dxfDatabaseStyleOwnedBy(const std::string& ownerGroup)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n"
           "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
           "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
           "2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n"
           "0\nTABLE\n2\nSTYLE\n5\n3\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
           "0\nSTYLE\n5\n11\n" +
           ownerGroup +
           "100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\niso3098\n70\n0\n"
           "40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\niso3098\n4\n\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nMTEXT\n5\n40\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n"
           "40\n2.5\n1\nLabel\n7\niso3098\n0\nENDSEC\n0\nEOF\n";
}
} // namespace

// A table record stands in its table whatever owner it names: some writers (libdxfrw)
// give every style the layer table's handle. Read plainly or recovered, the style stays
// in its table with its font, recovery says when it mended the owner, and a save writes
// the record whole under its table.
TEST_F(DxfDatabase, TableRecordsBelongToTheTableTheyStandIn)
{
    const struct
    {
        const char* name;
        const char* ownerGroup;
        bool mended;
    } cases[] = {
        {"its own table", "330\n3\n", false}, {"no owner group", "", false},
        {"another table", "330\n2\n", true},  {"a record of another table", "330\n10\n", true},
        {"owner 0", "330\n0\n", true},        {"a handle no object has", "330\n99\n", true},
    };
    for (const auto& c : cases)
        for (const bool recover : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (recover ? ", recovered" : ", read"));
            DxfDatabaseRecordingAudit audit;
            OdDbDatabasePtr db = load(streamOf(dxfDatabaseStyleOwnedBy(c.ownerGroup)).get(),
                                      recover ? &audit : nullptr);
            const OdDbObjectId table = db->getTextStyleTableId();
            ASSERT_EQ(OdUInt64(table.getHandle()), 3u);
            const OdDbObjectId style = db->tableRecordId(table, L"iso3098");
            ASSERT_EQ(OdUInt64(style.getHandle()), 0x11u);
            EXPECT_EQ(style.openObject()->ownerId(), table);
            if (recover)
            {
                bool reported = false;
                for (const OdString& line : audit.lines)
                    reported = reported || line.find(L"is not the table it stands in") >= 0;
                EXPECT_EQ(reported, c.mended);
            }

            const auto pairs = dxfDatabasePairs(save(db.get(), 23));
            std::vector<std::pair<int, std::string>> record;
            for (size_t i = 0; i + 1 < pairs.size(); ++i)
                if (pairs[i] == std::make_pair(0, std::string("STYLE")) &&
                    pairs[i + 1] == std::make_pair(5, std::string("11")))
                    for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k)
                        record.push_back(pairs[k]);
            const auto has = [&record](int code, const char* value)
            {
                return std::find(record.begin(), record.end(),
                                 std::make_pair(code, std::string(value))) != record.end();
            };
            EXPECT_TRUE(has(330, "3"));
            EXPECT_TRUE(has(2, "iso3098"));
            EXPECT_TRUE(has(3, "iso3098"));
            EXPECT_TRUE(has(42, "2.5"));
        }
}

namespace
{
// A vertex of a 2D polyline.
std::string dxfDatabaseVertex(const char* handle, const char* owner, int x, int y)
{
    return std::string("0\nVERTEX\n5\n") + handle + "\n330\n" + owner +
           "\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n10\n" + std::to_string(x) +
           "\n20\n" + std::to_string(y) + "\n30\n0\n";
}

// A vertex of a 3D polyline.
std::string dxfDatabase3dVertex(const char* handle, const char* owner, int x, int y)
{
    return std::string("0\nVERTEX\n5\n") + handle + "\n330\n" + owner +
           "\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n10\n" +
           std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n70\n32\n";
}

std::string dxfDatabaseAttribute(const char* handle, const char* owner, const char* text)
{
    return std::string("0\nATTRIB\n5\n") + handle + "\n330\n" + owner +
           "\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0\n20\n0\n30\n0\n40\n1\n1\n" + text +
           "\n100\nAcDbAttribute\n2\n" + text + "\n70\n0\n";
}

std::string dxfDatabaseSequenceEnd(const char* handle, const char* owner)
{
    return std::string("0\nSEQEND\n5\n") + handle + "\n330\n" + owner + "\n100\nAcDbEntity\n8\n0\n";
}
} // namespace

// The vertices of a polyline and the attributes of a block reference keep the order the
// file gives, whatever their handles: a program that edited a polyline gives a vertex it
// added a handle past the others. A rectangle stays a rectangle through a save in either
// release, and a later read lists them in the same order.
TEST_F(DxfDatabase, VerticesAndAttributesKeepTheFilesOrderNotTheirHandles)
{
    const std::string block =
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n5\n70\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nTAGS\n70\n2\n"
        "10\n0\n20\n0\n30\n0\n3\nTAGS\n1\n\n"
        "0\nENDBLK\n5\n71\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n0\nENDSEC\n";
    const struct
    {
        const char* name;
        std::string entities;
        // What the sub-entities give, in the file's order: points "x,y" or texts.
        std::vector<std::string> order;
    } cases[] = {
        {"a 2D polyline",
         "0\nPOLYLINE\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDb2dPolyline\n66\n1\n"
         "10\n0\n20\n0\n30\n0\n70\n1\n" +
             dxfDatabaseVertex("31", "30", 0, 0) + dxfDatabaseVertex("3F", "30", 0, 10) +
             dxfDatabaseVertex("32", "30", 20, 10) + dxfDatabaseVertex("33", "30", 20, 0) +
             dxfDatabaseSequenceEnd("34", "30"),
         {"0,0", "0,10", "20,10", "20,0"}},
        {"a 3D polyline whose vertices all run backwards",
         "0\nPOLYLINE\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDb3dPolyline\n66\n1\n"
         "10\n0\n20\n0\n30\n0\n70\n8\n" +
             dxfDatabase3dVertex("35", "30", 1, 1) + dxfDatabase3dVertex("33", "30", 2, 2) +
             dxfDatabase3dVertex("31", "30", 3, 3) + dxfDatabaseSequenceEnd("36", "30"),
         {"1,1", "2,2", "3,3"}},
        {"a block reference",
         "0\nINSERT\n5\n50\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n66\n1\n2\nTAGS\n"
         "10\n0\n20\n0\n30\n0\n" +
             dxfDatabaseAttribute("51", "50", "first") +
             dxfDatabaseAttribute("60", "50", "second") +
             dxfDatabaseAttribute("52", "50", "third") + dxfDatabaseSequenceEnd("53", "50"),
         {"first", "second", "third"}},
    };
    // The sub-entities of a written file in their order, and the type of what closes them.
    const auto written = [](const std::string& text, std::string& closedBy)
    {
        std::vector<std::string> found;
        const auto pairs = dxfDatabasePairs(text);
        std::string type;
        for (size_t i = 0; i < pairs.size(); ++i)
        {
            if (pairs[i].first == 0)
            {
                if (!type.empty() && (type == "VERTEX" || type == "ATTRIB"))
                    closedBy = pairs[i].second;
                type = pairs[i].second;
            }
            else if (type == "VERTEX" && pairs[i].first == 10 && i + 1 < pairs.size())
                found.push_back(std::to_string(int(std::stod(pairs[i].second))) + "," +
                                std::to_string(int(std::stod(pairs[i + 1].second))));
            else if (type == "ATTRIB" && pairs[i].first == 1)
                found.push_back(pairs[i].second);
        }
        return found;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = dxfDatabaseWithEntities(c.entities);
        text.insert(text.find("0\nSECTION\n2\nENTITIES\n"), block);
        OdDbDatabasePtr db = load(streamOf(text).get());
        for (const int version : {23, 16})
        {
            SCOPED_TRACE(version);
            const std::string once = save(db.get(), version);
            std::string closedBy;
            EXPECT_EQ(written(once, closedBy), c.order);
            EXPECT_EQ(closedBy, "SEQEND");
            // Read back and saved again, the order holds.
            OdDbDatabasePtr again = load(streamOf(once).get());
            EXPECT_EQ(written(save(again.get(), version), closedBy), c.order);
        }
    }
}

namespace
{
// A drawing of the release before block records with a layer whose name holds bytes of
// another code page (Shift-JIS) than the one it is read in, and entities on it.
std::string dxfDatabaseForeignNames()
{
    const std::string name = "_0-1_\x8A\xEE\x8F\x80\x90\xFC";
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
           "0\nLAYER\n2\n" + name + "\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\n" + name + "\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
           "0\nTEXT\n8\n" + name + "\n10\n0\n20\n0\n30\n0\n40\n1\n1\n\x81\x8D\x8F\x90\x9D\xE9\n"
           "0\nENDSEC\n0\nEOF\n";
}
} // namespace

// Bytes the drawing's code page leaves undefined are kept: the layer and what lies on it
// keep one name, and a save in an 8-bit release writes every byte back as it came.
TEST_F(DxfDatabase, BytesTheCodePageLacksAreWrittenBackAsTheyCame)
{
    const std::string name = "_0-1_\x8A\xEE\x8F\x80\x90\xFC";
    OdDbDatabasePtr db = load(streamOf(dxfDatabaseForeignNames()).get());
    OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject().get());
    ASSERT_EQ(layers->recordIds().size(), 2u);
    OdString layerName;
    for (const OdDbObjectId& id : layers->recordIds())
        if (OdDbLayerTableRecord::cast(id.openObject().get())->getName() != L"0")
            layerName = OdDbLayerTableRecord::cast(id.openObject().get())->getName();
    EXPECT_EQ(layerName.find(L'?'), -1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    ASSERT_EQ(space->entityIds().size(), 2u);
    for (const OdDbObjectId& id : space->entityIds())
        EXPECT_EQ(OdDbEntity::cast(id.openObject().get())->layer(), layerName);

    for (const int version : {16, 23})
    {
        SCOPED_TRACE(version);
        const std::string saved = save(db.get(), version);
        int named = 0;
        for (const auto& [code, value] : dxfDatabasePairs(saved))
        {
            named += (code == 2 || code == 8) && value == name ? 1 : 0;
            if (code == 1 && value.find('\x81') != std::string::npos)
                EXPECT_EQ(value, "\x81\x8D\x8F\x90\x9D\xE9");
        }
        EXPECT_EQ(named, 3);
        // Read again, the same names: nothing renamed on the way.
        OdDbDatabasePtr again = load(streamOf(saved).get());
        EXPECT_FALSE(again->tableRecordId(again->getLayerTableId(), layerName).isNull());
    }
}

namespace
{
std::string dxfDatabaseInsert(const char* handle, const char* follow)
{
    return std::string("0\nINSERT\n5\n") + handle +
           "\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n" + follow +
           "2\nB1\n10\n5\n20\n5\n30\n0\n";
}
} // namespace

// A block reference with no attributes is saved without a sequence end, whatever its
// file announced: a SEQEND that nothing opens is a stray entity to other readers.
TEST_F(DxfDatabase, AReferenceWithoutAttributesIsSavedWithoutASequenceEnd)
{
    const std::string block =
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n5\n70\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nB1\n70\n0\n"
        "10\n0\n20\n0\n30\n0\n3\nB1\n1\n\n"
        "0\nENDBLK\n5\n71\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n0\nENDSEC\n";
    const struct
    {
        const char* name;
        std::string entities;
    } cases[] = {
        {"announced, none, with its end",
         dxfDatabaseInsert("30", "66\n1\n") + dxfDatabaseSequenceEnd("31", "30")},
        {"not announced, with an end", dxfDatabaseInsert("30", "") + dxfDatabaseSequenceEnd("31", "30")},
        {"announced, none, no end", dxfDatabaseInsert("30", "66\n1\n")},
        {"two in a row, each with an end",
         dxfDatabaseInsert("30", "66\n1\n") + dxfDatabaseSequenceEnd("31", "30") +
             dxfDatabaseInsert("32", "66\n1\n") + dxfDatabaseSequenceEnd("33", "32")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = dxfDatabaseWithEntities(c.entities);
        text.insert(text.find("0\nSECTION\n2\nENTITIES\n"), block);
        for (const bool recover : {false, true})
        {
            OdDbAuditInfo audit;
            OdDbDatabasePtr db = load(streamOf(text).get(), recover ? &audit : nullptr);
            for (const int version : {23, 16})
            {
                SCOPED_TRACE(version);
                int inserts = 0;
                std::string type;
                for (const auto& [code, value] : dxfDatabasePairs(save(db.get(), version)))
                {
                    if (code == 0)
                        type = value;
                    inserts += code == 0 && value == "INSERT" ? 1 : 0;
                    EXPECT_NE(value, "SEQEND");
                    if (type == "INSERT" && code == 66)
                        EXPECT_EQ(value, "0");
                }
                EXPECT_EQ(inserts, c.entities.find("\n32\n") == std::string::npos ? 1 : 2);
            }
        }
    }
}

// Entities are drawn in the order of the file: those that name their space and those
// that leave it to the reader keep that order through a save.
TEST_F(DxfDatabase, EntitiesKeepTheFilesOrderWhetherTheyNameTheirSpaceOrNot)
{
    const std::string tables =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n330\n0\n100\nAcDbSymbolTable\n70\n2\n"
        "0\nBLOCK_RECORD\n5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "2\n*Model_Space\n"
        "0\nBLOCK_RECORD\n5\n1B\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "2\n*Paper_Space\n0\nENDTAB\n0\nENDSEC\n";
    const auto line = [](int handle, const char* owner, bool paper)
    {
        return "0\nLINE\n5\n" + std::to_string(handle) + "\n" +
               (owner ? std::string("330\n") + owner + "\n" : std::string()) +
               "100\nAcDbEntity\n" + (paper ? "67\n1\n" : "") + "8\n0\n100\nAcDbLine\n10\n0\n20\n" +
               std::to_string(handle) + "\n30\n0\n11\n10\n21\n" + std::to_string(handle) +
               "\n31\n0\n";
    };
    const struct
    {
        const char* name;
        std::string entities;
        std::vector<std::string> model;
        std::vector<std::string> paper;
    } cases[] = {
        {"the first without an owner", line(40, nullptr, false) + line(41, "1F", false),
         {"40", "41"}, {}},
        {"the last without an owner", line(40, "1F", false) + line(41, nullptr, false),
         {"40", "41"}, {}},
        {"mixed in both spaces",
         line(40, nullptr, false) + line(41, "1B", true) + line(42, "1F", false) +
             line(43, nullptr, true) + line(44, nullptr, false) + line(45, "1F", false),
         {"40", "42", "44", "45"}, {"41", "43"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = dxfDatabaseWithEntities(c.entities);
        text.insert(text.find("0\nSECTION\n2\nENTITIES\n"), tables);
        OdDbDatabasePtr db = load(streamOf(text).get());
        const auto order = [](const OdDbObjectId& spaceId)
        {
            std::vector<std::string> handles;
            OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
            for (const OdDbObjectId& id : space->entityIds())
                handles.push_back(OdAnsiString(id.getHandle().ascii()).c_str());
            return handles;
        };
        EXPECT_EQ(order(db->getModelSpaceId()), c.model);
        EXPECT_EQ(order(db->getPaperSpaceId()), c.paper);
        // Saved, the file lists them so.
        std::vector<std::string> written;
        std::string type;
        for (const auto& [code, value] : dxfDatabasePairs(save(db.get(), 23)))
        {
            if (code == 0)
                type = value;
            else if (code == 5 && type == "LINE")
                written.push_back(value);
        }
        std::vector<std::string> all = c.model;
        all.insert(all.end(), c.paper.begin(), c.paper.end());
        EXPECT_EQ(written, all);
    }
}

// An MTEXT's chunks are read as one text: a character code that its writer split
// between two chunks is read like the codes around it.
TEST_F(DxfDatabase, ACharacterCodeSplitBetweenMTextChunksIsRead)
{
    const std::string text = dxfDatabaseWithEntities(
        "0\nMTEXT\n5\n40\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n"
        "40\n2.5\n41\n100\n3\n\\U+4E2D\\U+\n3\n6587ok\\\n1\nU+4E2D\n");
    OdDbDatabasePtr db = load(streamOf(text).get());
    OdDbMTextPtr mtext = OdDbMText::cast(db->getOdDbObjectId(OdDbHandle(0x40)).openObject().get());
    ASSERT_FALSE(mtext.isNull());
    EXPECT_EQ(mtext->contents(), OdString(L"\u4E2D\u6587ok\u4E2D"));
    // Saved, the characters themselves: nothing of the code is left to read.
    const std::string saved = save(db.get(), 33);
    EXPECT_EQ(saved.find("U+"), std::string::npos);
    OdDbDatabasePtr again = load(streamOf(saved).get());
    EXPECT_EQ(OdDbMText::cast(again->getOdDbObjectId(OdDbHandle(0x40)).openObject().get())->contents(),
              OdString(L"\u4E2D\u6587ok\u4E2D"));
}

namespace
{
// A drawing of release 12 or 13 with a layer "Hidden" and one paper-space viewport
// whose view is kept in its application data; groups are put before that data.
std::string dxfViewportWithMview(const char* release, bool markers, const std::string& groups,
                                 const std::string& mview)
{
    const std::string entity = markers ? "100\nAcDbEntity\n" : "";
    const std::string viewport = markers ? "100\nAcDbViewport\n" : "";
    return std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + release +
           "\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
           "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
           "0\nLAYER\n2\nHidden\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nVIEWPORT\n5\n50\n" +
           entity + "67\n1\n8\n0\n" + viewport +
           "10\n150\n20\n100\n30\n0\n40\n200\n41\n150\n68\n2\n69\n2\n" + groups +
           "1001\nACAD\n1000\nMVIEW\n1002\n{\n" + mview + "0\nENDSEC\n0\nEOF\n";
}

// The window descriptor: target (5, 6, 0), straight down, no twist, view height 110,
// view centre (50, 50), then the display settings and the frozen layers.
const std::string kMviewWhole =
    "1070\n16\n1010\n5\n1020\n6\n1030\n0\n1010\n0\n1020\n0\n1030\n1\n"
    "1040\n0.25\n1040\n110\n1040\n50\n1040\n50\n1040\n50\n1040\n0\n1040\n0\n"
    "1070\n0\n1070\n100\n1070\n1\n1070\n3\n1070\n0\n1070\n0\n1070\n0\n1070\n0\n"
    "1040\n0\n1040\n0\n1040\n0\n1040\n10\n1040\n10\n1040\n10\n1040\n10\n1070\n0\n"
    "1002\n{\n1003\nHidden\n1003\nNoSuchLayer\n1002\n}\n1002\n}\n";
} // namespace

// Viewports of R12 and R13 keep their view in the application data "MVIEW": it is read
// where the entity's own groups lack it, those it has win, and the data is kept as it
// was for a save in the older form.
TEST_F(DxfDatabase, AViewportsViewIsReadFromItsOlderApplicationData)
{
    const struct
    {
        const char* name;
        const char* release;
        bool markers;
        std::string groups;
        std::string mview;
        OdGePoint3d target;
        OdGePoint2d center;
        double height;
        double twist;
        size_t frozen;
    } cases[] = {
        {"R12", "AC1009", false, "", kMviewWhole, {5, 6, 0}, {50, 50}, 110, 0.25, 1},
        {"R13", "AC1012", true, "", kMviewWhole, {5, 6, 0}, {50, 50}, 110, 0.25, 1},
        {"own groups win", "AC1012", true, "12\n7\n22\n8\n45\n30\n", kMviewWhole, {5, 6, 0},
         {7, 8}, 30, 0.25, 1},
        // Cut after the target: what is there is read, the rest keeps its defaults.
        {"cut short", "AC1012", true, "", "1070\n16\n1010\n5\n1020\n6\n1030\n0\n1002\n}\n",
         {5, 6, 0}, {0, 0}, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OdDbDatabasePtr db =
            load(streamOf(dxfViewportWithMview(c.release, c.markers, c.groups, c.mview)).get());
        OdDbViewportPtr viewport;
        for (const OdDbObjectId& id : db->allObjectIds())
            if (viewport.isNull())
                viewport = OdDbViewport::cast(id.openObject().get());
        ASSERT_FALSE(viewport.isNull());
        EXPECT_TRUE(viewport->viewTarget().isEqualTo(c.target));
        EXPECT_TRUE(viewport->viewCenter().isEqualTo(c.center));
        EXPECT_DOUBLE_EQ(viewport->viewHeight(), c.height);
        EXPECT_DOUBLE_EQ(viewport->twistAngle(), c.twist);
        EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d::kZAxis));
        OdDbObjectIdArray frozen;
        viewport->getFrozenLayerList(frozen);
        ASSERT_EQ(frozen.size(), c.frozen);
        if (c.frozen == 1)
            EXPECT_EQ(frozen[0], db->tableRecordId(db->getLayerTableId(), L"Hidden"));
        bool kept = false;
        for (const OdDbDxfItem& item : viewport->xDataItems())
            kept = kept || (item.code() == 1000 && item.text() == L"MVIEW");
        EXPECT_TRUE(kept);

        // Zoomed, and saved in the oldest format: the data has the new view, and the file
        // has none of the groups of later releases.
        viewport.release();
        // The sheet's own window, made on reading for a sheet that lacked it, is not it.
        OdDbViewportPtr zoomed;
        for (const OdDbObjectId& id : db->allObjectIds())
            if (zoomed.isNull())
            {
                zoomed = OdDbViewport::cast(id.openObject(OdDb::kForWrite).get());
                if (!zoomed.isNull() && zoomed->number() == 1)
                    zoomed.release();
            }
        ASSERT_EQ(zoomed->setViewHeight(55.0), eOk);
        zoomed.release();
        const std::string r12 = save(db.get(), 16);
        bool inViewport = false;
        int onPaper = 0;
        for (const auto& [code, value] : dxfDatabasePairs(r12))
        {
            if (code == 0)
                inViewport = value == "VIEWPORT";
            else if (inViewport)
                EXPECT_TRUE(code < 12 || (code > 17 && code < 42) || (code > 51 && code < 330) || code >= 1000)
                    << "group " << code;
            onPaper += inViewport && code == 67 && value == "1";
        }
        EXPECT_EQ(onPaper, 2) << "the viewport and the sheet's window are on paper";
        OdDbDatabasePtr again = load(streamOf(r12).get());
        OdDbViewportPtr read;
        for (const OdDbObjectId& id : again->allObjectIds())
            if (read.isNull())
            {
                read = OdDbViewport::cast(id.openObject().get());
                if (!read.isNull() && read->number() == 1)
                    read.release();
            }
        ASSERT_FALSE(read.isNull());
        EXPECT_DOUBLE_EQ(read->viewHeight(), 55.0);
        EXPECT_TRUE(read->viewTarget().isEqualTo(c.target));
        EXPECT_TRUE(read->viewCenter().isEqualTo(c.center));
        read->getFrozenLayerList(frozen);
        EXPECT_EQ(frozen.size(), c.frozen);
    }
}

// A layout that names the block record of another layout, while a record of its own
// names it (as when a writer leaves the records without their handles and the reader
// gives those to others): each layout keeps to the record that names it, so no paper
// space takes the model's block and none is left without its sheet.
TEST_F(DxfDatabase, LayoutsKeepToTheBlockRecordsThatNameThem)
{
    for (const bool recover : {false, true})
    {
        SCOPED_TRACE(recover ? "recovered" : "read");
        DxfDatabaseRecordingAudit audit;
        OdDbDatabasePtr db = load(fixtureStream("layout_naming_another_block.dxf").get(),
                                  recover ? &audit : nullptr);
        for (const auto [layout, block] :
             {std::pair{0x1E, 0x1B}, std::pair{0x22, 0x1F}, std::pair{0x26, 0x23}})
        {
            OdDbLayoutPtr pLayout = OdDbLayout::cast(objectAt(db.get(), layout).get());
            ASSERT_FALSE(pLayout.isNull());
            EXPECT_EQ(pLayout->getBlockTableRecordId().getHandle(), OdDbHandle(OdUInt64(block)))
                << pLayout->getLayoutName().c_str();
        }
        OdDbDictionaryPtr layouts =
            OdDbDictionary::cast(db->getLayoutDictionaryId(false).openObject().get());
        EXPECT_EQ(layouts->numEntries(), 3u) << "no layout is made for a sheet left without one";
        const auto reported = [](const OdString& line) { return line.find(L"LAYOUT 26") == 0; };
        if (recover)
            EXPECT_TRUE(std::any_of(audit.lines.begin(), audit.lines.end(), reported));
    }
}
