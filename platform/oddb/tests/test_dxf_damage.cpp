// Damaged copies of the fixtures and of drawings the library writes, read plainly and
// by recovery: nothing crashes; a plain read either gives a drawing with every
// standard object or a clear error, and recovery either gives such a drawing, which
// saves and reads back without recovery, or nothing.
#include "DxfDamage.h"
#include "DxfTestData.h"
#include "StandardObjectsCheck.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbText.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace dxftest;

namespace
{

class DxfDamageRecordingAudit : public OdDbAuditInfo
{
public:
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        lines.push_back(
            dxfdamage::ascii(name + L" " + value + L" " + validation + L" " + defaultValue));
    }
    void printError(const OdRxObject*, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        lines.push_back(dxfdamage::ascii(value + L" " + validation + L" " + defaultValue));
    }
    std::vector<std::string> lines;
};

std::string saved(OdDbDatabase* db, int version)
{
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(version));
    return streamBytes(out.get());
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

class DxfDamage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        OdCharMapper::initialize(OdString(fixturePath("charmap_1251.bin").c_str()));
        services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    }
    void TearDown() override
    {
        services.release();
        OdCharMapper::initialize(OdString(L""));
    }

    // A drawing as the library writes it: entities in both spaces, a layer and a block.
    std::string writtenDrawing(int version)
    {
        OdDbDatabasePtr db = services->createDatabase(true);
        OdDbSymbolTablePtr layers =
            OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(L"Walls"));
        layers->add(layer.get());
        OdDbBlockTableRecordPtr model =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(0, 0, 0));
        line->setEndPoint(OdGePoint3d(10, 5, 0));
        model->appendOdDbEntity(line.get());
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(OdGePoint3d(3, 3, 0));
        circle->setRadius(2);
        model->appendOdDbEntity(circle.get());
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(OdString(L"note"));
        model->appendOdDbEntity(text.get());
        return saved(db.get(), version);
    }

    // Reads every copy both ways; the counts tell what became of them.
    void readEachCopy(const std::string& source, const std::string& original)
    {
        for (const dxfdamage::Copy& copy : dxfdamage::damagedCopies(original, 7))
        {
            SCOPED_TRACE(source + ": " + copy.name);
            bool plainFailed = false;
            try
            {
                OdDbDatabasePtr db = services->readFile(streamOf(copy.bytes).get());
                ASSERT_FALSE(db.isNull());
                EXPECT_EQ(joined(dxfdamage::standardObjectProblems(db.get())), "");
                ++opened;
            }
            catch (const OdError& error)
            {
                plainFailed = true;
                EXPECT_FALSE(error.description().isEmpty());
                ++refused;
            }
            catch (...)
            {
                ADD_FAILURE() << "a plain read let another exception out";
            }

            DxfDamageRecordingAudit audit;
            OdDbDatabasePtr recovered;
            try
            {
                recovered = services->recoverFile(streamOf(copy.bytes).get(), &audit, OdString());
            }
            catch (...)
            {
                ADD_FAILURE() << "recovery let an exception out";
            }
            if (recovered.isNull())
            {
                ++unrecoverable;
                continue;
            }
            ++repaired;
            EXPECT_EQ(joined(dxfdamage::standardObjectProblems(recovered.get())), "");
            // A file the plain read refused was repaired, and the audit says how.
            if (plainFailed)
                EXPECT_FALSE(audit.lines.empty());
            // What recovery made saves, and reads back whole without recovery.
            std::string again;
            ASSERT_NO_THROW(again = saved(recovered.get(), 33));
            OdDbDatabasePtr reread;
            try
            {
                reread = services->readFile(streamOf(again).get());
            }
            catch (const OdError& error)
            {
                ADD_FAILURE() << "the saved copy does not read back: "
                              << dxfdamage::ascii(error.description());
                continue;
            }
            EXPECT_EQ(joined(dxfdamage::standardObjectProblems(reread.get())), "");
        }
    }

    OdDbHostAppServicesPtr services;
    int opened = 0;
    int refused = 0;
    int repaired = 0;
    int unrecoverable = 0;
};

} // namespace

TEST_F(DxfDamage, DamagedFixturesReadOrAreRefusedClearly)
{
    for (const char* fixture : {"r12_nohandles.dxf", "r12_handles.dxf", "r2000_xdata.dxf",
                                "r2007_utf8.dxf", "r2018_mixed.dxf"})
        readEachCopy(fixture, fileBytes(fixturePath(fixture)));
    // The corpus damages enough to be refused and leaves enough to be repaired.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(repaired, refused / 2);
}

