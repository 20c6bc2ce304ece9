#include <OdRoot/OdInitHooks.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdSysVarInfo.h>

#include <StandIn/CallLog.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
OdRxObjectPtr newValue()
{
    return OdResBuf::newRb(OdResBuf::kRtShort, 1);
}

std::vector<std::wstring> keys(OdRxDictionary* dict, OdRx::DictIterType type)
{
    std::vector<std::wstring> result;
    for (OdRxDictionaryIteratorPtr it = dict->newIterator(type); !it->done(); it->next())
        result.push_back(it->getKey().c_str());
    return result;
}

TEST(Dictionary, InsertionAndSortedOrder)
{
    OdRxDictionaryPtr dict = odrxCreateRxDictionary();
    for (const wchar_t* key : {L"b", L"C", L"a", L"B"})
        dict->putAt(OdString(key), newValue());
    EXPECT_EQ(keys(dict, OdRx::kDictCollated), (std::vector<std::wstring>{L"b", L"C", L"a", L"B"}));
    EXPECT_EQ(keys(dict, OdRx::kDictSorted), (std::vector<std::wstring>{L"B", L"C", L"a", L"b"}));
    EXPECT_EQ(dict->numEntries(), 4u);
    EXPECT_TRUE(dict->has(OdString(L"B")));
    EXPECT_FALSE(dict->has(OdString(L"c"))) << "keys are case-sensitive";
}

TEST(Dictionary, SortedWalkKeepsEachEntryWithItsIdAndObject)
{
    OdRxDictionaryPtr dict = odrxCreateRxDictionary();
    const wchar_t* inserted[] = {L"m", L"Z", L"a", L"B", L"k"};
    for (const wchar_t* key : inserted)
        dict->putAt(OdString(key), newValue());
    std::vector<std::wstring> walked;
    for (OdRxDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
    {
        walked.push_back(it->getKey().c_str());
        ASSERT_LT(it->id(), 5u);
        EXPECT_EQ(std::wstring(inserted[it->id()]), walked.back()) << "id is the insertion place";
        EXPECT_EQ(it->object().get(), dict->getAt(it->getKey()).get());
    }
    EXPECT_EQ(walked, (std::vector<std::wstring>{L"B", L"Z", L"a", L"k", L"m"}));
}

TEST(Dictionary, PutReturnsPreviousAndRemoveReturnsRemoved)
{
    OdRxDictionaryPtr dict = odrxCreateRxDictionary();
    OdRxObjectPtr first = newValue();
    OdRxObjectPtr second = newValue();
    OdUInt32 id = 99;
    EXPECT_TRUE(dict->putAt(OdString(L"x"), first, &id).isNull());
    EXPECT_EQ(id, 0u);
    dict->putAt(OdString(L"y"), newValue());
    EXPECT_EQ(dict->putAt(OdString(L"x"), second, &id).get(), first.get());
    EXPECT_EQ(id, 0u) << "a replaced entry keeps its place";
    EXPECT_EQ(dict->getAt(OdString(L"x")).get(), second.get());

    EXPECT_EQ(dict->remove(OdString(L"x")).get(), second.get());
    EXPECT_TRUE(dict->remove(OdString(L"x")).isNull());
    EXPECT_TRUE(dict->getAt(OdString(L"x")).isNull());
    EXPECT_EQ(dict->numEntries(), 1u);
    EXPECT_EQ(keys(dict, OdRx::kDictCollated), (std::vector<std::wstring>{L"y"}));
}

TEST(Dictionary, IteratorSeesTheEntriesOfItsTime)
{
    OdRxDictionaryPtr dict = odrxCreateRxDictionary();
    dict->putAt(OdString(L"a"), newValue());
    dict->putAt(OdString(L"b"), newValue());
    OdRxDictionaryIteratorPtr it = dict->newIterator();
    dict->remove(OdString(L"a"));
    dict->putAt(OdString(L"c"), newValue());
    std::vector<std::wstring> seen;
    for (; !it->done(); it->next())
    {
        EXPECT_FALSE(it->object().isNull());
        seen.push_back(it->getKey().c_str());
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"a", L"b"}));
}

class Registry : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { odUninitialize(); }

    static OdRxDictionaryPtr sysVars()
    {
        return OdRxDictionaryPtr(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")));
    }
};

TEST_F(Registry, RemovingFromTheMiddleKeepsTheOthersFoundAndInPlace)
{
    for (const bool ignoreCase : {false, true})
    {
        // The variable dictionary ignores case, and already holds the library's entries.
        OdRxDictionaryPtr dict = ignoreCase ? sysVars() : odrxCreateRxDictionary();
        const OdUInt32 base = dict->numEntries();
        const wchar_t* const names[] = {L"Aa", L"Bb", L"Cc", L"Dd", L"Ee"};
        std::vector<OdRxObjectPtr> values;
        for (const wchar_t* name : names)
        {
            values.push_back(newValue());
            dict->putAt(OdString(name), values.back());
        }
        EXPECT_EQ(dict->remove(OdString(L"Bb")).get(), values[1].get());
        EXPECT_EQ(dict->remove(OdString(L"Dd")).get(), values[3].get());
        EXPECT_EQ(keys(dict, OdRx::kDictCollated),
                  (std::vector<std::wstring>{L"Aa", L"Cc", L"Ee"}));
        const std::pair<const wchar_t*, std::size_t> kept[] = {{L"Aa", 0}, {L"Cc", 2}, {L"Ee", 4}};
        OdUInt32 place = 0;
        for (const auto& [name, value] : kept)
        {
            EXPECT_EQ(dict->getAt(OdString(name)).get(), values[value].get()) << ignoreCase;
            dict->putAt(OdString(name), values[value], &place);
            EXPECT_EQ(place, base + OdUInt32(value / 2)) << "its place after the removals";
        }
        EXPECT_EQ(dict->getAt(OdString(L"EE")).isNull(), !ignoreCase);
        dict->putAt(OdString(L"Ff"), newValue(), &place);
        EXPECT_EQ(place, base + 3);
        EXPECT_TRUE(dict->remove(OdString(L"Bb")).isNull());
    }
}

