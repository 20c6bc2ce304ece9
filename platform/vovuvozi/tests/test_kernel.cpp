// Registrations, resources, utilities, file data, timers and the language manager.

#include <Tq/CTqCIP.h>
#include <Tq/CTqCryptLib.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqFileLockManager.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqJWAPIManager.h>
#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqUtils.h>
#include <Tq/CTqUtilsMacNative.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>
#include <Tq/Win32_StdLib.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <pwd.h>
#include <unistd.h>

namespace
{

class Kernel : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

} // namespace

TEST_F(Kernel, RegistrationsAreNullUntilMade)
{
    EXPECT_EQ(GetTqSystemServices(), nullptr);
    EXPECT_EQ(GetTqResources(), nullptr);
    EXPECT_EQ(GetJWAPIHelper(), nullptr);
    EXPECT_EQ(GetTqJWAPIManager(), nullptr);
    EXPECT_EQ(GetTqCIP(), nullptr);
    EXPECT_EQ(ACTIVE_DOCUMENT(), nullptr);
    EXPECT_TRUE(CTqUtils::applicationDirPath().empty());

    CTqResourcesImpl resources(CTqString(L"/opt/vireoqt"));
    SetTqResources(&resources);
    EXPECT_EQ(GetTqResources(), &resources);
    SetApplicationDirPath(CTqString(L"/opt/vireoqt/bin/"));
    SetApplicationFilePath(CTqString(L"/opt/vireoqt/bin/VIREOQT"));
    SetWorkingDirPath(CTqString(L"/home/u/"));
    EXPECT_EQ(CTqUtils::applicationDirPath(), CTqString(L"/opt/vireoqt/bin/"));
    EXPECT_EQ(CTqUtils::applicationFilePath(), CTqString(L"/opt/vireoqt/bin/VIREOQT"));
    EXPECT_EQ(CTqUtils::workingDirPath(), CTqString(L"/home/u/"));
    SetTqResources(nullptr);
    EXPECT_EQ(GetTqResources(), nullptr);
}

TEST_F(Kernel, AutomationManagerHookAnswersThroughTheAccessor)
{
    struct Manager : CTqJWAPIManager
    {
        bool IsAvailable() override { return true; }
        void Shutdown() override {}
        void StartServer() override {}
    } manager;
    standin::kernel::setJWAPIManager(&manager);
    ASSERT_EQ(GetTqJWAPIManager(), &manager);
    EXPECT_TRUE(GetTqJWAPIManager()->IsAvailable());
    standin::resetAll();
    EXPECT_EQ(GetTqJWAPIManager(), nullptr);
}