TEST_F(DxfDamage, DamagedWrittenDrawingsReadOrAreRefusedClearly)
{
    readEachCopy("written R2018", writtenDrawing(33));
    readEachCopy("written R12", writtenDrawing(16));
}

namespace
{
// The text with its first occurrence of from replaced; unchanged text fails the test.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string replacedEverywhere(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The value line after the lines given.
std::string valueAfter(const std::string& text, const std::string& lines)
{
    const std::size_t at = text.find(lines);
    if (at == std::string::npos)
        return std::string();
    const std::size_t start = at + lines.size();
    return text.substr(start, text.find('\n', start) - start);
}

// A drawing as dxflib writes it around the sections given: with its whole header, or
// with a header that lost its release and its end.
std::string dxflibDrawing(const std::string& sections, bool wholeHeader)
{
    return wholeHeader ? "999\ndxflib 2.0.4.8\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
                         "9\n$HANDSEED\n5\nFFFF\n0\nENDSEC\n" + sections
                       : "999\ndxflib 2.0.4.8\n0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n5\nFFFF\n" +
                             sections;
}

class HostWithoutDrawings : public OdDbHostAppServices
{
public:
    using OdDbHostAppServices::readFile;
    OdDbDatabasePtr readFile(OdStreamBuf*, bool, bool, const OdString&) override
    {
        return OdDbDatabasePtr();
    }
};
} // namespace

