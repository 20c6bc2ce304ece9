// Registration of every variable in the CAD library's variable dictionary and the
// dictionary's get and set entries of application-wide, registry, per-drawing,
// taken-over variables and MENUNAME.

#include "SysVarTestSupport.h"

#include <sysvars/TqSysVarTable.h>

#include <OdRoot/OdError.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

using namespace sysvartest;

namespace
{

// The name of the function at an address, or empty.
std::string functionName(void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_sname == nullptr)
        return std::string();
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    return name;
}

// A template's function has a copy in the program library and one in this test, and
// the library binds its own functions to its own copies: an entry holds the right
// function when it is that function, wherever its copy lies.
template <class F> testing::AssertionResult sameFunction(F actual, F expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    const std::string actualName = functionName(reinterpret_cast<void*>(actual));
    const std::string expectedName = functionName(reinterpret_cast<void*>(expected));
    if (!actualName.empty() && actualName == expectedName)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\"" << actualName << "\" is not \"" << expectedName << "\"";
}

OdResBufPtr foreignGet(const OdDbDatabase*)
{
    return OdResBuf::newRb(OdResBuf::kRtShort, 77);
}
void foreignSet(OdDbDatabase*, const OdResBuf*) {}
void foreignMap(OdDbDatabase*, OdResBuf*, int) {}

OdSmartPtr<OdSysVarInfo> foreignEntry()
{
    OdSmartPtr<OdSysVarInfo> e = OdRxObjectImpl<OdSysVarInfo>::createObject();
    e->getFn = &foreignGet;
    e->setFn = &foreignSet;
    e->mapTypeFn = &foreignMap;
    return e;
}

class Registered : public SysVarFixture
{
protected:
    void SetUp() override
    {
        SysVarFixture::SetUp();
        CTqVariableImpl::Initialize();
    }
};

TEST_F(Registered, EveryVariableHasTheProgramsEntry)
{
    std::set<std::wstring> keys;
    for (auto it = dictionary()->newIterator(); !it->done(); it->next())
        keys.insert(it->getKey().c_str());
    for (const CTqSysVarData& row : CTqSysVarTable::all())
    {
        const wchar_t* name = CTqSysVarTable::dictionaryName(row);
        EXPECT_EQ(keys.count(name), 1u) << narrow(name) << " in that spelling";
        OdSmartPtr<OdSysVarInfo> e = entry(name);
        ASSERT_FALSE(e.isNull()) << narrow(name);
        EXPECT_NE(e->getFn, nullptr) << narrow(name);
        EXPECT_EQ(e->mapTypeFn != nullptr, row.id == 4475) << narrow(name);
    }
    EXPECT_TRUE(sameFunction(entry(L"CIRCLERAD")->getFn, &CTqVariable<4098, double>::Get));
    EXPECT_TRUE(sameFunction(entry(L"CIRCLERAD")->setFn, &CTqVariable<4098, double>::Set));
    EXPECT_TRUE(sameFunction(entry(L"APERTURE")->getFn, &CTqSysVariable<4140, short>::Get));
    EXPECT_TRUE(sameFunction(entry(L"ATTREQ")->setFn, &CTqSysVariable<4527, bool>::Set));
    EXPECT_EQ(entry(L"CTAB")->mapTypeFn, &CTqVariableImpl::MapTypeFn_LayoutId);
}

TEST_F(Registered, ReInitIsFoundOnlyUnderItsNewName)
{
    EXPECT_FALSE(dictionary()->has(OdString(L"RE_INIT")));
    ASSERT_FALSE(entry(L"RE-INIT").isNull());
    EXPECT_TRUE(sameFunction(entry(L"RE-INIT")->getFn, &CTqSysVariable<4301, short>::Get));

    db->setSysVar(OdString(L"RE-INIT"), OdResBuf::newRb(OdResBuf::kRtShort, 16).get());
    EXPECT_EQ(host.getRE_INIT(), 16);
    EXPECT_EQ(db->getSysVar(OdString(L"RE-INIT"))->getInt16(), 16);
    try
    {
        db->setSysVar(OdString(L"RE-INIT"), OdResBuf::newRb(OdResBuf::kRtShort, 17).get());
        FAIL() << "17 accepted";
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
        EXPECT_EQ(narrow(e.sysvarName()), "RE_INIT");
    }
    EXPECT_EQ(host.getRE_INIT(), 16);
}

