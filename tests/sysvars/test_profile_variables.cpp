// Defaults, profile loading and saving of the application-wide variables, the
// registry converters and the first-run step.

#include "SysVarTestSupport.h"

#include <sysvars/TqSysVarDefault.h>
#include <sysvars/TqVariablesConversion.h>

#include "settings/TqSettingsImpl.h"
#include "../support/SettingsFiles.h"

#include <QLocale>
#include <StandIn/CallLog.h>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace sysvartest;

namespace
{
const CTqString kGroup(L"variables");

class ProfileVariables : public SysVarFixture
{
protected:
    static void SetUpTestSuite() { RegisterSettingsFormat(); }

    std::unique_ptr<CTqSettingsImpl> Open(const QString& name)
    {
        return std::make_unique<CTqSettingsImpl>(QSettings::UserScope,
                                                 CTqString(dir.filePath(name)), false);
    }
    // The store's file read afresh under a new name.
    std::unique_ptr<CTqSettingsImpl> Reload(CTqSettingsImpl& store)
    {
        store.End();
        const QString copy = QStringLiteral("reload-%1.xml").arg(++reloads);
        EXPECT_TRUE(QFile::copy(store.GetProfileFileName().toQString(), dir.filePath(copy)));
        return Open(copy);
    }
    void Put(CTqSettingsImpl& store, const wchar_t* key, const QString& text)
    {
        store.Write<QString>(kGroup, CTqString(key), text);
    }

