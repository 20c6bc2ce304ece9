// Text styles for the graphics system (giFromDbTextStyle), the index colour
// palette and the underlay colour adjuster.

#include "../src/FileStamps.h"
#include "CoreTestSupport.h"

#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdColorAdjuster.h>
#include <OdDb/OdDbFileSearchGeneration.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/TqDbRootExtension.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
using coretest::CoreTest;

class GiFonts : public CoreTest
{
protected:
    void TearDown() override
    {
        SetTqDbRootExtension(nullptr);
        CoreTest::TearDown();
    }

    static OdDbTextStyleTableRecordPtr record(const OdString& file)
    {
        OdDbTextStyleTableRecordPtr p = OdDbTextStyleTableRecord::createObject();
        p->setName(OdString(L"Notes"));
        p->setFileName(file);
        return p;
    }

    static void setTypeface(OdDbTextStyleTableRecord* p, const OdString& face, OdInt32 flags)
    {
        OdResBufPtr rb = OdResBuf::newRb(1001, OdString(L"ACAD"));
        rb->setNext(OdResBuf::newRb(1000, face))->setNext(OdResBuf::newRb(1071, flags));
        p->setXData(rb);
    }
};

// Records what it was asked and answers with a fixed font.
class FontHook : public CTqDbRootExtension
{
public:
    OdTtfDescriptor asked;
    int calls = 0;
    bool answer = true;

    bool findTrueTypeFont(const OdTtfDescriptor& descriptor, OdTtfDescriptor& found,
                          OdString& filePath) override
    {
        asked = descriptor;
        ++calls;
        if (!answer)
            return false;
        found = OdTtfDescriptor(OdString(L"Found Sans"), OdString(L"foundsans.ttf"));
        filePath = OdString(L"/fonts/foundsans.ttf");
        return true;
    }
};
} // namespace