TEST_F(Registered, ReadOnlyNamesWithoutAPriorEntryHaveNoSetFunction)
{
    for (const wchar_t* name : {L"ACADVER", L"SCREENSIZE", L"TABMENUNAME", L"DBMOD", L"UNDOCTL"})
        EXPECT_EQ(entry(name)->setFn, nullptr) << narrow(name);
    for (const wchar_t* name : {L"APERTURE", L"CIRCLERAD", L"MtMode", L"CTAB"})
        EXPECT_NE(entry(name)->setFn, nullptr) << narrow(name);
}

TEST_F(SysVarFixture, TakenOverNamesEndInFreshEntriesKeepingTheLibrarysFunctions)
{
    OdSmartPtr<OdSysVarInfo> libraryViewCtr = entry(L"VIEWCTR");
    OdSmartPtr<OdSysVarInfo> librarySnapAng = entry(L"SNAPANG");
    ASSERT_FALSE(libraryViewCtr.isNull()) << "the stand-in pre-registers VIEWCTR";
    ASSERT_FALSE(librarySnapAng.isNull());
    const auto libraryGet = libraryViewCtr->getFn;
    dictionary()->remove(OdString(L"CVPORT")); // a taken-over name the library lacks

    CTqVariableImpl::Initialize();

    OdSmartPtr<OdSysVarInfo> viewCtr = entry(L"VIEWCTR");
    EXPECT_NE(viewCtr.get(), libraryViewCtr.get()) << "fresh entry";
    EXPECT_EQ(viewCtr->setFn, nullptr);
    EXPECT_TRUE(sameFunction(viewCtr->getFn, &CTqVariable<4507, OdGePoint3d>::Get));
    EXPECT_EQ((CTqQuasiVariable<4507, OdGePoint3d>::s_oldGetFn), libraryGet);
    EXPECT_EQ((CTqQuasiVariable<4507, OdGePoint3d>::s_oldSetFn), nullptr);
    const OdGePoint3d expected = libraryGet(db.get())->getPoint3d<OdGePoint3d>();
    EXPECT_TRUE(db->getVIEWCTR().isEqualTo(expected));
    EXPECT_NE((CTqQuasiVariable<4492, double>::s_oldSetFn), nullptr) << "SNAPANG settable";

    EXPECT_EQ((CTqQuasiVariable<4477, short>::s_oldGetFn), nullptr);
    EXPECT_EQ((CTqQuasiVariable<4477, short>::s_oldSetFn), nullptr);
    EXPECT_TRUE(db->setCVPORT(3));
    EXPECT_EQ(db->getSysVar(OdString(L"CVPORT"))->getInt16(), 3) << "the database member";
}

TEST_F(SysVarFixture, ASecondRegistrationDoesNotTakeTheProgramsEntryForTheLibrarys)
{
    const auto libraryGet = entry(L"VIEWCTR")->getFn;
    CTqVariableImpl::Initialize();
    CTqVariableImpl::Initialize();
    EXPECT_EQ((CTqQuasiVariable<4507, OdGePoint3d>::s_oldGetFn), libraryGet);
    EXPECT_NO_THROW(db->getSysVar(OdString(L"VIEWCTR")));
    EXPECT_EQ(db->getSysVar(OdString(L"APERTURE"))->getInt16(), host.getAPERTURE());
}

// The four registration outcomes against a dictionary holding a foreign entry.
TEST_F(SysVarFixture, RegistrationOutcomes)
{
    struct Case
    {
        bool prior;
        bool readOnly;
        bool registryVar;
    };
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false},
                          {true, true, false},   {true, false, true},  {false, false, true}};
    for (const Case& c : cases)
    {
        OdSmartPtr<OdRxDictionary> dict = odrxCreateRxDictionary();
        OdSmartPtr<OdSysVarInfo> prior = foreignEntry();
        if (c.prior)
            dict->putAt(OdString(L"X"), prior.get());
        OdSmartPtr<OdSysVarInfo> info;
        CTqSysVariable<4140, short>::Add(c.readOnly, dict, info, CTqString(L"X"), c.registryVar);
        const std::string what =
            std::to_string(c.prior) + std::to_string(c.readOnly) + std::to_string(c.registryVar);
        ASSERT_FALSE(info.isNull()) << what;
        EXPECT_EQ(info.get(), dict->getAt(OdString(L"X")).get()) << what;
        EXPECT_EQ(info.get() == prior.get(), c.prior) << what << ": same object kept";
        EXPECT_EQ(info->getFn, (&CTqSysVariable<4140, short>::Get)) << what;
        EXPECT_EQ(info->mapTypeFn, nullptr) << what;
        const auto expectedSet =
            c.readOnly ? (c.prior ? &foreignSet : nullptr) : &CTqSysVariable<4140, short>::Set;
        EXPECT_EQ(info->setFn, expectedSet) << what;
    }
}