    QTemporaryDir dir;
    int reloads = 0;
};

// Every own and registry variable of one host against another (or its defaults).
struct Mismatch
{
    std::vector<std::string> names;
};

// Computed getters report another part's value, not their stored default.
void compareDefaults(CTqHostAppVariables& host, Mismatch& out)
{
#define TQ_T_App(id, name, type)                                                                   \
    if (!TqSysVarRow<id>().computed &&                                                             \
        !TqVariableDetail::sameValue(host.get##name(), TqSysVarDefault<id, type>()))               \
        out.names.push_back(#name);
#define TQ_T_Registry(id, name, type) TQ_T_App(id, name, type)
#define TQ_T_Drawing(id, name, type)
#define TQ_T_TakenOver(id, name, type)
#define TQ_T_MenuName(id, name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_T_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_T_App
#undef TQ_T_Registry
}

void compareSaved(CTqHostAppVariables& a, CTqHostAppVariables& b, Mismatch& out)
{
#define TQ_T_App(id, name, type)                                                                   \
    if (TqSysVarRow<id>().persistence == TqSysVarPersistence::Saved &&                             \
        !TqVariableDetail::sameValue(a.get##name(), b.get##name()))                                \
        out.names.push_back(#name);
#define TQ_T_Registry(id, name, type) TQ_T_App(id, name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_T_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_T_App
#undef TQ_T_Registry
}

template <class T> std::string profileVariablesTextOf(const T& value)
{
    if constexpr (std::is_same_v<T, OdString>)
        return narrow(value);
    else
        return std::to_string(static_cast<double>(value));
}

// The CAD library's own field of every registry variable, as "NAME=value".
std::vector<std::string> libraryFields(CTqHostAppVariables& host)
{
    std::vector<std::string> values;
#define TQ_T_Registry(id, name, type)                                                              \
    values.push_back(#name "=" + profileVariablesTextOf(host.OdDbHostAppServices::get##name()));
#define TQ_T_App(id, name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_T_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_T_App
#undef TQ_T_Registry
#undef TQ_T_Drawing
#undef TQ_T_TakenOver
#undef TQ_T_MenuName
    return values;
}
} // namespace

TEST_F(ProfileVariables, ConstructionGivesOwnDefaultsAndRegistryTheLibrarysStartValues)
{
    OdStaticRxObject<CTqHostAppVariables> fresh;
    EXPECT_EQ(fresh.getEXPERT(), 0);
    EXPECT_EQ(narrow(fresh.getZVTEMPLATE()), "standard.dwt");
    EXPECT_EQ(narrow(fresh.getENTERPRISEMENU()), ".");
    EXPECT_EQ(fresh.getOSOPTIONS(), 3);
    EXPECT_TRUE(fresh.getSCREENSIZE().isEqualTo(OdGePoint2d(0.0, 0.0)));
    // Member and library field agree before the first load.
    EXPECT_EQ(fresh.getPICKBOX(), fresh.OdDbHostAppServices::getPICKBOX());
    EXPECT_EQ(narrow(fresh.getFONTALT()), narrow(fresh.OdDbHostAppServices::getFONTALT()));
}

TEST_F(ProfileVariables, AnEmptyGroupGivesEveryVariableItsDefault)
{
    host.setPICKBOX(9);
    host.setEXPERT(4);
    host.setFONTALT(OdString(L"txt.shx"));
    auto store = Open("empty.xml");
    host.LoadVariables(store.get());
    Mismatch mismatch;
    compareDefaults(host, mismatch);
    EXPECT_TRUE(mismatch.names.empty()) << mismatch.names.front();
    EXPECT_EQ(narrow(host.getFONTALT()), "simplex.shx");
    EXPECT_EQ(host.OdDbHostAppServices::getPICKBOX(), 3);
    EXPECT_TRUE(services.lines.empty());
}

TEST_F(ProfileVariables, ARegistrySetWritesOnlyItsOwnLibraryField)
{
    auto store = Open("empty.xml");
    host.LoadVariables(store.get());
    const std::vector<std::string> before = libraryFields(host);
    host.setPICKBOX(5);
    const std::vector<std::string> after = libraryFields(host);
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(after[i]);
    EXPECT_EQ(changed, std::vector<std::string>{"PICKBOX=5.000000"});
    EXPECT_EQ(host.getPICKBOX(), 5);
}

TEST_F(ProfileVariables, SaveThenLoadKeepsEverySavedVariable)
{
    auto empty = Open("empty.xml");
    host.LoadVariables(empty.get());
    host.setEXPERT(2);
    host.setOSOPTIONS(1);
    host.setZVTEMPLATE(OdString(L"Mixed Case.dwt"));
    host.setAPBOX(false);
    host.setATTREQ(false);
    host.setPICKBOX(17);
    host.setR12SaveDeviation(0.1);
    host.setDGNIMPORTMAX(1e-300);
    host.setLWDISPSCALE(0.3);
    host.setLWDEFAULT(static_cast<OdDb::LineWeight>(-3));
    host.setPROXYSHOW(static_cast<OdDb::ProxyImage>(2));
    host.setPREVIEW_WIDTH(3000000000u);
    host.setAcisProxyMode(0);
    host.setR12SaveAccuracy(-5);
    host.setFONTALT(OdString(L""));
    host.setLOCALROOTPREFIX(OdString(L"/tmp/x y"));
    host.setMtMode(1);

    auto store = Open("saved.xml");
    host.SaveVariables(store.get());
    const std::vector<CTqString> keys = store->GetKeys(kGroup);
    EXPECT_EQ(keys.size(), 339u);
    // The store folds the letter case of its keys; lookups ignore it.
    const auto has = [&](const char* key)
    {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const CTqString& k) { return k.equalNoCase(CTqString(key)); });
    };
    EXPECT_TRUE(has("R12SaveDeviation"));
    EXPECT_TRUE(has("MtMode"));
    EXPECT_TRUE(has("RE_INIT"));
    EXPECT_FALSE(has("EXPERT"));
    EXPECT_FALSE(has("CPROFILE"));

    auto reread = Reload(*store);
    OdStaticRxObject<CTqHostAppVariables> other;
    services.host = &other;
    other.LoadVariables(reread.get());
    Mismatch mismatch;
    compareSaved(host, other, mismatch);
    EXPECT_TRUE(mismatch.names.empty()) << mismatch.names.front();
    EXPECT_EQ(other.getDGNIMPORTMAX(), 1e-300);
    EXPECT_EQ(other.getPREVIEW_WIDTH(), 3000000000u);
    EXPECT_EQ(other.getEXPERT(), 0); // not written
    EXPECT_TRUE(services.lines.empty());
}

TEST_F(ProfileVariables, DefaultOnlyAndLoadedOnlyKeys)
{
    auto store = Open("keys.xml");
    Put(*store, L"ENTERPRISEMENU", "mine");
    Put(*store, L"ACTDB", "5");
    store->Write<int>(kGroup, CTqString(L"EXPERT"), 3);
    host.LoadVariables(store.get());
    EXPECT_EQ(narrow(host.getENTERPRISEMENU()), ".");
    EXPECT_EQ(host.getACTDB(), -1);
    EXPECT_EQ(host.getEXPERT(), 3);
    host.setEXPERT(4);
    host.SaveVariables(store.get());
    EXPECT_EQ(store->Read<QString>(kGroup, CTqString(L"ENTERPRISEMENU")), "mine");
    EXPECT_EQ(store->Read<int>(kGroup, CTqString(L"ACTDB")), 5);
    EXPECT_EQ(store->Read<int>(kGroup, CTqString(L"EXPERT")), 3);
}

// The messages the loads showed, from the kernel's log of message boxes.
std::vector<std::string> shownMessages()
{
    std::vector<std::string> shown;
    for (const std::string& line : standin::CallLog::take("kernel"))
        if (line.rfind("messagebox ", 0) == 0)
            shown.push_back(line);
    return shown;
}

// A value that the variable's rule refuses, or that does not read as the variable's
// type at all, keeps that variable at its default; every other variable, later registry
// ones included, still loads, and one message names them all with what the profile held.
TEST_F(ProfileVariables, RefusedValuesFallBackToTheDefaultAndAreNamed)
{
    host.setGRIPSIZE(7);
    host.setEXPERT(1);
    host.setOSMODE(1);
    auto store = Open("bad.xml");
    Put(*store, L"GRIPSIZE", "abc");
    Put(*store, L"THUMBSIZE", "2");
    Put(*store, L"XFADECTL", "60");
    Put(*store, L"LWDISPSCALE", "nan");
    store->Write<int>(kGroup, CTqString(L"EXPERT"), 9);
    store->Write<int>(kGroup, CTqString(L"OSOPTIONS"), 2);
    store->Write<double>(kGroup, CTqString(L"TSPACEFAC"), std::numeric_limits<double>::quiet_NaN());
    // Texts that would read as a value nobody chose: no object snap, a file dialog off,
    // a pick box cut to 16 bits, a zero that the own variable would take.
    Put(*store, L"OSMODE", "abc");
    Put(*store, L"FILEDIA", "yes");
    Put(*store, L"PICKBOX", "65539");
    Put(*store, L"ZOOMWHEEL", "x");
    Put(*store, L"firstrun", "0");
    standin::CallLog::clear();
    host.LoadVariables(store.get());

    EXPECT_EQ(host.getGRIPSIZE(), 5);
    EXPECT_EQ(host.OdDbHostAppServices::getGRIPSIZE(), 5);
    EXPECT_EQ(host.getLWDISPSCALE(), 0.55);
    EXPECT_EQ(host.getEXPERT(), 0);
    EXPECT_EQ(host.getTSPACEFAC(), 1.0);
    EXPECT_EQ(host.getOSMODE(), 37);
    EXPECT_TRUE(host.getFILEDIA());
    EXPECT_EQ(host.getPICKBOX(), 3);
    EXPECT_EQ(host.getZOOMWHEEL(), (TqSysVarDefault<4394, short>()));
    EXPECT_EQ(host.getTHUMBSIZE(), 2);
    EXPECT_EQ(host.getXFADECTL(), 60);
    EXPECT_EQ(host.getOSOPTIONS(), 2);
    EXPECT_FALSE(store->HasKey(kGroup, CTqString(L"firstrun")));
    const std::vector<std::string> shown = shownMessages();
    ASSERT_EQ(shown.size(), 1u);
    for (const char* named : {"TSPACEFAC", "EXPERT (\"9\")", "ZOOMWHEEL (\"x\")", "LWDISPSCALE",
                              "GRIPSIZE (\"abc\")", "OSMODE (\"abc\")", "FILEDIA (\"yes\")",
                              "PICKBOX (\"65539\")"})
        EXPECT_NE(shown[0].find(named), std::string::npos) << named << " in " << shown[0];
    EXPECT_EQ(shown[0].find("THUMBSIZE"), std::string::npos);

    // Loading the same values again (a copy of the profile, a switch back) says nothing
    // more; a value not told about yet is.
    host.LoadVariables(store.get());
    EXPECT_TRUE(shownMessages().empty());
    Put(*store, L"OSMODE", "-1");
    host.LoadVariables(store.get());
    const std::vector<std::string> again = shownMessages();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].find("OSMODE (\"-1\")"), std::string::npos) << again[0];
    EXPECT_EQ(again[0].find("GRIPSIZE"), std::string::npos) << again[0];
}

TEST_F(ProfileVariables, RegistryChangesByALoadAreAnnouncedAndRecorded)
{
    auto empty = Open("empty.xml");
    host.LoadVariables(empty.get());
    auto store = Open("pickbox.xml");
    Put(*store, L"PICKBOX", "7");
    listen();
    host.LoadVariables(store.get());
    EXPECT_EQ(
        log, (std::vector<std::string>{"editor-will:none:PICKBOX", "editor-changed:none:PICKBOX"}));
}

TEST_F(ProfileVariables, OwnValuesAreStoredSilently)
{
    auto store = Open("own.xml");
    store->Write<short>(kGroup, CTqString(L"APERTURE"), 20);
    Put(*store, L"CURSORSIZE", "abc"); // not a number: 0, which CURSORSIZE refuses
    listen();
    host.LoadVariables(store.get());
    EXPECT_EQ(host.getAPERTURE(), 20);
    EXPECT_EQ(host.getCURSORSIZE(), 5);
    for (const std::string& entry : log)
        EXPECT_EQ(entry.find("APERTURE"), std::string::npos);
}

TEST_F(ProfileVariables, FirstRunChoosesTheTemplateOnce)
{
    const bool imperial = QLocale::system().measurementSystem() == QLocale::ImperialSystem;
    struct Case
    {
        const char* metric;   // null: no key
        const char* imperial; // null: no key
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, imperial ? "standard.dwt" : "standardiso.dwt"},
        {"m.dwt", "", imperial ? "" : "m.dwt"},
        {"", "i.dwt", imperial ? "i.dwt" : ""},
    };
    for (const Case& c : cases)
    {
        auto store = Open(QStringLiteral("first-%1.xml").arg(++reloads));
        Put(*store, L"firstrun", "false");
        Put(*store, L"ZVTEMPLATE", "stored.dwt");
        const CTqString group(L"preferences_opensave");
        if (c.metric)
            store->Write<QString>(group, CTqString(L"metrictemplate"), c.metric);
        if (c.imperial)
            store->Write<QString>(group, CTqString(L"imperialtemplate"), c.imperial);
        host.LoadVariables(store.get());
        EXPECT_EQ(narrow(host.getZVTEMPLATE()), c.expected);
        EXPECT_FALSE(store->HasKey(kGroup, CTqString(L"firstrun")));
        host.LoadVariables(store.get());
        EXPECT_EQ(narrow(host.getZVTEMPLATE()), "stored.dwt");
    }
}

TEST_F(ProfileVariables, SettingsOfAnotherKindAreLeftAlone)
{
    host.setEXPERT(3);
    host.LoadVariables(nullptr);
    host.SaveVariables(nullptr);
    EXPECT_EQ(host.getEXPERT(), 3);
}

TEST(VariablesConversion, BooleanWords)
{
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"ON", true},   {L"on", true},     {L"true", true}, {L"TRUE", true}, {L"1", true},
        {L"OFF", false}, {L"false", false}, {L"0", false},   {L"x", false},   {L"yes", false},
        {L"2", false},   {L"", false},      {L" on", false},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(CTqVariablesConversion::ConvertToODTBOOL(CTqString(text)), expected);
        EXPECT_EQ(CTqVariablesConversion::ConvertTobool(CTqString(text)), expected);
    }
}