TEST_F(Kernel, CryptLibDeciphersNothing)
{
    QByteArray out("stale");
    ASSERT_NE(GetCTqCryptLib(), nullptr);
    EXPECT_FALSE(GetCTqCryptLib()->Decipher("data", "{3C6A92B5-7E1D-4a08-B4F3-0D92E6A1C7B3}", out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(GetCTqCryptLib()->Verify("data", "sig"));
}

TEST_F(Kernel, AssertsGoToTheCallLogUnlessIgnored)
{
    standin::CallLog::clear();
    VireoAssertFuncA("file.cpp", 12, "p != 0", "", "");
    std::vector<std::string> lines = standin::CallLog::take("kernel");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("p != 0"), std::string::npos);
    EXPECT_NE(lines[0].find("file.cpp:12"), std::string::npos);

    SetIgnoreAll(true);
    VireoAssertFuncA("file.cpp", 13, "q", nullptr, nullptr);
    EXPECT_TRUE(standin::CallLog::take("kernel").empty());
    UseCustomAssert(true);
    EXPECT_TRUE(IsCustomAssertUsed());
}

TEST_F(Kernel, ResourcesHaveTheProductValuesAndCanBeReplaced)
{
    CTqResourcesImpl resources(CTqString(L"."));
    EXPECT_EQ(resources.GetProductName(), CTqString(L"VIREOQT"));
    EXPECT_EQ(resources.GetOrganizationName(), CTqString(L"Tq"));
    EXPECT_EQ(resources.GetOrganizationDomain(), CTqString(L"tq.invalid"));
    EXPECT_EQ(resources.GetProductFolderName(), CTqString(L"VIREOQT"));
    EXPECT_EQ(resources.GetMainCustomizationFileName(), CTqString(L"application.xml"));
    EXPECT_FALSE(resources.IsConstraintsModuleEnabled());
    EXPECT_FALSE(resources.IsAutomationModuleEnabled());
    EXPECT_TRUE(resources.GetEditionModuleFileName().empty());
    EXPECT_TRUE(resources.GetHelpUrl().empty());
    for (int i = -1; i <= 3; ++i)
        EXPECT_TRUE(resources.GetCrashReportIdentity(i).empty());
    EXPECT_TRUE(resources.GetWebHostName().empty());
    EXPECT_FALSE(resources.IsOldFormatOffered());
    EXPECT_EQ(resources.GetOldFormatExtension(), CTqString(L".qvx"));
    EXPECT_FALSE(resources.IsVSTASupported());
    EXPECT_FALSE(resources.IsTIFFSupported());
    EXPECT_EQ(resources.program(), CTqString(L"VIREOQT"));

    standin::kernel::resources().helpUrl = CTqString(L"https://help.tq.invalid/");
    standin::kernel::resources().automationModuleEnabled = true;
    EXPECT_EQ(resources.GetHelpUrl(), CTqString(L"https://help.tq.invalid/"));
    EXPECT_TRUE(resources.IsAutomationModuleEnabled());
    standin::resetAll();
    EXPECT_TRUE(resources.GetHelpUrl().empty());
}

TEST_F(Kernel, ResourceStringsForApplicationNames)
{
    EXPECT_EQ(CTqUtilsResources::resourceStringSimplified(CTqString(L"  VIREO \t QT ")),
              CTqString(L"VIREO QT"));
    EXPECT_EQ(CTqUtilsResources::resourceStringUrl4PList(CTqString(L" Tq. Invalid ")),
              CTqString(L"tq.invalid"));
}

TEST_F(Kernel, GetenvTellsUnsetFromEmpty)
{
    ::setenv("TQ_TEST_SET", "välue", 1);
    ::setenv("TQ_TEST_EMPTY", "", 1);
    ::unsetenv("TQ_TEST_UNSET");

    bool found = false;
    EXPECT_EQ(CTqUtilsBase::getenv(CTqString(L"TQ_TEST_SET"), &found), CTqString(L"välue"));
    EXPECT_TRUE(found);
    EXPECT_TRUE(CTqUtilsBase::getenv(CTqString(L"TQ_TEST_EMPTY"), &found).empty());
    EXPECT_TRUE(found);
    EXPECT_TRUE(CTqUtilsBase::getenv(CTqString(L"TQ_TEST_UNSET"), &found).empty());
    EXPECT_FALSE(found);
    EXPECT_TRUE(CTqUtilsBase::getenv(CTqString(L""), &found).empty());
    EXPECT_FALSE(found);
    EXPECT_EQ(CTqUtilsBase::getenv(CTqString(L"TQ_TEST_SET")), CTqString(L"välue"));
    EXPECT_EQ(CTqUtilsBase::getenvW(L"TQ_TEST_SET"), CTqString(L"välue"));
    EXPECT_EQ(CTqUtilsBase::getenvA("TQ_TEST_SET", &found), "välue");
    EXPECT_EQ(CTqUtilsBase::getenvA(nullptr, &found), "");
    EXPECT_FALSE(found);
    ::unsetenv("TQ_TEST_SET");
    ::unsetenv("TQ_TEST_EMPTY");
}

TEST_F(Kernel, UserNameComesFromThePasswordDatabase)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(CTqUtilsBase::getUserName(), CTqString(entry->pw_name));
}