TEST_F(SysVarFixture, MenuNameKeepsALibrarySetFunctionAndReadsTheDrawing)
{
    dictionary()->putAt(OdString(L"MENUNAME"), foreignEntry().get());
    CTqVariableImpl::Initialize();
    EXPECT_EQ(entry(L"MENUNAME")->setFn, &foreignSet);
    EXPECT_EQ(narrow(db->getSysVar(OdString(L"MENUNAME"))->getString()), narrow(db->getMENUNAME()));
    EXPECT_THROW(entry(L"MENUNAME")->getFn(nullptr), OdError) << "no drawing, no crash";
}

TEST_F(Registered, ApplicationValuesIgnoreTheDatabase)
{
    host.set3DMSENSITIVITY(42);
    OdResBufPtr withNone = entry(L"3DMSENSITIVITY")->getFn(nullptr);
    OdResBufPtr withDb = entry(L"3DMSENSITIVITY")->getFn(db.get());
    EXPECT_EQ(withNone->restype(), OdResBuf::kRtShort);
    EXPECT_EQ(withNone->getInt16(), 42);
    EXPECT_EQ(withDb->getInt16(), 42);

    withDb->setInt16(5);
    EXPECT_EQ(host.get3DMSENSITIVITY(), 42) << "the returned buffer is the caller's copy";
}

TEST_F(Registered, SetEntriesConvertThenReachTheHostSetter)
{
    db->setSysVar(OdString(L"EXPERT"), OdResBuf::newRb(OdResBuf::kRtLong, 4).get());
    EXPECT_EQ(host.getEXPERT(), 4);
    db->setSysVar(OdString(L"APBOX"), OdResBuf::newRb(OdResBuf::kRtShort, 1).get());
    EXPECT_TRUE(host.getAPBOX()) << "bool set entry";
    db->setSysVar(OdString(L"ATTREQ"), OdResBuf::newRb(OdResBuf::kRtShort, 0).get());
    EXPECT_FALSE(host.getATTREQ());
    EXPECT_FALSE(host.OdDbHostAppServices::getATTREQ()) << "the library's field follows";

    OdResBufPtr text = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"9"));
    const long refs = text->numRefs();
    EXPECT_THROW(db->setSysVar(OdString(L"EXPERT"), text.get()), OdError);
    EXPECT_EQ(host.getEXPERT(), 4) << "a buffer that does not convert never reaches the setter";
    EXPECT_EQ(text->numRefs(), refs);
}