TEST(VariablesConversion, NumbersKeepTheTargetsLowBits)
{
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdInt16(CTqString(L"40000")), -25536);
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdInt16(CTqString(L"abc")), 0);
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdInt16(CTqString(L"-7")), -7);
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdInt8(CTqString(L"200")), -56);
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdUInt32(CTqString(L"-1")), 4294967295u);
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdUInt32(CTqString(L"3000000000")), 3000000000u);
    EXPECT_EQ(CTqVariablesConversion::ConvertToOdUInt32(CTqString(L"5000000000")), 0u);
    EXPECT_EQ(CTqVariablesConversion::ConvertToODTDB_LINEWEIGHT(CTqString(L"-3")),
              static_cast<OdDb::LineWeight>(-3));
    EXPECT_EQ(CTqVariablesConversion::ConvertToODTDB_PROXYIMAGE(CTqString(L"2")),
              static_cast<OdDb::ProxyImage>(2));
    EXPECT_EQ(CTqVariablesConversion::ConvertTodouble(CTqString(L"abc")), 0.0);
    EXPECT_EQ(CTqVariablesConversion::ConvertToODTDIST(CTqString(L"0.1")), 0.1);
    EXPECT_EQ(CTqVariablesConversion::ConvertToODTUNITLESS4(CTqString(L"1e-300")), 1e-300);
    EXPECT_EQ(narrow(CTqVariablesConversion::ConvertToOdString(CTqString(L"a b"))), "a b");
}