TEST_F(Kernel, ListsAndBytesConvertBothWays)
{
    const std::vector<CTqString> list{CTqString(L"/a b"), CTqString(L"/ü"), CTqString(L"/c")};
    const CTqString joined = CTqUtils::ConvertFromArray(list, CTqString(L";"));
    EXPECT_EQ(joined, CTqString(L"/a b;/ü;/c"));
    EXPECT_EQ(joined.SplitW(CTqString(L";")), list);
    EXPECT_TRUE(CTqUtils::ConvertFromArray({}, CTqString(L";")).empty());
    EXPECT_FALSE(CTqUtils::ConvertFromArray({}, CTqString(L";")).isNull());

    const QByteArray bytes("\x00\xFF\x10", 3);
    const OdBinaryData data = CTqUtils::ConvertToBinaryData(bytes);
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[1], 0xFF);
    EXPECT_EQ(CTqUtils::ConvertToByteArray(data), bytes);
    EXPECT_TRUE(CTqUtils::ConvertToByteArray(OdBinaryData()).isEmpty());
}

TEST_F(Kernel, SmallTextHelpers)
{
    EXPECT_EQ(CTqUtils::quoteString(CTqString(L"Cancel"), true), CTqString(L"*Cancel*"));
    EXPECT_EQ(CTqUtils::quoteString(CTqString(L"a b"), false), CTqString(L"\"a b\""));
    EXPECT_TRUE(CTqUtils::IsShapeFile(CTqString(L"/x/LTYPESHP.SHX")));
    EXPECT_FALSE(CTqUtils::IsShapeFile(CTqString(L"/x/shapes.shp")));
    EXPECT_EQ(CTqUtils::getDWGVersion(31, true), CTqString(L"2013"));
    EXPECT_EQ(CTqUtils::getDWGVersion(23, false), CTqString(L"2000 (AC1015)"));
    EXPECT_EQ(CTqUtils::getDWGVersion(999, false), CTqString(L"Unknown"));
}

TEST_F(Kernel, FileClassificationReadsTheFile)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    };
    EXPECT_EQ(CTqUtils::DetermineCharFormat(write("a.mnu", "\xEF\xBB\xBFmenu")), "UTF-8");
    EXPECT_EQ(CTqUtils::DetermineCharFormat(write("b.mnu", QByteArray("\xFF\xFEm\x00", 4))),
              "UTF-16LE");
    EXPECT_EQ(CTqUtils::DetermineCharFormat(write("c.mnu", QByteArray("\xFF\xFE\x00\x00", 4))),
              "UTF-32LE");
    EXPECT_TRUE(CTqUtils::DetermineCharFormat(write("d.mnu", "plain")).isEmpty());
    EXPECT_TRUE(CTqUtils::DetermineCharFormat(dir.filePath("missing")).isEmpty());

    const CTqString ttf(write("font.ttf", QByteArray("\x00\x01\x00\x00rest", 8)));
    const CTqString shx(write("txt.shx", "shape data"));
    using E = CTqUtils::ErrorType;
    EXPECT_EQ(CTqUtils::ValidateFontType(2, ttf), E::kOk);
    EXPECT_EQ(CTqUtils::ValidateFontType(2, shx), E::kWrongFontType);
    EXPECT_EQ(CTqUtils::ValidateFontType(1, shx), E::kOk);
    EXPECT_EQ(CTqUtils::ValidateFontType(4, ttf), E::kWrongFontType);
    EXPECT_EQ(CTqUtils::ValidateFontType(2, CTqString(dir.filePath("none.ttf"))), E::kFileNotFound);
}

