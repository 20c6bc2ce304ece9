// Hooks of add-ons: database hooks in registration order with their mode and object,
// hooks bound to an application's extended data, a hook changing its own object,
// removing and purging, the mouse hook's mask, and the extended selection hook with
// its in-call flag.

#include "ObjectListsTestSupport.h"

#include "api/KSXMouseReactor.h"

#include <OdDb/OdDbLine.h>
#include <OdRoot/OdError.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using objectliststest::N;
using objectliststest::T;

CTqAPIImpl* hooksApi = nullptr;
std::vector<std::string> hooksHeard;
int hooksFirstAnswer = 5100;

void hooksRecord(const char* who)
{
    unsigned long current[2] = {0, 0};
    const unsigned long none[2] = {0, 0};
    const bool named = hooksApi->ksx_entnext_dbhook(none, current) == 5100 && (current[0] != 0 || current[1] != 0);
    hooksHeard.push_back(std::string(who) + ":" + std::to_string(hooksApi->ksx_entmod_type()) + (named ? "+" : "-"));
}

int hooksFirst(const unsigned long*)
{
    hooksRecord("first");
    return hooksFirstAnswer;
}

int hooksSecond(const unsigned long*)
{
    hooksRecord("second");
    return 5100;
}

// Changes the layer of the object it is called for, as a hook reaching its object does.
int hooksChanger(const unsigned long* name)
{
    hooksHeard.push_back("changer");
    ksx_resbufW* list = hooksApi->ksx_entget_dbhookW(name, false);
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == 8)
        {
            hooksApi->ksx_free(node->resval.rstring);
            node->resval.rstring = hooksApi->string_duplicateW(L"CHANGED");
        }
    const int result = hooksApi->ksx_entmod_dbhookW(list);
    hooksApi->ksx_relrbW(list);
    return result;
}

int hooksMouse(int, const double*, const double*)
{
    return 5100;
}

int hooksExAnswer = 5100;
int hooksExCalls = 0;
int hooksExProc(unsigned long*)
{
    ++hooksExCalls;
    if (hooksExAnswer == 1)
        throw OdError(eInvalidInput);
    if (hooksExAnswer == 2)
        throw std::runtime_error("add-on failure");
    return hooksExAnswer;
}

class ApiHooksTest : public objectliststest::ObjectListsDrawing
{
protected:
    void SetUp() override
    {
        objectliststest::ObjectListsDrawing::SetUp();
        hooksApi = api;
        hooksHeard.clear();
        hooksFirstAnswer = 5100;
        hooksExAnswer = 5100;
        hooksExCalls = 0;
    }
    void TearDown() override
    {
        api->ksx_purgedbmodhooklist();
        hooksApi = nullptr;
        objectliststest::ObjectListsDrawing::TearDown();
    }
    OdDbObjectId lineWithXData(const wchar_t* application)
    {
        const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
        EXPECT_EQ(api->ksx_regappW(application), 5100);
        OdResBufPtr head = OdResBuf::newRb(1001, OdString(application));
        head->setNext(OdResBuf::newRb(1000, OdString(L"note")));
        line.safeOpenObject(OdDb::kForWrite)->setXData(head.get());
        return line;
    }
};

TEST_F(ApiHooksTest, DatabaseHooksRunInOrderWithModeAndObject)
{
    ASSERT_EQ(api->ksx_setdbmodhookW(hooksFirst, nullptr), 5100);
    ASSERT_EQ(api->ksx_setdbmodhookW(hooksSecond, nullptr), 5100);
    EXPECT_EQ(api->ksx_isdbmodhook(), 5100);
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    EXPECT_EQ(hooksHeard, (std::vector<std::string>{"first:4+", "second:4+"}));

    // A failing first hook makes the call fail; the second still runs.
    hooksHeard.clear();
    hooksFirstAnswer = -5001;
    EXPECT_EQ(api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kModified, line), -5001);
    EXPECT_EQ(hooksHeard, (std::vector<std::string>{"first:1+", "second:1+"}));

    // Erasing calls them with mode 2; outside a hook the mode is 0 and there is no object.
    hooksHeard.clear();
    hooksFirstAnswer = 5100;
    unsigned long name[2] = {0, 0};
    CTqAPI::GetADSName(line, name);
    ASSERT_EQ(api->ksx_entdel(name), 5100);
    EXPECT_EQ(hooksHeard, (std::vector<std::string>{"first:2+", "second:2+"}));
    EXPECT_EQ(api->ksx_entmod_type(), 0);
    const unsigned long none[2] = {0, 0};
    unsigned long next[2] = {1, 1};
    EXPECT_EQ(api->ksx_entnext_dbhook(none, next), -5001);
    EXPECT_EQ(api->ksx_entnext_dbhook(name, next), -5001);
    EXPECT_EQ(api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kModified, OdDbObjectId()), -5001);

    // Registering the first again moves it to the end.
    hooksHeard.clear();
    api->ksx_setdbmodhookW(hooksFirst, nullptr);
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    EXPECT_EQ(hooksHeard, (std::vector<std::string>{"second:4+", "first:4+"}));
}