TEST_F(DxfDamage, RecoveryRepairsWhatTheProgramReadsAndSaysSo)
{
    // Line ends as LF alone, so that the places to damage are found by their text.
    const std::string sound = replacedEverywhere(writtenDrawing(23), "\r\n", "\n");
    const std::string layers = valueAfter(sound, "  0\nTABLE\n  2\nLAYER\n  5\n");
    const std::string layout = valueAfter(sound, "  3\nACAD_LAYOUT\n350\n");
    ASSERT_FALSE(layers.empty());
    ASSERT_FALSE(layout.empty());
    const struct
    {
        const char* name;
        std::string text;
        const char* reported;
    } cases[] = {
        {"a standard dictionary points nowhere",
         replaced(sound, "ACAD_LAYOUT\n350\n" + layout + "\n", "ACAD_LAYOUT\n350\nFFFF\n"),
         "ACAD_LAYOUT"},
        {"dictionaries without their marker",
         replacedEverywhere(sound, "\nAcDbDictionary\n", "\nAcDbDictionarx\n"), "ACAD_GROUP"},
        {"model space filed as a layer",
         replaced(sound, "  0\nBLOCK_RECORD\n  5\n", "  0\nLAYER\n  5\n"), "*Model_Space"},
        {"an entity filed under the layer table",
         replaced(sound, "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n",
                  "  0\nLINE\n  5\nABCD\n330\n" + layers +
                      "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1\n 20\n2\n 30\n0\n"
                      " 11\n3\n 21\n4\n 31\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"),
         "moved to model space"},
        {"the current layer is gone", replaced(sound, "$CLAYER\n  8\n0\n", "$CLAYER\n  8\nGone\n"),
         "$CLAYER"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DxfDamageRecordingAudit audit;
        OdDbDatabasePtr db = services->recoverFile(streamOf(c.text).get(), &audit, OdString());
        ASSERT_FALSE(db.isNull());
        EXPECT_EQ(joined(dxfdamage::standardObjectProblems(db.get())), "");
        EXPECT_NE(joined(audit.lines).find(c.reported), std::string::npos) << joined(audit.lines);
    }
}

// A line lost or added in a drawing another program wrote puts values where group
// codes belong: recovery skips to the next object and reads on, so that what lies after
// the damage is kept, and says which lines it skipped. An object of a kind unknown here
// that the damage cut short is left out.
TEST_F(DxfDamage, RecoveryReadsOnAfterALineLostOrAdded)
{
    const std::string end = "  0\nENDSEC\n  0\nEOF";
    const std::string style =
        "  0\nVISUALSTYLE\n  5\nFFF0\n100\nAcDbVisualStyle\n  2\nMine\n 70\n1\n291\n0\n";
    const std::string sound = replaced(fileBytes(fixturePath("r2018_mixed.dxf")), end, style + end);
    ASSERT_EQ(sound.find('\r'), std::string::npos);
    OdDbDatabasePtr plain = services->readFile(streamOf(sound).get());
    const size_t entities =
        OdDbBlockTableRecord::cast(plain->getModelSpaceId().openObject().get())->entityIds().size();
    ASSERT_GT(entities, 3u);
    const struct
    {
        const char* name;
        std::string text;
        bool styleKept;
        const char* reported;
    } cases[] = {
        {"a table's name lost", replaced(sound, "TABLE\n  2\nVPORT\n", "TABLE\nVPORT\n"), true,
         "skipped to the next object"},
        {"a layer's flag lost", replaced(sound, "Defpoints\n 70\n0\n", "Defpoints\n 70\n"), true,
         "skipped to the next object"},
        {"a line added among a line's groups",
         replaced(sound, "AcDbLine\n 10\n0.0\n", "AcDbLine\nstray\n 10\n0.0\n"), true,
         "skipped to the next object"},
        {"a style cut inside its part", replaced(sound, "  2\nMine\n", "Mine\n"), false,
         "left out"},
        {"a layout's name lost", replaced(sound, "AcDbLayout\n  1\nModel\n", "AcDbLayout\nModel\n"),
         true, "Layout Model without its name named by its entry"},
        {"a style left with its handle alone",
         replaced(sound, "FFF0\n100\nAcDbVisualStyle\n", "FFF0\nAcDbVisualStyle\n"), false,
         "left out"},
        {"the drawing cut after a style's handle",
         sound.substr(0, sound.find(style) + std::string("  0\nVISUALSTYLE\n  5\nFFF0\n").size()),
         false, "left out"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(services->readFile(streamOf(c.text).get()), OdError);
        DxfDamageRecordingAudit audit;
        OdDbDatabasePtr db = services->recoverFile(streamOf(c.text).get(), &audit, OdString());
        ASSERT_FALSE(db.isNull());
        EXPECT_EQ(joined(dxfdamage::standardObjectProblems(db.get())), "");
        EXPECT_NE(joined(audit.lines).find(c.reported), std::string::npos) << joined(audit.lines);
        for (OdDbDatabasePtr read : {db, services->readFile(streamOf(saved(db.get(), 33)).get())})
        {
            OdDbBlockTableRecordPtr space =
                OdDbBlockTableRecord::cast(read->getModelSpaceId().openObject().get());
            EXPECT_EQ(space->entityIds().size(), entities);
            EXPECT_EQ(!read->getOdDbObjectId(OdDbHandle(OdUInt64(0xFFF0))).openObject().isNull(),
                      c.styleKept);
        }
    }
}

TEST_F(DxfDamage, NumbersNoDrawingHoldsAreDamage)
{
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"a real that is no number", "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 40\nnan\n"
                                     "  0\nENDSEC\n  0\nEOF\n"},
        {"an endless real", "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 40\n-inf\n"
                            "  0\nENDSEC\n  0\nEOF\n"},
        {"an integer past the range",
         "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 62\n1e308\n"
         "  0\nENDSEC\n  0\nEOF\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(services->readFile(streamOf(c.text).get()), OdError);
        DxfDamageRecordingAudit audit;
        OdDbDatabasePtr db = services->recoverFile(streamOf(c.text).get(), &audit, OdString());
        ASSERT_FALSE(db.isNull());
        ASSERT_EQ(audit.lines.size(), 1u);
        EXPECT_NE(audit.lines.front().find("CIRCLE line 9"), std::string::npos)
            << audit.lines.front();
    }
    // Huge reals are numbers, and read as integers they keep to the integer range.
    EXPECT_EQ(OdDbDxfItem(62, 1e308).integer(), std::numeric_limits<OdInt64>::max());
    EXPECT_EQ(OdDbDxfItem(62, -1e308).integer(), std::numeric_limits<OdInt64>::min());
    EXPECT_EQ(OdDbDxfItem(62, std::nan("")).integer(), 0);
    EXPECT_EQ(OdDbDxfItem(62, -7.9).integer(), -7);
}

TEST_F(DxfDamage, AHostThatRefusesTheFileGivesNoDrawingByName)
{
    // A host's own reader may refuse a file by answering no drawing; the read by
    // name then answers none as well.
    const std::string file = ::testing::TempDir() + "refused.dxf";
    {
        std::ofstream out(file, std::ios::binary);
        out << "  0\nEOF\n";
    }
    OdSmartPtr<HostWithoutDrawings> host = OdRxObjectImpl<HostWithoutDrawings>::createObject();
    EXPECT_TRUE(host->readFile(OdString(file.c_str())).isNull());
    std::remove(file.c_str());
}

// A drawing of a later release whose header lost its release (and its end): read as
// R12, by recovery, its entities and layers keep their colours and line types where
// the drawing reads them, as they are when the header is whole.
TEST_F(DxfDamage, RecordsWithSubclassMarkersKeepTheirPropertiesWithoutARelease)
{
    const std::string body =
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n5\n5\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nLTYPE\n5\n17\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nCENTER\n"
        "70\n0\n3\nCenter\n72\n65\n73\n2\n40\n1.5\n49\n1.25\n74\n0\n49\n-0.25\n74\n0\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n5\n2\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nLAYER\n5\n11\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\naxis\n"
        "70\n0\n62\n1\n6\nCENTER\n"
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n100\n100\nAcDbEntity\n8\naxis\n6\nByLayer\n62\n256\n100\nAcDbLine\n"
        "10\n0\n20\n5\n30\n0\n11\n10\n21\n5\n31\n0\n"
        "0\nLINE\n5\n101\n100\nAcDbEntity\n8\n0\n6\nCENTER\n62\n2\n100\nAcDbLine\n"
        "10\n0\n20\n2\n30\n0\n11\n10\n21\n2\n31\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const std::string whole = dxflibDrawing(body, true);
    const std::string cut = dxflibDrawing(body, false);
    OdDbDatabasePtr plain = services->readFile(streamOf(whole).get());
    DxfDamageRecordingAudit audit;
    OdDbDatabasePtr recovered = services->recoverFile(streamOf(cut).get(), &audit, OdString());
    ASSERT_FALSE(recovered.isNull());
    for (OdDbDatabase* db : {plain.get(), recovered.get()})
    {
        SCOPED_TRACE(db == plain.get() ? "plain" : "recovered");
        OdDbEntityPtr byLayer = OdDbEntity::cast(
            db->getOdDbObjectId(OdDbHandle(OdUInt64(0x100))).openObject().get());
        OdDbEntityPtr own = OdDbEntity::cast(
            db->getOdDbObjectId(OdDbHandle(OdUInt64(0x101))).openObject().get());
        ASSERT_FALSE(byLayer.isNull());
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(byLayer->colorIndex(), 256);
        EXPECT_EQ(dxfdamage::ascii(byLayer->layer()), "axis");
        EXPECT_EQ(own->colorIndex(), 2);
        EXPECT_EQ(dxfdamage::ascii(own->linetype()), "CENTER");
        OdDbLayerTableRecordPtr axis = OdDbLayerTableRecord::cast(
            db->tableRecordId(db->getLayerTableId(), L"axis").openObject().get());
        ASSERT_FALSE(axis.isNull());
        EXPECT_EQ(axis->colorIndex(), 1);
        EXPECT_EQ(axis->linetypeObjectId(), db->tableRecordId(db->getLinetypeTableId(), L"CENTER"));
    }
}

// Some writers (dxflib) put an entity's layer, colour, line type, weight and line type
// scale after its own subclass marker, or leave out the common part's marker. Read plainly and by recovery, they are the
// entity's properties, a later value over one the AcDbEntity part gave, and a save
// writes them in that part; what multi-line text holds in its own codes stays its own.
TEST_F(DxfDamage, CommonGroupsAfterTheSubclassMarkerAreTheEntitysProperties)
{
    const std::string body =
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n5\n5\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nLTYPE\n5\n17\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nDASHDOT\n"
        "70\n0\n3\nDash dot\n72\n65\n73\n2\n40\n1.5\n49\n1.25\n74\n0\n49\n-0.25\n74\n0\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n5\n2\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nLAYER\n5\n11\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\naxis\n"
        "70\n0\n62\n7\n6\nCONTINUOUS\n"
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n100\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n8\naxis\n62\n2\n370\n25\n"
        "48\n2.5\n6\nDASHDOT\n10\n0\n20\n5\n30\n0\n11\n10\n21\n5\n31\n0\n"
        "0\nLINE\n5\n101\n100\nAcDbEntity\n8\n0\n62\n1\n100\nAcDbLine\n"
        "10\n0\n20\n2\n30\n0\n11\n10\n21\n2\n31\n0\n62\n3\n"
        "0\nMTEXT\n5\n102\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n"
        "40\n2.5\n1\nnote\n75\n1\n76\n2\n48\n20\n62\n4\n"
        "0\nLINE\n5\n103\n8\naxis\n62\n5\n100\nAcDbLine\n"
        "10\n0\n20\n3\n30\n0\n11\n10\n21\n3\n31\n0\n6\nDASHDOT\n"
        "0\nENDSEC\n0\nEOF\n";
    const std::string whole = dxflibDrawing(body, true);
    const std::string cut = dxflibDrawing(body, false);
    OdDbDatabasePtr plain = services->readFile(streamOf(whole).get());
    DxfDamageRecordingAudit audit;
    OdDbDatabasePtr recovered = services->recoverFile(streamOf(cut).get(), &audit, OdString());
    ASSERT_FALSE(recovered.isNull());
    OdDbDatabasePtr reread = services->readFile(streamOf(saved(plain.get(), OdDb::kDHL_1015)).get());
    for (OdDbDatabase* db : {plain.get(), recovered.get(), reread.get()})
    {
        SCOPED_TRACE(db == plain.get() ? "plain" : db == recovered.get() ? "recovered" : "saved");
        const auto entity = [db](OdUInt64 handle)
        {
            return OdDbEntity::cast(db->getOdDbObjectId(OdDbHandle(handle)).openObject().get());
        };
        OdDbEntityPtr dxflib = entity(0x100);
        OdDbEntityPtr later = entity(0x101);
        OdDbEntityPtr note = entity(0x102);
        OdDbEntityPtr unmarked = entity(0x103);
        ASSERT_FALSE(unmarked.isNull());
        EXPECT_EQ(dxfdamage::ascii(unmarked->layer()), "axis");
        EXPECT_EQ(unmarked->colorIndex(), 5);
        EXPECT_EQ(dxfdamage::ascii(unmarked->linetype()), "DASHDOT");
        ASSERT_FALSE(dxflib.isNull());
        ASSERT_FALSE(later.isNull());
        ASSERT_FALSE(note.isNull());
        EXPECT_EQ(dxfdamage::ascii(dxflib->layer()), "axis");
        EXPECT_EQ(dxflib->colorIndex(), 2);
        EXPECT_EQ(dxfdamage::ascii(dxflib->linetype()), "DASHDOT");
        EXPECT_EQ(int(dxflib->lineWeight()), 25);
        EXPECT_DOUBLE_EQ(dxflib->linetypeScale(), 2.5);
        EXPECT_EQ(later->colorIndex(), 3);
        EXPECT_EQ(note->colorIndex(), 4);
        EXPECT_DOUBLE_EQ(note->linetypeScale(), 1.0);
        bool columnWidthKept = false;
        bool inText = false;
        for (const OdDbDxfItem& item : note->items())
        {
            if (item.code() == 100)
                inText = item.text() == L"AcDbMText";
            else if (inText && item.code() == 48)
                columnWidthKept = item.real() == 20.0;
        }
        EXPECT_TRUE(columnWidthKept);
    }
    // Saved, the groups stand in the entity's common part.
    std::vector<std::string> lines;
    for (const std::string& line : dxfdamage::splitLines(saved(plain.get(), OdDb::kDHL_1015)))
        lines.push_back(dxfdamage::trimmed(line));
    const auto marker = std::find(lines.begin(), lines.end(), "AcDbLine");
    ASSERT_NE(marker, lines.end());
    const auto common = std::find(std::make_reverse_iterator(marker), lines.rend(), "AcDbEntity");
    ASSERT_NE(common, lines.rend());
    std::string head;
    for (auto line = common.base(); line != marker; ++line)
        head += *line + ' ';
    EXPECT_NE(head.find(" 62 2 "), std::string::npos) << head;
    EXPECT_NE(head.find(" 6 DASHDOT "), std::string::npos) << head;
    EXPECT_NE(head.find(" 370 25 "), std::string::npos) << head;
}

// A file that names no release is taken for one of R12 only while it holds nothing
// R12 lacks: subclass markers, or an entity or object of a later kind, keep the
// drawing in the release drawings are written in. A file that names R12 stays R12.
TEST_F(DxfDamage, AFileWithoutItsReleaseTakesOneThatHoldsWhatItHolds)
{
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    const std::string markedLine = "0\nLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
                                   "10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    const auto entities = [](const std::string& body)
    { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n"; };
    const std::string r12Header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n";
    const struct
    {
        const char* name;
        std::string text;
        int version;
    } cases[] = {
        {"R12 entities alone", entities(line), 16},
        {"R12 tables and entities",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nWalls\n70\n0\n62\n1\n"
         "6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n" + entities(line),
         16},
        {"subclass markers", entities(line + markedLine), 31},
        {"an ellipse without markers",
         entities(line + "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n40\n0.5\n"),
         31},
        {"a root dictionary",
         entities(line) + "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n3\nACAD_GROUP\n350\nD\n"
                          "0\nDICTIONARY\n5\nD\n330\nC\n0\nENDSEC\n",
         31},
        {"R12 named, with markers", r12Header + entities(markedLine), 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OdDbDatabasePtr db = services->readFile(streamOf(c.text + "0\nEOF\n").get());
        EXPECT_EQ(int(db->originalFileVersion()), c.version);
    }
    // A header whose release lost its group code names none: what comes after it is
    // no release either.
    DxfDamageRecordingAudit audit;
    OdDbDatabasePtr recovered = services->recoverFile(
        streamOf("0\nSECTION\n2\nHEADER\n9\n$ACADVER\nAC1009\n1\n9\n$DWGCODEPAGE\n3\nANSI_1252\n"
                 "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n"
                 "2\nWalls\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n" +
                 entities(line) + "0\nEOF\n")
            .get(),
        &audit, OdString());
    ASSERT_FALSE(recovered.isNull());
    EXPECT_EQ(int(recovered->originalFileVersion()), 16);
    EXPECT_FALSE(recovered->tableRecordId(recovered->getLayerTableId(), L"Walls").isNull());
}

// The first dictionary of the objects section is the root, whatever owner it names:
// none, as dxflib writes it (its blocks name no record either), 0, or another object.
// Read plainly or recovered, the root stays the file's, with what it holds (an
// application's own dictionary too), no other dictionary is made the root beside it,
// and recovery says when it cleared an owner.
TEST_F(DxfDamage, TheFirstDictionaryOfTheObjectsIsTheRootWhateverOwnerItNames)
{
    const std::string before =
        "999\ndxflib 2.0.4.8\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
        "9\n$HANDSEED\n5\nFFFF\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nBLOCK_RECORD\n5\n1F\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "2\n*Model_Space\n"
        "0\nBLOCK_RECORD\n5\n1E\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "2\n*Paper_Space\n"
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Model_Space\n70\n0\n"
        "10\n0\n20\n0\n30\n0\n3\n*Model_Space\n"
        "0\nENDBLK\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
        "0\nBLOCK\n5\n1C\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbBlockBegin\n2\n*Paper_Space\n"
        "70\n0\n10\n0\n20\n0\n30\n0\n3\n*Paper_Space\n"
        "0\nENDBLK\n5\n1D\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbBlockEnd\n"
        "0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
        "10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nOBJECTS\n"
        "0\nDICTIONARY\n5\nC\n";
    const std::string after =
        "100\nAcDbDictionary\n280\n0\n281\n1\n"
        "3\nACAD_GROUP\n350\nD\n3\nMY_DATA\n350\nE\n3\nOWN_DATA\n350\nF\n"
        "0\nDICTIONARY\n5\nD\n100\nAcDbDictionary\n280\n0\n281\n1\n"
        "0\nXRECORD\n5\nE\n330\nC\n100\nAcDbXrecord\n280\n1\n1\nkept\n"
        "0\nDICTIONARY\n5\nF\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nENTRY\n350\n10\n"
        "0\nXRECORD\n5\n10\n330\nF\n100\nAcDbXrecord\n280\n1\n1\nalso kept\n"
        "0\nENDSEC\n0\nEOF\n";
    const struct
    {
        const char* name;
        const char* owner;
        bool reported;
    } cases[] = {
        {"no owner group", "", false},
        {"owner 0", "330\n0\n", false},
        {"an object of the file as owner", "330\n1F\n", true},
        {"a handle no object has as owner", "330\n9999\n", true},
    };
    for (const auto& c : cases)
        for (const bool recover : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (recover ? ", recovered" : ", read"));
            const std::string text = before + c.owner + after;
            DxfDamageRecordingAudit audit;
            OdDbDatabasePtr db =
                recover ? services->recoverFile(streamOf(text).get(), &audit, OdString())
                        : services->readFile(streamOf(text).get());
            ASSERT_FALSE(db.isNull());
            EXPECT_EQ(OdUInt64(db->getNamedObjectsDictionaryId().getHandle()), 0xCu);
            EXPECT_EQ(joined(dxfdamage::standardObjectProblems(db.get())), "");
            OdDbDictionaryPtr root =
                OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
            ASSERT_FALSE(root.isNull());
            EXPECT_TRUE(root->ownerId().isNull());
            EXPECT_FALSE(root->getAt(OdString(L"MY_DATA")).isNull());
            EXPECT_FALSE(root->getAt(OdString(L"OWN_DATA")).isNull());
            EXPECT_FALSE(root->getAt(OdString(L"ACAD_LAYOUT")).isNull());
            if (recover)
                EXPECT_EQ(joined(audit.lines).find("root dictionary names owner") !=
                              std::string::npos,
                          c.reported)
                    << joined(audit.lines);
            // Saved, the file has one dictionary without an owner: the root, first, and
            // it still lists the application's dictionary.
            const std::string again = replacedEverywhere(saved(db.get(), 23), "\r\n", "\n");
            const std::string objects = again.substr(again.find("OBJECTS\n"));
            EXPECT_EQ(objects.find("  0\nDICTIONARY\n  5\nC\n330\n0\n"),
                      std::string("OBJECTS\n").size());
            EXPECT_NE(objects.find("  3\nOWN_DATA\n350\nF\n"), std::string::npos);
            size_t ownerless = 0;
            for (size_t at = objects.find("DICTIONARY\n"); at != std::string::npos;
                 at = objects.find("DICTIONARY\n", at + 1))
            {
                const size_t owner = objects.find("330\n", at);
                if (owner != std::string::npos && objects.compare(owner, 6, "330\n0\n") == 0)
                    ++ownerless;
            }
            EXPECT_EQ(ownerless, 1u);
        }
}

// Damage that leaves an object without the part others read its kind by, a table
// without its name, or an object of a kind unknown here without a value: whether read
// plainly or recovered, what is kept is saved in the form its kind has, or left out and
// reported.
TEST_F(DxfDamage, WhatIsKeptIsSavedInTheFormOfItsKind)
{
    const std::string end = "  0\nENDSEC\n  0\nEOF";
    const std::string sound = replacedEverywhere(writtenDrawing(23), "\r\n", "\n");
    const std::string circle = valueAfter(sound, "  0\nCIRCLE\n  5\n");
    ASSERT_FALSE(circle.empty());
    const std::string withStyle =
        replaced(sound, end,
                 "  0\nVISUALSTYLE\n  5\nFFF0\n100\nAcDbVisualStyle\n  2\nMine\n 70\n1\n291\n1\n" +
                     end);
    const struct
    {
        const char* name;
        std::string text;
        bool recover;
        std::string saved;
        const char* reported;
    } cases[] = {
        {"a circle's marker under another group code",
         replaced(sound, "100\nAcDbCircle\n", "  3\nAcDbCircle\n"), false,
         "100\nAcDbCircle\n 10\n3\n 20\n3\n 30\n0\n 40\n2\n", ""},
        {"the same, recovered", replaced(sound, "100\nAcDbCircle\n", "  3\nAcDbCircle\n"), true,
         "100\nAcDbCircle\n 10\n3\n", "subclass marker AcDbCircle under another group code"},
        {"a circle's marker lost", replaced(sound, "100\nAcDbCircle\n", ""), true,
         "100\nAcDbCircle\n 10\n3\n 20\n3\n 30\n0\n 40\n2\n", "lacks its subclass part AcDbCircle"},
        {"a layer's marker lost",
         replaced(sound, "100\nAcDbLayerTableRecord\n  2\nWalls\n", "  2\nWalls\n"), true,
         "100\nAcDbLayerTableRecord\n  2\nWalls\n", "lacks its subclass part AcDbLayerTableRecord"},
        {"a table's name under another group code",
         replaced(sound, "TABLE\n  2\nLAYER\n", "TABLE\n  3\nLAYER\n"), false,
         "TABLE\n  2\nLAYER\n", ""},
        {"a style of a kind unknown here with a value that is none",
         replaced(withStyle, "291\n1\n", "291\nX\n"), true, "", "kind unknown here; left out"},
        {"a style of a kind unknown here whose needed group took another code",
         replaced(withStyle, "291\n1\n", " 62\n1\n"), true, "",
         "lacks group 291 of its part AcDbVisualStyle"},
        {"a table's name taken into extended data",
         replaced(sound, "TABLE\n  2\nVIEW\n", "TABLE\n1001\nVIEW\n"), true, "TABLE\n  2\nVIEW\n",
         "table without its name; left out"},
        {"a circle with a second handle",
         replaced(sound, "CIRCLE\n  5\n" + circle + "\n", "CIRCLE\n  5\n" + circle + "\n  5\n0\n"),
         true, "CIRCLE\n  5\n" + circle + "\n330\n", "a second handle; left out"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DxfDamageRecordingAudit audit;
        OdDbDatabasePtr db = c.recover
                                 ? services->recoverFile(streamOf(c.text).get(), &audit, OdString())
                                 : services->readFile(streamOf(c.text).get());
        ASSERT_FALSE(db.isNull());
        EXPECT_NE(joined(audit.lines).find(c.reported), std::string::npos) << joined(audit.lines);
        const std::string again = replacedEverywhere(saved(db.get(), 23), "\r\n", "\n");
        EXPECT_NE(again.find(c.saved), std::string::npos)
            << again.substr(std::min(again.find("\nCIRCLE\n"), again.size()), 300);
        EXPECT_EQ(again.find("VISUALSTYLE\n  5\nFFF0"), std::string::npos);
        // Every table head names its table.
        const std::string head = "  0\nTABLE\n";
        for (size_t at = again.find(head); at != std::string::npos; at = again.find(head, at + 1))
            EXPECT_EQ(again.compare(at + head.size(), 4, "  2\n"), 0) << again.substr(at, 60);
        OdDbDatabasePtr reread = services->readFile(streamOf(again).get());
        EXPECT_EQ(joined(dxfdamage::standardObjectProblems(reread.get())), "");
        // What recovery had to leave out, a plain read refuses, naming what it lacks.
        if (c.saved.empty() || std::string(c.reported).find("table without") == 0)
            EXPECT_THROW(services->readFile(streamOf(c.text).get()), OdError);
    }
}

// A table's head, records and end among the entities (where damage took the end of the
// tables) are no entities: a plain read refuses them, recovery leaves them out and says
// so, and the saved entities hold none of them.
TEST_F(DxfDamage, ATablesPartsAmongTheEntitiesAreLeftOut)
{
    const std::string sound = replacedEverywhere(writtenDrawing(23), "\r\n", "\n");
    const std::string text =
        replaced(sound, "  0\nSECTION\n  2\nENTITIES\n",
                 "  0\nSECTION\n  2\nENTITIES\n  0\nTABLE\n  2\nAPPID\n 70\n1\n"
                 "  0\nAPPID\n  5\nFFF1\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
                 "  2\nMINE\n 70\n0\n  0\nENDTAB\n");
    ASSERT_NE(text, sound);
    EXPECT_THROW(services->readFile(streamOf(text).get()), OdError);
    DxfDamageRecordingAudit audit;
    OdDbDatabasePtr db = services->recoverFile(streamOf(text).get(), &audit, OdString());
    ASSERT_FALSE(db.isNull());
    for (const std::string kind : {"TABLE ", "APPID ", "ENDTAB "})
        EXPECT_TRUE(std::any_of(audit.lines.begin(), audit.lines.end(),
                                [&kind](const std::string& line)
                                {
                                    return line.rfind(kind, 0) == 0 &&
                                           line.find("a table's part among the entities; "
                                                     "left out") != std::string::npos;
                                }))
            << kind << "\n"
            << joined(audit.lines);
    const std::string again = replacedEverywhere(saved(db.get(), 23), "\r\n", "\n");
    const size_t entities = again.find("ENTITIES\n");
    ASSERT_NE(entities, std::string::npos);
    const std::string entityPart =
        again.substr(entities, again.find("ENDSEC\n", entities) - entities);
    for (const char* kind : {"\nTABLE\n", "\nAPPID\n", "\nENDTAB\n"})
        EXPECT_EQ(entityPart.find(kind), std::string::npos) << kind;
    EXPECT_NE(entityPart.find("\nCIRCLE\n"), std::string::npos);
}