TEST_F(Registered, RegistryRulesRefuseWithTheVariablesName)
{
    struct Case
    {
        const wchar_t* name;
        OdResBufPtr value;
        bool accepted;
    };
    const Case cases[] = {{L"PICKBOX", OdResBuf::newRb(OdResBuf::kRtShort, 51), false},
                          {L"GRIPCOLOR", OdResBuf::newRb(OdResBuf::kRtShort, 0), false},
                          {L"LWDISPSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, 0.05), false},
                          {L"LWDEFAULT", OdResBuf::newRb(OdResBuf::kRtShort, 7), false},
                          {L"PICKBOX", OdResBuf::newRb(OdResBuf::kRtShort, 50), true},
                          {L"GRIPCOLOR", OdResBuf::newRb(OdResBuf::kRtShort, 255), true},
                          {L"LWDISPSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, 1.0), true},
                          {L"LWDEFAULT", OdResBuf::newRb(OdResBuf::kRtShort, -3), true}};
    for (const Case& c : cases)
    {
        const OdResBufPtr before = db->getSysVar(OdString(c.name));
        try
        {
            db->setSysVar(OdString(c.name), c.value.get());
            EXPECT_TRUE(c.accepted) << narrow(c.name) << " accepted";
            EXPECT_TRUE(*db->getSysVar(OdString(c.name)) == *c.value) << narrow(c.name);
        }
        catch (const OdError_InvalidSysvarValue& e)
        {
            EXPECT_FALSE(c.accepted) << narrow(c.name) << " refused";
            EXPECT_EQ(narrow(e.sysvarName()), narrow(c.name));
            EXPECT_TRUE(*db->getSysVar(OdString(c.name)) == *before) << "unchanged";
        }
    }
    EXPECT_EQ(host.OdDbHostAppServices::getPICKBOX(), 50);
    EXPECT_EQ(host.OdDbHostAppServices::getLWDEFAULT(), OdDb::LineWeight(-3));
}

// Whatever kind a variable is, a value set by name that it does not take is refused
// with what it takes, nothing changes and nobody hears of a change; an integer is never
// cut to the width the variable keeps, and an on/off variable takes 0 and 1 only.
TEST_F(Registered, EveryKindRefusesByNameWithWhatItTakes)
{
    auto integer = [](int v) { return OdResBuf::newRb(OdResBuf::kRtLong, v); };
    auto real = [](double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); };
    auto text = [](const wchar_t* v) { return OdResBuf::newRb(OdResBuf::kRtString, OdString(v)); };
    struct Case
    {
        const char* kind;
        const wchar_t* name;
        OdResBufPtr refused;
        const wchar_t* requirement;
        OdResBufPtr taken;
    };
    const Case cases[] = {
        {"drawing real", L"CIRCLERAD", real(-1), L"Requires a real of at least 0.", real(2)},
        {"drawing real", L"HPSCALE", real(-2), L"Requires a real of at least 0.", real(0.5)},
        {"drawing angle", L"HPANG", real(45), L"Requires a real between 0 and 6.28319.",
         real(0.5)},
        {"drawing short", L"CMDECHO", integer(-3), L"Requires 0 or 1 only.", integer(0)},
        {"drawing short, too wide", L"HPDRAWORDER", integer(65539),
         L"Requires an integer between 0 and 4.", integer(4)},
        {"own short, too wide", L"3DMSENSITIVITY", integer(65586),
         L"Requires an integer between 0 and 100.", integer(50)},
        {"own on/off", L"SDI", integer(5), L"Requires 0 or 1 only.", integer(1)},
        {"own list", L"ACISOUTVER", integer(5), nullptr, integer(70)},
        {"own folder", L"SAVEFILEPATH", text(L""), L"Requires the path of an existing folder.",
         text(L"/")},
        {"registry on/off", L"FILEDIA", integer(2), L"Requires 0 or 1 only.", integer(0)},
        {"registry short", L"PICKBOX", integer(65539), L"Requires an integer between 0 and 50.",
         integer(7)},
        {"taken-over on/off", L"GRIDMODE", integer(-1), L"Requires 0 or 1 only.", integer(1)},
        {"taken-over viewport", L"CVPORT", integer(-7), L"Requires an integer between 1 and 32767.",
         integer(3)},
    };
    // The empty folder is the value before any is set: the one to refuse it from is set.
    host.setSAVEFILEPATH(OdString(L"."));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const OdResBufPtr before = db->getSysVar(OdString(c.name));
        listen();
        try
        {
            db->setSysVar(OdString(c.name), c.refused.get());
            ADD_FAILURE() << narrow(c.name) << " took the value";
        }
        catch (const OdError_InvalidSysvarValue& e)
        {
            EXPECT_EQ(narrow(e.sysvarName()), narrow(c.name));
            if (c.requirement != nullptr)
            {
                EXPECT_EQ(narrow(e.limits().requirement()), narrow(OdString(c.requirement)));
            }
            else
            {
                EXPECT_EQ(e.limits().kind, OdSysVarLimits::Kind::kOneOf);
            }
        }
        stopListening();
        EXPECT_TRUE(*db->getSysVar(OdString(c.name)) == *before) << narrow(c.name);
        EXPECT_TRUE(log.empty()) << narrow(c.name);
        log.clear();
        EXPECT_NO_THROW(db->setSysVar(OdString(c.name), c.taken.get())) << narrow(c.name);
    }
    EXPECT_EQ(db->getCIRCLERAD(), 2.0);
    EXPECT_EQ(host.get3DMSENSITIVITY(), 50);
    EXPECT_EQ(host.getPICKBOX(), 7);
}

} // namespace