TEST_F(Kernel, FileDataAutoNamesCountUpAndCopiesAreComplete)
{
    const CTqString first = CTqFileData::GetAutoName();
    ASSERT_TRUE(first.left(7) == CTqString(L"Drawing"));
    const int n = CWin32_StdLib::_wtoi(first.mid(7).wide_str());
    EXPECT_GE(n, 1);
    EXPECT_EQ(CTqFileData::GetAutoName(), CTqString().format(L"Drawing%d.dxf", n + 1));

    CTqFileDataPtr data = CTqFileData::Create(CTqString(L""));
    EXPECT_TRUE(data->GetFileName().empty());
    EXPECT_TRUE(data->IsUntitled());
    EXPECT_EQ(data->GetFileType(), CTqFileData::kNew);
    EXPECT_EQ(data->GetDwgVersion(), 31);

    data->SetFileName(CTqString(L"/d/plan.dxf"));
    data->SetFileType(CTqFileData::kDXF);
    data->SetDwgVersion(27);
    data->SetQvxVersion(CTqFileData::kQvxVersion14);
    data->SetReadOnly(true);
    data->SetSaveAs(true);
    data->SetDxfBinary(true);
    EXPECT_FALSE(data->IsUntitled());

    CTqFileDataPtr copy = CTqFileData::Create(CTqString(L"other"));
    copy->copyFrom(data.get());
    EXPECT_EQ(copy->GetFileName(), CTqString(L"/d/plan.dxf"));
    EXPECT_EQ(copy->GetFileType(), CTqFileData::kDXF);
    EXPECT_EQ(copy->GetDwgVersion(), 27);
    EXPECT_EQ(copy->GetQvxVersion(), CTqFileData::kQvxVersion14);
    EXPECT_TRUE(copy->IsReadOnly());
    EXPECT_TRUE(copy->IsSaveAs());
    EXPECT_TRUE(copy->IsDxfBinary());
}

TEST_F(Kernel, TheNameADrawingIsWrittenUnderFollowsTheOneRenamingRule)
{
    using F = CTqFileData;
    struct Case
    {
        const wchar_t* asked;
        F::FileType type;
        const wchar_t* written;
        F::FileType writtenType;
    };
    const Case cases[] = {
        {L"/d/plan.dxf", F::kDXF, L"/d/plan.dxf", F::kDXF},
        {L"/d/plan.DXF", F::kDXF, L"/d/plan.DXF", F::kDXF},
        {L"/d/plan.v2", F::kDXF, L"/d/plan.dxf", F::kDXF},
        {L"/d/plan.v2", F::kDWG, L"/d/plan.dxf", F::kDXF},
        {L"/d/plan.dwg", F::kDWG, L"/d/plan.dxf", F::kDXF},
        {L"/d/plan.dwt", F::kDWT, L"/d/plan.dxf", F::kDXF},
        {L"/d/plan.dws", F::kDWS, L"/d/plan.dxf", F::kDXF},
        {L"/d/plan", F::kDXF, L"/d/plan.dxf", F::kDXF},
        {L"/d.v1/plan", F::kDWG, L"/d.v1/plan.dxf", F::kDXF},
        {L"/d/plan.tar.gz", F::kDXF, L"/d/plan.tar.dxf", F::kDXF},
        // Formats written by writers of their own keep their names.
        {L"/d/plan.dxb", F::kDXB, L"/d/plan.dxb", F::kDXB},
        {L"/d/sheet.dwf", F::kDWF, L"/d/sheet.dwf", F::kDWF},
        {L"/d/old.qvx", F::kQVX, L"/d/old.qvx", F::kQVX},
        {L"/d/font.shp", F::kSHP, L"/d/font.shp", F::kSHP},
        {L"/d/new", F::kNew, L"/d/new", F::kNew},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CTqString(c.asked).toQString().toStdString() + " as " +
                     std::to_string(int(c.type)));
        EXPECT_EQ(F::WrittenFileName(CTqString(c.asked), c.type).toQString(),
                  CTqString(c.written).toQString());
        EXPECT_EQ(F::WrittenFileType(c.type), c.writtenType);
    }
}

