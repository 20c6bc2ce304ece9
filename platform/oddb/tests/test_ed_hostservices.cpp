#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppProgressMeter.h>
#include <OdDb/OdDbHostAppServices.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <StandIn/CallLog.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Services = OdRxObjectImpl<OdDbHostAppServices>;

OdSmartPtr<OdDbHostAppServices> makeServices()
{
    return Services::createObject();
}

template <class T> T changed(T value)
{
    return T(value + 1);
}
bool changed(bool value)
{
    return !value;
}
OdString changed(const OdString& value)
{
    return value + OdString(L"x");
}
OdDb::LineWeight changed(OdDb::LineWeight value)
{
    return value == OdDb::kLnWt050 ? OdDb::kLnWt030 : OdDb::kLnWt050;
}
OdDb::ProxyImage changed(OdDb::ProxyImage value)
{
    return value == OdDb::kProxyBoundingBox ? OdDb::kProxyNotShow : OdDb::kProxyBoundingBox;
}

// Every registry value as text, in slot order.
std::vector<std::string> edHostservicesSnapshot(const OdDbHostAppServices& s)
{
    std::vector<std::string> values;
#define ODDB_REGVAR(id, name, type, startValue)                                                    \
    values.push_back(#name "=" + std::to_string(s.get##name() == static_cast<type>(startValue)));
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR
    return values;
}

TEST(RegistryVariables, StartValues)
{
    auto s = makeServices();
    EXPECT_TRUE(s->getATTREQ());
    EXPECT_FALSE(s->getATTDIA());
    EXPECT_EQ(s->getCOORDS(), 1);
    EXPECT_EQ(s->getOSMODE(), 37);
    EXPECT_EQ(s->getPICKBOX(), 3);
    EXPECT_DOUBLE_EQ(s->getLWDISPSCALE(), 0.55);
    EXPECT_EQ(s->getLWDEFAULT(), OdDb::kLnWt025);
    EXPECT_EQ(s->getFONTALT(), OdString(L"simplex.shx"));
    EXPECT_EQ(s->getPROXYSHOW(), OdDb::kProxyShow);
    EXPECT_EQ(s->getPREVIEW_WIDTH(), 180u);
    EXPECT_EQ(s->getPREVIEW_HEIGHT(), 85u);
    EXPECT_EQ(s->getMAXHATCHDENSITY(), 1000000u);
    EXPECT_TRUE(s->getLOCALROOTPREFIX().isEmpty());
    EXPECT_DOUBLE_EQ(s->getR12SaveDeviation(), 0.0);
    EXPECT_EQ(s->getR12SaveAccuracy(), 8);
    EXPECT_EQ(s->getAcisProxyMode(), 1);
    EXPECT_EQ(s->getGRIPCOLOR(), 160);
    EXPECT_EQ(s->getXFADECTL(), 50);
    EXPECT_TRUE(s->getRecomputeDimBlocksRequired());
    EXPECT_EQ(s->getMtMode(), 0);
    const std::vector<std::string> values = edHostservicesSnapshot(*s);
    ASSERT_EQ(values.size(), 54u);
    EXPECT_EQ(values.front(), "ATTREQ=1");
    EXPECT_EQ(values.back(), "MtMode=1");
}

TEST(RegistryVariables, EachSetterWritesOnlyItsOwnField){
#define ODDB_REGVAR(id, name, type, startValue)                                                    \
    {                                                                                              \
        auto s = makeServices();                                                                   \
        std::vector<std::string> expected = edHostservicesSnapshot(*s);                                          \
        const type newValue = changed(s->get##name());                                             \
        s->set##name(newValue);                                                                    \
        EXPECT_TRUE(s->get##name() == newValue) << #name;                                          \
        for (std::string & value : expected)                                                       \
        {                                                                                          \
            if (value == #name "=1")                                                               \
                value = #name "=0";                                                                \
        }                                                                                          \
        EXPECT_EQ(edHostservicesSnapshot(*s), expected) << #name;                                                \
    }
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR
}

TEST(RegistryVariables, AlternateFontFollowsFONTALT)
{
    auto s = makeServices();
    EXPECT_EQ(s->getAlternateFontName(), OdString(L"simplex.shx"));
    s->setFONTALT(OdString(L"txt.shx"));
    EXPECT_EQ(s->getAlternateFontName(), OdString(L"txt.shx"));
    EXPECT_EQ(s->getSubstituteFont(OdString(L"nofont.shx"), kFontTypeShx), OdString(L"txt.shx"));
}

TEST(HostServices, IdentityAndQuietDefaults)
{
    auto s = makeServices();
    EXPECT_EQ(s->program(), OdString(L"VIREOQT platform stand-in"));
    EXPECT_EQ(s->product(), OdString(L"VIREOQT platform stand-in"));
    EXPECT_EQ(s->companyName(), OdString(L"VIREOQT platform stand-in"));
    EXPECT_EQ(s->versionString(), OdString(L"1.0"));
    EXPECT_EQ(s->releaseMajorMinorString(), OdString(L"1.0"));
    EXPECT_EQ(s->releaseMajorVersion(), 1);
    EXPECT_EQ(s->releaseMinorVersion(), 0);
    EXPECT_FALSE(s->doFullCRCCheck());
    OdString password;
    EXPECT_FALSE(s->getPassword(OdString(L"a.dxf"), false, password));
    OdDbHostAppProgressMeter* meter = s->newProgressMeter();
    ASSERT_NE(meter, nullptr);
    meter->setLimit(10);
    meter->start();
    meter->meterProgress();
    meter->stop();
    s->releaseProgressMeter(meter);
}

TEST(HostServices, PatternManagerNeedsTheLibraryStarted)
{
    auto s = makeServices();
    try
    {
        s->patternManager();
        FAIL() << "no error before odInitialize";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotInitializedYet);
    }
    odInitialize(nullptr);
    OdHatchPatternManagerPtr manager = s->patternManager();
    ASSERT_FALSE(manager.isNull());
    EXPECT_EQ(s->patternManager().get(), manager.get()) << "made once";
}

TEST(HostServices, ReadFileOfMissingPathRaisesCantOpenFile)
{
    odInitialize(nullptr);
    auto s = makeServices();
    try
    {
        s->readFile(OdString(L"/nonexistent/f2ed/missing.dxf"));
        FAIL() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eCantOpenFile);
    }
}

// findFile over a scratch tree: drawing folder "dwg", current folder "cwd".
class FindFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("dwg");
        QDir(root.path()).mkpath("cwd");
        QDir(root.path()).mkpath("given");
        for (const char* file :
             {"dwg/Romans.SHX", "dwg/both.shx", "cwd/both.shx", "cwd/txt.shx", "cwd/hatch.pat",
              "cwd/Exact.fmp", "cwd/exact.fmp", "given/arial.ttf", "dwg/drawing.dxf"})
        {
            QFile f(root.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        previousCwd = QDir::currentPath();
        QDir::setCurrent(root.filePath("cwd"));
        odInitialize(nullptr);
        services = makeServices();
        db = services->createDatabase(false);
        db->setFilename(OdString(root.filePath("dwg/drawing.dxf").toStdWString().c_str()));
    }
    void TearDown() override { QDir::setCurrent(previousCwd); }

    std::string find(const wchar_t* name, OdRxObject* pDb, int hint)
    {
        const OdString found = services->OdDbBaseHostAppServices::findFile(
            OdString(name), pDb, OdDbBaseHostAppServices::FindFileHint(hint));
        if (found.isEmpty())
            return "-";
        return QDir(root.path())
            .relativeFilePath(QString::fromWCharArray(found.c_str()))
            .toStdString();
    }

    QTemporaryDir root;
    QString previousCwd;
    OdSmartPtr<OdDbHostAppServices> services;
    OdDbDatabasePtr db;
};

TEST_F(FindFile, SearchOrderExtensionsAndCase)
{
    struct Case
    {
        const wchar_t* name;
        bool withDrawing;
        int hint;
        const char* expected;
    };
    const Case cases[] = {
        {L"romans", true, 1, "dwg/Romans.SHX"}, // hint extension, case ignored
        {L"ROMANS.shx", true, 2, "dwg/Romans.SHX"},
        {L"romans", false, 1, "-"},         // no drawing: not in the current folder
        {L"romans", true, 3, "-"},          // TrueType hint adds ".ttf"
        {L"both", true, 1, "dwg/both.shx"}, // drawing folder before current folder
        {L"both", false, 1, "cwd/both.shx"},
        {L"txt", false, 1, "cwd/txt.shx"},
        {L"hatch", false, 6, "cwd/hatch.pat"},
        {L"HATCH.PAT", false, 0, "cwd/hatch.pat"},
        {L"hatch", false, 0, "-"},                 // no hint, no extension
        {L"Exact.fmp", false, 0, "cwd/Exact.fmp"}, // exact name before a case match
        {L"exact", false, 8, "cwd/exact.fmp"},
        {L"EXACT", false, 8, "cwd/Exact.fmp"}, // first case match in folder order
        {L"", true, 1, "-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(find(c.name, c.withDrawing ? db.get() : nullptr, c.hint), c.expected)
            << QString::fromWCharArray(c.name).toStdString();
    }
}

TEST_F(FindFile, NameAsGivenWithFolder)
{
    const std::wstring given = root.filePath("given/ARIAL.TTF").toStdWString();
    EXPECT_EQ(find(given.c_str(), nullptr, 3), "given/arial.ttf");
    const std::wstring elsewhere = root.filePath("given/txt.shx").toStdWString();
    EXPECT_EQ(find(elsewhere.c_str(), nullptr, 1), "cwd/txt.shx")
        << "the file name is also looked for in the other folders";
}

class CountingServices : public OdDbHostAppServices
{
public:
    int calls = 0;
    OdString findFile(const OdString& name, OdRxObject* pDb, FindFileHint hint) override
    {
        ++calls;
        return OdDbHostAppServices::findFile(name, pDb, hint);
    }
};

TEST_F(FindFile, BaseNeverCallsTheOverrideAndFontsGoThroughIt)
{
    OdSmartPtr<CountingServices> s = OdRxObjectImpl<CountingServices>::createObject();
    EXPECT_TRUE(
        s->findFile(OdString(L"nothing"), nullptr, OdDbBaseHostAppServices::kFontFile).isEmpty());
    EXPECT_EQ(s->calls, 1);
    const OdString txt = s->getPreferableFont(OdString(L"txt"), kFontTypeShx);
    EXPECT_EQ(QString::fromWCharArray(txt.c_str()), root.filePath("cwd/txt.shx"));
    EXPECT_EQ(s->calls, 2);
    EXPECT_TRUE(s->getPreferableFont(OdString(L"missing"), kFontTypeTrueType).isEmpty());
}
} // namespace

namespace
{
TEST(AuditInfo, CountsAndLastMessage)
{
    odInitialize(nullptr);
    OdDbAuditInfo info;
    EXPECT_FALSE(info.fixErrors());
    info.setFixErrors(true);
    EXPECT_TRUE(info.fixErrors());
    info.errorsFound(2);
    info.errorsFound(1);
    info.errorsFixed(1);
    EXPECT_EQ(info.numErrors(), 3);
    EXPECT_EQ(info.numFixes(), 1);

    OdDbDatabasePtr db = OdDbDatabase::createObject();
    info.printError(db.get(), OdString(L"bad"), OdString(L"check"), OdString(L"fixed"));
    const OdAuditInfo::MsgInfo& last = info.getLastInfo();
    EXPECT_EQ(last.strName, OdString(L"OdDbDatabase"));
    EXPECT_EQ(last.strValue, OdString(L"bad"));
    EXPECT_EQ(last.strValidation, OdString(L"check"));
    EXPECT_EQ(last.strDefaultValue, OdString(L"fixed"));
    EXPECT_TRUE(last.bIsError);
    info.printInfo(OdString(L"note"));
    EXPECT_FALSE(info.getLastInfo().bIsError);
    EXPECT_EQ(info.getLastInfo().strName, OdString(L"note"));
    info.printError(static_cast<const OdRxObject*>(nullptr), OdString(L"v"));
    EXPECT_TRUE(info.getLastInfo().strName.isEmpty());
    EXPECT_EQ(standin::CallLog::take("oddb"),
              (std::vector<std::string>{"audit: error OdDbDatabase | bad | check | fixed",
                                        "audit: info note", "audit: error  | v |  | "}));
}
} // namespace