TEST_F(Registry, HoldsClassAndVariableDictionaries)
{
    EXPECT_EQ(odrxSysRegistry()->getAt(OdString(L"ClassDictionary")).get(), odrxClassDictionary());
    ASSERT_FALSE(sysVars().isNull());
    EXPECT_FALSE(odrxSysRegistry()->has(OdString(L"classdictionary")))
        << "the registry itself is case-sensitive";
}

TEST_F(Registry, VariableDictionaryIgnoresCaseAndKeepsSpelling)
{
    OdRxDictionaryPtr vars = sysVars();
    const wchar_t* names[] = {L"MtMode", L"R12SaveDeviation", L"RE-INIT", L"CLAYER"};
    for (const wchar_t* name : names)
        vars->putAt(OdString(name), OdRxObjectImpl<OdSysVarInfo>::createObject());

    EXPECT_TRUE(vars->has(OdString(L"MTMODE")));
    EXPECT_TRUE(vars->has(OdString(L"re-init")));
    EXPECT_FALSE(vars->getAt(OdString(L"clayer")).isNull());
    vars->putAt(OdString(L"mtmode"), OdRxObjectImpl<OdSysVarInfo>::createObject());
    EXPECT_EQ(vars->numEntries(), 4u) << "another spelling replaces, it does not add";
    EXPECT_EQ(keys(vars, OdRx::kDictCollated),
              (std::vector<std::wstring>{L"MtMode", L"R12SaveDeviation", L"RE-INIT", L"CLAYER"}));
    EXPECT_EQ(keys(vars, OdRx::kDictSorted),
              (std::vector<std::wstring>{L"CLAYER", L"MtMode", L"R12SaveDeviation", L"RE-INIT"}));
    EXPECT_FALSE(vars->remove(OdString(L"Clayer")).isNull());
    EXPECT_FALSE(vars->has(OdString(L"CLAYER")));
}

OdResBufPtr getFive(const OdDbDatabase*)
{
    return OdResBuf::newRb(OdResBuf::kRtShort, 5);
}

void setNothing(OdDbDatabase*, const OdResBuf*) {}

TEST_F(Registry, SysVarInfoEntriesAndTakeOver)
{
    OdSysVarInfoPtr fresh = OdRxObjectImpl<OdSysVarInfo>::createObject();
    EXPECT_EQ(fresh->getFn, nullptr);
    EXPECT_EQ(fresh->setFn, nullptr);
    EXPECT_EQ(fresh->mapTypeFn, nullptr);
    EXPECT_EQ(fresh->numRefs(), 1);

    // The library's own entry ...
    OdRxDictionaryPtr vars = sysVars();
    fresh->getFn = &getFive;
    fresh->setFn = &setNothing;
    vars->putAt(OdString(L"GRIDMODE"), fresh);

    // ... is taken over the way the program does it: read back its functions, remove
    // it, register a new entry.
    OdSysVarInfoPtr info = vars->getAt(OdString(L"gridmode"));
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(info->getFn, &getFive);
    EXPECT_EQ(info->setFn, &setNothing);
    EXPECT_EQ(info->getFn(nullptr)->getInt16(), 5);
    EXPECT_EQ(vars->remove(OdString(L"GRIDMODE")).get(), info.get());
    OdSysVarInfoPtr replacement = OdRxObjectImpl<OdSysVarInfo>::createObject();
    EXPECT_TRUE(vars->putAt(OdString(L"GRIDMODE"), replacement).isNull());
    EXPECT_EQ(OdSysVarInfoPtr(vars->getAt(OdString(L"GridMode")))->getFn, nullptr);
}

// Hooks stay registered for the process; they act only during their own test.
bool g_hooksActive = false;

void hookStart()
{
    if (!g_hooksActive)
        return;
    standin::CallLog::add("odroot", "hook start");
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), OdResBuf::newRb(OdResBuf::kRtNone));
}

void hookStop()
{
    if (!g_hooksActive)
        return;
    standin::CallLog::add("odroot", "hook stop");
}

TEST(InitHooks, RunAtStartAndStopAndTheRegistryEmpties)
{
    g_hooksActive = true;
    odrxAddInitHook(&hookStart, &hookStop);
    odrxAddInitHook(&hookStart, &hookStop);
    odInitialize(nullptr);
    EXPECT_TRUE(odrxSysRegistry()->has(OdString(L"OdEditor")));
    EXPECT_EQ(odrxSysRegistry()->numEntries(), 3u);
    odUninitialize();
    EXPECT_EQ(odrxSysRegistry()->numEntries(), 0u);
    EXPECT_EQ(OdRxObject::desc(), nullptr) << "root classes are unregistered";
    EXPECT_EQ(standin::CallLog::take("odroot"),
              (std::vector<std::string>{"hook start", "hook stop"}));
    g_hooksActive = false;
}
} // namespace