TEST_F(Kernel, FileLockManagerInitialisesOnce)
{
    standin::CallLog::clear();
    CTqFileLockManager::Instance()->initialize();
    CTqFileLockManager::Instance()->initialize();
    EXPECT_TRUE(CTqFileLockManager::Instance()->isInitialized());
    CTqFileLockManager::Instance()->uninitialize();
    EXPECT_FALSE(CTqFileLockManager::Instance()->isInitialized());
    EXPECT_EQ(standin::CallLog::take("kernel"),
              (std::vector<std::string>{"file locks initialize", "file locks uninitialize"}));
}

TEST_F(Kernel, TimersRecordOnlyWhileEnabled)
{
    {
        CTqIncrementalTimerHelper timer(CTqString(L"off"), true, true, false);
    }
    EXPECT_TRUE(CTqIncrementalTimerManager::totals().empty());

    CTqIncrementalTimerManager::enable(true);
    EXPECT_TRUE(CTqIncrementalTimerManager::isEnabled());
    for (int i = 0; i < 3; ++i)
    {
        CTqIncrementalTimerHelper timer(CTqString(L"CTqSystemServicesImpl::FindFile"));
    }
    {
        CTqIncrementalTimerHelper timer(CTqString(L"second"));
    }
    const auto totals = CTqIncrementalTimerManager::totals();
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].name, CTqString(L"CTqSystemServicesImpl::FindFile"));
    EXPECT_EQ(totals[0].count, 3);
    EXPECT_GE(totals[0].nanoseconds, 0);
    EXPECT_EQ(totals[1].count, 1);

    CTqIncrementalTimerManager::clear();
    EXPECT_TRUE(CTqIncrementalTimerManager::totals().empty());
}

TEST_F(Kernel, LanguageManagerFallsBackToEnglish)
{
    CTqLanguageManager* manager = CTqUtils::GetLanguageManager();
    ASSERT_NE(manager, nullptr);
    for (int id = CTqLanguageManager::kFirstLangId; id <= CTqLanguageManager::kLastLangId; ++id)
    {
        const CTqLanguageInfo info = manager->GetInfoByLangId(id);
        EXPECT_EQ(info.id, id);
        EXPECT_FALSE(info.name.empty());
        EXPECT_FALSE(info.folderName.empty());
    }
    const CTqLanguageInfo english = manager->GetInfoByLangId(2);
    EXPECT_EQ(english.folderName, CTqString(L"english"));
    EXPECT_TRUE(english.supported);
    EXPECT_EQ(english.qtLanguage, QLocale::English);

    for (int id : {0, 21, -1})
    {
        const CTqLanguageInfo unknown = manager->GetInfoByLangId(id);
        EXPECT_FALSE(unknown.supported) << id;
        EXPECT_EQ(unknown.folderName, CTqString(L"english")) << id;
    }
    EXPECT_FALSE(manager->GetInfoByLangId(13).supported);

    EXPECT_EQ(manager->GetLangIdByLocaleNames({"de-DE", "en-US"}), 1);
    EXPECT_EQ(manager->GetLangIdByLocaleNames({"xx", "fr-CA"}), 3);
    EXPECT_EQ(manager->GetLangIdByLocaleNames({"zh-Hant-TW"}), 13);
    EXPECT_EQ(manager->GetLangIdByLocaleNames({"zh-CN"}), 12);
    EXPECT_EQ(manager->GetLangIdByLocaleNames({"sw-KE"}), 2);
    EXPECT_EQ(manager->GetLangIdByLocaleNames({}), 2);
    EXPECT_EQ(NTqLanguageUtilsMacNative::convertToLanguageProfile({"ru"}), 7);

    const int system = manager->GetSystemLangId();
    EXPECT_GE(system, 1);
    EXPECT_LE(system, 20);
}

TEST_F(Kernel, UsageValuesAreWrittenAsAttributes)
{
    QDomDocument document;
    QDomElement element = document.createElement("exception");
    CTqCIP::WriteXML(element, CTqString(L"command"), CTqString(L"_LINE"));
    EXPECT_EQ(element.attribute("command"), "_LINE");
}