TEST_F(GiFonts, ShapeFontStyleCopiesTheRecord)
{
    OdDbTextStyleTableRecordPtr p = record(OdString(L"romans.shx"));
    p->setBigFontFileName(OdString(L"bigfont.shx"));
    p->setTextSize(2.5);
    p->setXScale(0.8);
    p->setFieldReal(OdDbFieldDef{OdDbTextStyleTableRecord::kMarker, 50, 0.0}, 15.0);
    p->setIsBackwards(true);
    p->setIsVertical(true);
    FontHook hook;
    SetTqDbRootExtension(&hook);

    OdGiTextStyle style;
    giFromDbTextStyle(p, style);
    EXPECT_EQ(style.styleName(), OdString(L"Notes"));
    EXPECT_EQ(style.getFileName(), OdString(L"romans.shx"));
    EXPECT_EQ(style.getBigFontFileName(), OdString(L"bigfont.shx"));
    EXPECT_DOUBLE_EQ(style.textSize(), 2.5);
    EXPECT_DOUBLE_EQ(style.xScale(), 0.8);
    EXPECT_NEAR(style.obliquingAngle(), 15.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_TRUE(style.isBackward());
    EXPECT_FALSE(style.isUpsideDown());
    EXPECT_TRUE(style.isVertical());
    EXPECT_FALSE(style.isShape());
    EXPECT_TRUE(style.isShxFont());
    EXPECT_EQ(hook.calls, 0); // shape fonts never ask for TrueType
}

namespace
{
// Finds every name in "/fonts" and records what it was asked.
class FontServicesBase : public OdDbHostAppServices
{
public:
    std::vector<std::pair<OdString, FindFileHint>> asked;
    OdString findFile(const OdString& fileName, OdRxObject*, FindFileHint hint) override
    {
        asked.emplace_back(fileName, hint);
        return fileName == OdString(L"missing.shx") ? OdString() : OdString(L"/fonts/") + fileName;
    }
};
} // namespace

// In a database made by host services, shape fonts go through their findFile (the
// program's override); a font not found leaves its path empty.
TEST_F(GiFonts, ShapeFontsAreFoundThroughTheHostServices)
{
    OdStaticRxObject<FontServicesBase> services;
    OdDbDatabasePtr pDb = services.createDatabase();
    ASSERT_EQ(pDb->appServices(), static_cast<OdDbBaseHostAppServices*>(&services));
    OdDbTextStyleTableRecordPtr p = record(OdString(L"romans.shx"));
    p->setBigFontFileName(OdString(L"big.shx"));
    OdSmartPtr<OdDbSymbolTable> pTable = pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    pTable->add(p);

    OdGiTextStyle style;
    giFromDbTextStyle(p, style);
    EXPECT_EQ(style.fontFilePath(), OdString(L"/fonts/romans.shx"));
    EXPECT_EQ(style.bigFontFilePath(), OdString(L"/fonts/big.shx"));
    ASSERT_EQ(services.asked.size(), 2u);
    EXPECT_EQ(services.asked[0].second, OdDbBaseHostAppServices::kFontFile);

    services.asked.clear();
    p->setFileName(OdString(L"missing.shx"));
    p->setBigFontFileName(OdString());
    p->setIsShapeFile(true);
    giFromDbTextStyle(p, style);
    EXPECT_TRUE(style.fontFilePath().isEmpty());
    EXPECT_TRUE(style.isShape());
    ASSERT_EQ(services.asked.size(), 1u); // no big font asked for
    EXPECT_EQ(services.asked[0].second, OdDbBaseHostAppServices::kCompiledShapeFile);

    // Outside a database nothing is looked up.
    services.asked.clear();
    giFromDbTextStyle(record(OdString(L"romans.shx")), style);
    EXPECT_TRUE(style.fontFilePath().isEmpty());
    EXPECT_TRUE(services.asked.empty());
}

namespace
{
// Answers names of the files in its folder and counts what it was asked.
class CountingFontServices : public OdDbHostAppServices
{
public:
    QTemporaryDir folder;
    std::vector<OdString> asked;
    OdString findFile(const OdString& fileName, OdRxObject*, FindFileHint) override
    {
        asked.push_back(fileName);
        const QString path =
            QDir(folder.path()).filePath(QString::fromWCharArray(fileName.c_str()));
        return QFileInfo::exists(path) ? OdString(path.toStdWString().c_str()) : OdString();
    }
    void add(const char* name)
    {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};
} // namespace

// Drawing many texts of one style searches its fonts once; changed font names, a
// changed search or a font file that went make the style search again.
TEST_F(GiFonts, StyleSearchesItsFontsOnceUntilNamesOrSearchChange)
{
    OdStaticRxObject<CountingFontServices> services;
    services.add("romans.shx");
    services.add("big.shx");
    services.add("simplex.shx");
    OdDbDatabasePtr pDb = services.createDatabase();
    OdDbTextStyleTableRecordPtr p = record(OdString(L"romans.shx"));
    p->setBigFontFileName(OdString(L"big.shx"));
    OdSmartPtr<OdDbSymbolTable> pTable = pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    pTable->add(p);

    const auto draw = [&](int times)
    {
        services.asked.clear();
        OdGiTextStyle style;
        for (int i = 0; i < times; ++i)
            giFromDbTextStyle(p, style);
        return style;
    };
    OdGiTextStyle style = draw(50);
    EXPECT_EQ(services.asked.size(), 2u);
    EXPECT_TRUE(style.fontFilePath().find(L"romans.shx") > 0);
    EXPECT_TRUE(style.bigFontFilePath().find(L"big.shx") > 0);
    EXPECT_TRUE(draw(5).fontFilePath() == style.fontFilePath());
    EXPECT_TRUE(services.asked.empty());

    odDbFileSearchChanged();
    draw(5);
    EXPECT_EQ(services.asked.size(), 2u);

    p->setFileName(OdString(L"simplex.shx"));
    style = draw(5);
    EXPECT_EQ(services.asked.size(), 2u);
    EXPECT_TRUE(style.fontFilePath().find(L"simplex.shx") > 0);
    p->setBigFontFileName(OdString());
    style = draw(5);
    EXPECT_EQ(services.asked.size(), 1u);
    EXPECT_TRUE(style.bigFontFilePath().isEmpty());
    p->setIsShapeFile(true);
    draw(5);
    EXPECT_EQ(services.asked.size(), 1u);

    // A kept font whose file went is searched for again once the disk is asked again
    // (within a second of the last look a regeneration trusts it); a miss is kept as one.
    ASSERT_TRUE(
        QFile::remove(QDir(services.folder.path()).filePath(QStringLiteral("simplex.shx"))));
    oddb::internal::expireFileStamps();
    style = draw(5);
    EXPECT_EQ(services.asked.size(), 1u);
    EXPECT_TRUE(style.fontFilePath().isEmpty());
    draw(5);
    EXPECT_TRUE(services.asked.empty());
}

// The styles of a drawing that name the same fonts, found or missing, search for them
// once between them, until the search changes.
TEST_F(GiFonts, StylesNamingTheSameFontsSearchOnceBetweenThem)
{
    OdStaticRxObject<CountingFontServices> services;
    services.add("romans.shx");
    OdDbDatabasePtr pDb = services.createDatabase();
    OdSmartPtr<OdDbSymbolTable> pTable = pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    std::vector<OdDbTextStyleTableRecordPtr> found;
    std::vector<OdDbTextStyleTableRecordPtr> missing;
    for (int i = 0; i < 20; ++i)
    {
        found.push_back(record(OdString(L"romans.shx")));
        found.back()->setName(OdString((L"Found" + std::to_wstring(i)).c_str()));
        pTable->add(found.back());
        missing.push_back(record(OdString(L"nowhere.shx")));
        missing.back()->setName(OdString((L"Missing" + std::to_wstring(i)).c_str()));
        pTable->add(missing.back());
    }
    const auto drawAll = [&]
    {
        services.asked.clear();
        OdGiTextStyle style;
        for (size_t i = 0; i < found.size(); ++i)
        {
            giFromDbTextStyle(found[i], style);
            EXPECT_TRUE(style.fontFilePath().find(L"romans.shx") > 0);
            giFromDbTextStyle(missing[i], style);
            EXPECT_TRUE(style.fontFilePath().isEmpty());
        }
    };
    odDbFileSearchChanged();
    drawAll();
    const size_t once = services.asked.size();
    EXPECT_GE(once, 2u);
    EXPECT_LE(once, 4u);

    // Another search: each name is asked for once more, and a font put in place is found.
    services.add("nowhere.shx");
    odDbFileSearchChanged();
    services.asked.clear();
    OdGiTextStyle style;
    for (const OdDbTextStyleTableRecordPtr& p : missing)
    {
        giFromDbTextStyle(p, style);
        EXPECT_TRUE(style.fontFilePath().find(L"nowhere.shx") > 0);
    }
    EXPECT_EQ(services.asked.size(), 1u);
}

namespace
{
// Names a font map file in its folder.
class MappingFontServices : public CountingFontServices
{
public:
    OdString mapFile;
    OdString getFontMapFileName() const override { return mapFile; }
    void writeMap(const char* lines)
    {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("fonts.fmp"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
        file.close();
        mapFile = OdString(path.toStdWString().c_str());
        oddb::internal::expireFileStamps();
        odDbFileSearchChanged();
    }
};
} // namespace

// A font the map names is drawn with its substitute, found or missing itself, in any
// letter case and with or without ".shx"; a substitute that is not there, a font the
// map does not name and a line that is no mapping leave the search as it was.
TEST_F(GiFonts, FontMapSubstitutesComeFirst)
{
    OdStaticRxObject<MappingFontServices> services;
    services.add("romans.shx");
    services.add("txt.shx");
    OdDbDatabasePtr pDb = services.createDatabase();
    OdSmartPtr<OdDbSymbolTable> pTable = pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    services.writeMap("zzmiss0.shx;romans.shx\r\nROMANS;txt.shx\nnot a mapping\n;x.shx\n"
                      "gone.shx;nowhere.shx\n");
    struct Row
    {
        const wchar_t* font;
        const wchar_t* drawnWith; // empty: no font file
    };
    const Row rows[] = {
        {L"zzmiss0.shx", L"romans.shx"}, {L"ZZMISS0", L"romans.shx"},
        {L"romans.shx", L"txt.shx"},     {L"txt.shx", L"txt.shx"},
        {L"gone.shx", L""},               {L"other.shx", L""},
    };
    int n = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(QString::fromWCharArray(row.font).toStdString());
        OdDbTextStyleTableRecordPtr p = record(OdString(row.font));
        p->setName(OdString((L"Mapped" + std::to_wstring(n++)).c_str()));
        pTable->add(p);
        OdGiTextStyle style;
        giFromDbTextStyle(p, style);
        const QString drawn = QFileInfo(QString::fromWCharArray(style.fontFilePath().c_str(),
                                                                style.fontFilePath().getLength()))
                                  .fileName();
        EXPECT_EQ(drawn, QString::fromWCharArray(row.drawnWith));
    }

    // Another map (FONTMAP changed, which tells the search): the styles follow it.
    services.writeMap("txt.shx;romans.shx\n");
    OdDbTextStyleTableRecordPtr p = record(OdString(L"txt.shx"));
    p->setName(OdString(L"Remapped"));
    pTable->add(p);
    OdGiTextStyle style;
    giFromDbTextStyle(p, style);
    EXPECT_TRUE(style.fontFilePath().find(L"romans.shx") > 0);
}

TEST_F(GiFonts, TrueTypeStyleIsLookedUpThroughTheRootHook)
{
    OdDbTextStyleTableRecordPtr p = record(OdString(L"arial.ttf"));
    setTypeface(p, OdString(L"Arial"), OdInt32(OdTtfDescriptor::kBold | 34));
    FontHook hook;
    SetTqDbRootExtension(&hook);

    OdGiTextStyle style;
    giFromDbTextStyle(p, style);
    ASSERT_EQ(hook.calls, 1);
    EXPECT_EQ(hook.asked.typeface(), OdString(L"Arial"));
    EXPECT_EQ(hook.asked.fileName(), OdString(L"arial.ttf"));
    EXPECT_TRUE(hook.asked.isBold());
    EXPECT_EQ(style.fontFilePath(), OdString(L"/fonts/foundsans.ttf"));
    OdString face;
    bool bold = false;
    bool italic = true;
    int charset = -1;
    int pitch = 0;
    style.font(face, bold, italic, charset, pitch);
    EXPECT_EQ(face, OdString(L"Arial")); // the style's own typeface stays
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(pitch, 34);
    EXPECT_TRUE(style.isTtfFont());
}

// A TrueType file without typeface data still counts as TrueType; the face comes
// from the hook, else from the file name. Nothing found leaves the path empty.
TEST_F(GiFonts, TrueTypeFileWithoutTypeface)
{
    FontHook hook;
    SetTqDbRootExtension(&hook);
    OdGiTextStyle style;
    giFromDbTextStyle(record(OdString(L"Some.TTF")), style);
    EXPECT_EQ(hook.calls, 1);
    OdString face;
    bool b = false, i = false;
    int c = 0, pf = 0;
    style.font(face, b, i, c, pf);
    EXPECT_EQ(face, OdString(L"Found Sans"));

    hook.answer = false;
    giFromDbTextStyle(record(OdString(L"other.ttc")), style);
    EXPECT_TRUE(style.fontFilePath().isEmpty());
    style.font(face, b, i, c, pf);
    EXPECT_EQ(face, OdString(L"other.ttc"));

    SetTqDbRootExtension(nullptr);
    giFromDbTextStyle(record(OdString(L"third.otf")), style);
    EXPECT_TRUE(style.isTtfFont());
    EXPECT_TRUE(style.fontFilePath().isEmpty());
}

// A TrueType font that is not installed is the host's to substitute: a shape font it
// names is drawn as the style's shape font; no substitute leaves the TrueType face.
TEST_F(GiFonts, MissingTrueTypeFontDrawsTheHostsSubstitute)
{
    FontHook hook;
    hook.answer = false;
    SetTqDbRootExtension(&hook);
    OdStaticRxObject<CountingFontServices> services;
    services.add("simplex.shx");
    OdDbDatabasePtr pDb = services.createDatabase();
    OdSmartPtr<OdDbSymbolTable> pTable = pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr p = record(OdString(L"zzmissing.ttf"));
    pTable->add(p);

    OdGiTextStyle style;
    giFromDbTextStyle(p, style);
    EXPECT_TRUE(style.isShxFont());
    EXPECT_TRUE(style.fontFilePath().find(L"simplex.shx") > 0);

    QFile::remove(QDir(services.folder.path()).filePath(QStringLiteral("simplex.shx")));
    giFromDbTextStyle(p, style);
    EXPECT_TRUE(style.isTtfFont());
    EXPECT_TRUE(style.fontFilePath().isEmpty());
    SetTqDbRootExtension(nullptr);
}

TEST_F(GiFonts, NullRecordLeavesTheStyleAlone)
{
    OdGiTextStyle style;
    style.setTextSize(7);
    giFromDbTextStyle(nullptr, style);
    EXPECT_DOUBLE_EQ(style.textSize(), 7);
}

TEST(GiPalette, BackgroundChoosesForegroundAndKeepsTheStandardColours)
{
    const ODCOLORREF* dark = odcmAcadPalette(ODRGB(0, 0, 0));
    const ODCOLORREF* light = odcmAcadPalette(ODRGB(255, 255, 255));
    EXPECT_EQ(dark[7], ODRGB(255, 255, 255));
    EXPECT_EQ(light[7], ODRGB(0, 0, 0));
    EXPECT_EQ(odcmAcadPalette(ODRGB(127, 127, 127)), dark);
    EXPECT_EQ(odcmAcadPalette(ODRGB(0, 0, 128)), light); // one channel of 128 is light
    EXPECT_EQ(odcmAcadPalette(ODRGB(1, 2, 3)), dark);    // the same array each time

    struct Entry
    {
        int index;
        ODCOLORREF colour;
    };
    const Entry entries[] = {
        {1, ODRGB(255, 0, 0)},     {2, ODRGB(255, 255, 0)},     {5, ODRGB(0, 0, 255)},
        {8, ODRGB(128, 128, 128)}, {10, ODRGB(255, 0, 0)},      {11, ODRGB(255, 127, 127)},
        {12, ODRGB(165, 0, 0)},    {13, ODRGB(165, 82, 82)},    {18, ODRGB(38, 0, 0)},
        {20, ODRGB(255, 63, 0)},   {21, ODRGB(255, 159, 127)},  {22, ODRGB(165, 41, 0)},
        {30, ODRGB(255, 127, 0)},  {50, ODRGB(255, 255, 0)},    {90, ODRGB(0, 255, 0)},
        {130, ODRGB(0, 255, 255)}, {170, ODRGB(0, 0, 255)},     {210, ODRGB(255, 0, 255)},
        {250, ODRGB(51, 51, 51)},  {255, ODRGB(255, 255, 255)},
    };
    for (const Entry& e : entries)
    {
        EXPECT_EQ(dark[e.index], e.colour) << e.index;
        EXPECT_EQ(light[e.index], e.colour) << e.index;
    }
}

TEST(GiColorAdjuster, NeedsToComputeOnlyAwayFromNeutral)
{
    struct Case
    {
        bool mono;
        double contrast;
        double fade;
        bool need;
    };
    const Case cases[] = {
        {false, 50, 0, false}, {true, 50, 0, true}, {false, 60, 0, true}, {false, 50, 10, true}};
    for (const Case& c : cases)
        EXPECT_EQ(OdColorAdjuster(c.mono, c.contrast, c.fade, 0).isNeedToCompute(), c.need);
}

TEST(GiColorAdjuster, ShadesPixelsInPlace)
{
    struct Case
    {
        const char* name;
        bool mono;
        double contrast;
        double fade;
        ODCOLORREF background;
        OdUInt8 in[3];
        OdUInt8 out[3];
    };
    const Case cases[] = {
        {"neutral", false, 50, 0, 0, {12, 200, 99}, {12, 200, 99}},
        {"monochrome grey", true, 50, 0, 0, {255, 0, 0}, {76, 76, 76}},
        {"double contrast clamps", false, 100, 0, 0, {200, 100, 128}, {255, 72, 128}},
        {"no contrast is mid grey", false, 0, 0, 0, {0, 255, 10}, {128, 128, 128}},
        {"full fade is the background", false, 50, 100, ODRGB(1, 2, 3), {200, 100, 0}, {1, 2, 3}},
        {"half fade to white", false, 50, 50, ODRGB(255, 255, 255), {0, 255, 100}, {127, 255, 177}},
    };
    for (const Case& c : cases)
    {
        OdUInt8 r = c.in[0], g = c.in[1], b = c.in[2];
        OdColorAdjuster(c.mono, c.contrast, c.fade, c.background).computeShadedColorRGB(r, g, b);
        EXPECT_EQ(r, c.out[0]) << c.name;
        EXPECT_EQ(g, c.out[1]) << c.name;
        EXPECT_EQ(b, c.out[2]) << c.name;
    }
}