namespace
{

TEST_F(SysVarFixture, AnEmptyDictionaryGetsExactlyTheProgramsEntries)
{
    OdSmartPtr<OdRxDictionary> dict = dictionary();
    while (dict->numEntries() > 0)
        dict->remove(dict->newIterator()->getKey());
    CTqVariableImpl::Initialize();
    EXPECT_EQ(dict->numEntries(), 462u);
    EXPECT_TRUE(dict->has(OdString(L"MENUNAME")));
    EXPECT_TRUE(dict->has(OdString(L"R12SaveDeviation")));
    EXPECT_FALSE(dict->has(OdString(L"RE_INIT")));
    EXPECT_EQ(entry(L"VIEWCTR")->setFn, nullptr);
    EXPECT_EQ((CTqQuasiVariable<4507, OdGePoint3d>::s_oldGetFn), nullptr);

    // Registration order: MENUNAME, own application-wide, per-drawing, taken over,
    // registry, each in id order; the renamed RE-INIT comes last.
    const std::vector<TqSysVarKind> kindOrder = {TqSysVarKind::MenuName, TqSysVarKind::App,
                                                 TqSysVarKind::Drawing, TqSysVarKind::TakenOver,
                                                 TqSysVarKind::Registry};
    std::vector<const CTqSysVarData*> rows;
    for (auto it = dict->newIterator(); !it->done(); it->next())
        rows.push_back(CTqSysVarTable::findByName(it->getKey().c_str()));
    ASSERT_EQ(rows.size(), 462u);
    EXPECT_EQ(rows.back()->id, 4301);
    rows.pop_back();
    auto rank = [&](const CTqSysVarData* row)
    { return std::find(kindOrder.begin(), kindOrder.end(), row->kind) - kindOrder.begin(); };
    for (std::size_t i = 1; i < rows.size(); ++i)
    {
        ASSERT_NE(rows[i], nullptr);
        const bool ordered = rank(rows[i - 1]) < rank(rows[i]) ||
                             (rank(rows[i - 1]) == rank(rows[i]) && rows[i - 1]->id < rows[i]->id);
        EXPECT_TRUE(ordered) << rows[i - 1]->id << " before " << rows[i]->id;
    }
}

// A drawing entry given no drawing, or a drawing that is not the program's, raises
// an error instead of reading through a wrong pointer.
TEST_F(Registered, DrawingEntriesNeedTheProgramsDrawing)
{
    OdSmartPtr<OdDbDatabase> plain = OdRxObjectImpl<OdDbDatabase>::createObject();
    const auto get = entry(L"CIRCLERAD")->getFn;
    const auto set = entry(L"CIRCLERAD")->setFn;
    const OdResBufPtr five = OdResBuf::newRb(OdResBuf::kRtDouble, 5.0);
    EXPECT_THROW(get(nullptr), OdError);
    EXPECT_THROW(set(nullptr, five.get()), OdError);
    try
    {
        get(plain.get());
        FAIL() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
    }
    EXPECT_NO_THROW(set(db.get(), five.get()));
    EXPECT_EQ(db->getCIRCLERAD(), 5.0);
}

TEST(SameValue, PerType)
{
    using TqVariableDetail::sameValue;
    EXPECT_FALSE(sameValue(std::nan(""), std::nan("")));
    EXPECT_TRUE(sameValue(0.0, -0.0));
    EXPECT_FALSE(sameValue(OdString(L"ansi31"), OdString(L"ANSI31")));
    EXPECT_TRUE(sameValue(OdGePoint3d(0, 0, 0), OdGePoint3d(1e-12, 0, 0)));
    EXPECT_FALSE(sameValue(OdGePoint3d(0, 0, 0), OdGePoint3d(1e-6, 0, 0)));
    EXPECT_TRUE(sameValue(OdGePoint2d(1, 1), OdGePoint2d(1 + 1e-12, 1)));
    EXPECT_TRUE(sameValue(OdDbDate(OdTimeStamp(2451545, 1)), OdDbDate(OdTimeStamp(2451545, 1))));
    EXPECT_FALSE(sameValue(OdDbDate(OdTimeStamp(2451545, 1)), OdDbDate(OdTimeStamp(2451545, 2))));
    EXPECT_TRUE(sameValue(OdDbObjectId(), OdDbObjectId()));
    EXPECT_TRUE(sameValue(static_cast<signed char>(-1), static_cast<signed char>(-1)));
    EXPECT_FALSE(sameValue(CP_ANSI_1252, CP_ANSI_1251));
}

} // namespace