TEST_F(ApiHooksTest, HookOfAnApplicationSeesOnlyItsObjectsAndStaysUntilPurged)
{
    const OdDbObjectId tagged = lineWithXData(L"HOOKAPP");
    const OdDbObjectId plain = addLine(OdGePoint3d(5, 5, 0), OdGePoint3d(6, 6, 0));
    ASSERT_EQ(api->ksx_setdbmodhookW(hooksFirst, L"HOOKAPP"), 5100);
    EXPECT_EQ(api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kModified, plain), 5100);
    EXPECT_TRUE(hooksHeard.empty());
    EXPECT_EQ(api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kModified, tagged), 5100);
    EXPECT_EQ(hooksHeard, (std::vector<std::string>{"first:1+"}));

    // Only a purge takes a hook registered with an application out.
    EXPECT_EQ(api->ksx_deldbmodhook(hooksFirst), 5000);
    EXPECT_EQ(api->ksx_isdbmodhook(), 5100);
    ASSERT_EQ(api->ksx_setdbmodhookW(hooksSecond, nullptr), 5100);
    EXPECT_EQ(api->ksx_deldbmodhook(hooksSecond), 5100);
    EXPECT_EQ(api->ksx_deldbmodhook(hooksSecond), 5000);
    EXPECT_EQ(api->ksx_purgedbmodhooklist(), 5100);
    EXPECT_EQ(api->ksx_isdbmodhook(), -5001);
}

TEST_F(ApiHooksTest, HookChangingItsObjectDoesNotRunAgain)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    ASSERT_EQ(api->ksx_setdbmodhookW(hooksChanger, nullptr), 5100);
    EXPECT_EQ(api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kModified, line), 5100);
    EXPECT_EQ(hooksHeard, (std::vector<std::string>{"changer"}));
    OdSmartPtr<OdDbLine> changed = OdDbLine::cast(line.openObject(OdDb::kForRead).get());
    ASSERT_FALSE(changed.isNull());
    EXPECT_EQ(std::wstring(changed->layer().c_str()), L"CHANGED");
    EXPECT_FALSE(api->GetDatabaseReactor()->IsInCall());
    // Outside a hook there is no object to change.
    EXPECT_EQ(api->ksx_entmod_dbhookW(nullptr), -5001);
}

TEST_F(ApiHooksTest, MouseHookMaskIsClamped)
{
    std::unique_ptr<CKSXMouseReactor> own;
    if (CKSXMouseReactor::s_pKSXMouseReactor == nullptr)
    {
        own = std::make_unique<CKSXMouseReactor>();
        CKSXMouseReactor::s_pKSXMouseReactor = own.get();
    }
    const struct
    {
        short mask;
        int stored;
    } cases[] = {{12, 7}, {-1, 0}, {5, 5}, {0, 0}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(api->ksx_setmousehook(hooksMouse, test.mask), 5100);
        EXPECT_EQ(api->ksx_ismousehook(), test.stored) << test.mask;
    }
    EXPECT_EQ(api->ksx_delmousehook(), 5100);
    EXPECT_EQ(CKSXMouseReactor::GetHook(), nullptr);
    EXPECT_EQ(api->ksx_ismousehook(), 0);
    if (own != nullptr)
        CKSXMouseReactor::s_pKSXMouseReactor = nullptr;
}

TEST_F(ApiHooksTest, ExtendedSelectionHook)
{
    CKSXSelectReactor* reactor = api->GetSelectReactor();
    void* previous = reinterpret_cast<void*>(&hooksMouse);
    ASSERT_EQ(api->ksx_setselecthookex(hooksExProc, &previous), 5100);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(api->ksx_setselecthookex(hooksExProc, &previous), 5100);
    EXPECT_EQ(previous, reinterpret_cast<void*>(&hooksExProc));

    // Without a set, or with an empty one, there is nothing to run.
    EXPECT_EQ(reactor->CallHookEx(), 5100);
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    unsigned long name[2] = {0, 0};
    ASSERT_EQ(api->ksx_ssgetW(L"X", nullptr, nullptr, nullptr, name), 5100);
    reactor->SetExSelectionSet(api->GetKSXSelectionSets()->GetSS(name));
    hooksExAnswer = -5001;
    EXPECT_EQ(reactor->CallHookEx(), -5001);
    EXPECT_EQ(hooksExCalls, 1);

    // A CAD-library error is reported and refused; any other passes on. Either way
    // the next call runs again.
    services.events.clear();
    hooksExAnswer = 1;
    EXPECT_EQ(reactor->CallHookEx(), -5001);
    hooksExAnswer = 2;
    EXPECT_THROW(reactor->CallHookEx(), std::runtime_error);
    EXPECT_EQ(services.events, QStringList({"box:KSX_Error|Error in HOOK-function.|8208",
                                            "box:KSX_Error|Error in HOOK-function.|8208"}));
    EXPECT_FALSE(reactor->IsInCall());
    hooksExAnswer = 5100;
    EXPECT_EQ(reactor->CallHookEx(), 5100);
    EXPECT_EQ(hooksExCalls, 4);

    EXPECT_EQ(api->ksx_delselecthookex(), 5100);
    EXPECT_EQ(reactor->GetExHookProc(), nullptr);
    EXPECT_EQ(reactor->GetExSelectionSet(), nullptr);
}

int hooksReentering(unsigned long*)
{
    return hooksApi->GetSelectReactor()->CallHookEx();
}

TEST_F(ApiHooksTest, ExtendedSelectionHookCalledFromItselfFails)
{
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    unsigned long name[2] = {0, 0};
    ASSERT_EQ(api->ksx_ssgetW(L"X", nullptr, nullptr, nullptr, name), 5100);
    ASSERT_EQ(api->ksx_setselecthookex(hooksReentering, nullptr), 5100);
    CKSXSelectReactor* reactor = api->GetSelectReactor();
    reactor->SetExSelectionSet(api->GetKSXSelectionSets()->GetSS(name));
    EXPECT_EQ(reactor->CallHookEx(), -5001);
    EXPECT_EQ(drawing->getERRNO(), 95);
    EXPECT_FALSE(reactor->IsInCall());
    api->ksx_delselecthookex();
}
} // namespace
