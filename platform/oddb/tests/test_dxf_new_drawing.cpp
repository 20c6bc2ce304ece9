// What a new drawing holds for other DXF readers: the plot-style name dictionary with
// its default "Normal" entry, the standard dictionaries, and a CLASSES section that
// names the object kinds beyond the format's fixed set, in every release written.

#include "DxfTestData.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryWithDefault.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbPlaceHolder.h>
#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dxftest;

namespace
{

class NewDrawing : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { odUninitialize(); }

    static OdDbDatabasePtr fresh()
    {
        OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
        db->initialize();
        return db;
    }
    static OdDbDatabasePtr load(const std::string& text)
    {
        OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
        oddbReadDxf(db.get(), streamOf(text).get(), nullptr);
        return db;
    }
    static std::string save(OdDbDatabase* db, int version)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(version), false, 16);
        return streamBytes(out.get());
    }
};

// The text of the named section, empty when the file has none.
std::string section(const std::string& file, const std::string& name)
{
    const std::string start = "  2\r\n" + name + "\r\n";
    const size_t begin = file.find(start);
    if (begin == std::string::npos)
        return {};
    return file.substr(begin, file.find("ENDSEC", begin) - begin);
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// "Normal" is in the plot-style name dictionary, is a placeholder, and is the
// dictionary's default.
void expectNormalPlotStyle(OdDbDatabase* db)
{
    OdDbDictionaryWithDefaultPtr styles =
        OdDbDictionaryWithDefault::cast(db->getPlotStyleNameDictionaryId(false).openObject().get());
    ASSERT_FALSE(styles.isNull());
    const OdDbObjectId normal = styles->getAt(OdString(L"Normal"));
    EXPECT_FALSE(OdDbPlaceHolder::cast(normal.openObject().get()).isNull());
    EXPECT_EQ(styles->defaultId(), normal);
}

} // namespace

TEST_F(NewDrawing, HoldsTheStandardDictionariesAndTheNormalPlotStyle)
{
    OdDbDatabasePtr db = fresh();
    expectNormalPlotStyle(db.get());
    OdDbDictionaryPtr named =
        OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
    for (const OdChar* key : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_PLOTSETTINGS",
                              L"ACAD_PLOTSTYLENAME", L"ACAD_TABLESTYLE"})
        EXPECT_FALSE(OdDbDictionary::cast(named->getAt(OdString(key)).openObject().get()).isNull())
            << OdAnsiString(OdString(key)).c_str();
}

TEST_F(NewDrawing, EveryReleaseNamesItsNewerObjectKindsAndReadsBack)
{
    OdDbDatabasePtr db = fresh();
    const struct
    {
        int version;
        bool classes;
        bool counts;
    } releases[] = {{16, false, false}, {19, true, false}, {21, true, false},
                    {23, true, false},  {25, true, true},  {27, true, true},
                    {29, true, true},   {31, true, true},  {33, true, true}};
    for (const auto& release : releases)
    {
        SCOPED_TRACE(release.version);
        const std::string file = save(db.get(), release.version);
        const std::string classes = section(file, "CLASSES");
        EXPECT_EQ(!classes.empty(), release.classes);
        if (release.classes)
        {
            for (const char* kind :
                 {"ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "LAYOUT", "TABLESTYLE"})
                EXPECT_NE(classes.find(std::string("  1\r\n") + kind + "\r\n"), std::string::npos)
                    << kind;
            // Two layouts, one placeholder: the counts the 2004 release added.
            EXPECT_EQ(classes.find(
                          "AcDbLayout\r\n  3\r\nObjectDBX Classes\r\n 90\r\n0\r\n 91\r\n2\r\n") !=
                          std::string::npos,
                      release.counts);
            expectNormalPlotStyle(load(file).get());
        }
        // The oldest release has neither classes nor objects.
        EXPECT_EQ(section(file, "OBJECTS").empty(), !release.classes);
    }
}

// A file that has a CLASSES section keeps it as it was; only kinds the drawing holds
// and the section lacks are added after it, once.
TEST_F(NewDrawing, ClassesReadAreKeptAndOnlyWhatIsMissingIsAdded)
{
    const std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                             "  0\nSECTION\n  2\nCLASSES\n"
                             "  0\nCLASS\n  1\nLAYOUT\n  2\nAcDbLayout\n  3\nMy Loader\n"
                             " 90\n0\n280\n0\n281\n0\n"
                             "  0\nENDSEC\n  0\nEOF\n";
    OdDbDatabasePtr db = load(text);
    const std::string first = save(db.get(), 23);
    const std::string classes = section(first, "CLASSES");
    EXPECT_NE(classes.find("My Loader"), std::string::npos);
    EXPECT_EQ(occurrences(classes, "  1\r\nLAYOUT\r\n"), 1u);
    EXPECT_NE(classes.find("  1\r\nACDBPLACEHOLDER\r\n"), std::string::npos);
    EXPECT_EQ(save(load(first).get(), 23), first);
}

// A drawing whose plot-style name dictionary lacks "Normal" (as this library once
// wrote them) gets the entry when read, so other readers can take it.
TEST_F(NewDrawing, PlotStyleDictionaryWithoutNormalIsMended)
{
    const std::string text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nOBJECTS\n"
        "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nACAD_PLOTSTYLENAME\n350\nD\n"
        "  0\nDICTIONARY\n  5\nD\n330\nC\n100\nAcDbDictionary\n"
        "  0\nENDSEC\n  0\nEOF\n";
    OdDbDatabasePtr db = load(text);
    OdDbDictionaryPtr styles =
        OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject().get());
    ASSERT_FALSE(styles.isNull());
    EXPECT_EQ(styles->getDbHandle(), OdDbHandle(OdUInt64(0xD)));
    EXPECT_FALSE(
        OdDbPlaceHolder::cast(styles->getAt(OdString(L"Normal")).openObject().get()).isNull());
}
