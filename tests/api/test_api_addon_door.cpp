// The add-on interface as code from outside meets it: libraries that cannot be bound
// or whose entry throws are refused and the program goes on, one library is one
// add-on however its name is spelt, an add-on cannot pull its library from under its
// own running code, and calls from another thread change nothing.

#include "LispBridgeTestSupport.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>

#include <string>
#include <vector>

namespace
{

class AddOnDoor : public lispbridgetest::LispBridgeFixture
{
protected:
    void TearDown() override
    {
        evaluate(L"(xunload \"libTqTestAddOn.so\")");
        LispBridgeFixture::TearDown();
    }

    // The value of expression as interface nodes ("5005:a", "5003:4").
    std::vector<std::string> value(const wchar_t* expression)
    {
        const std::wstring kept = std::wstring(L"(setq tqvalue ") + expression + L")";
        EXPECT_EQ(evaluate(kept.c_str()), 5100) << CTqString(expression).ansi_str();
        return symbol(L"tqvalue");
    }
    std::vector<std::string> loaded() { return value(L"(ads)"); }
};

TEST_F(AddOnDoor, LibrariesThatCannotServeAreRefusedAndTheProgramGoesOn)
{
    struct Case
    {
        const wchar_t* name;
        const char* why;
    };
    const Case cases[] = {
        // A symbol no library defines: refused at load, not at its first call.
        {L"libTqFaulty_unbound.so", "unbound"},
        // The entry throws: a refusal, and nothing stays half-loaded.
        {L"libTqFaulty_throws.so", "throws"},
        {L"libTqNoSuchAddOn.so", "missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::wstring load = std::wstring(L"(xload \"") + c.name + L"\" \"refused\")";
        // Twice: a second try is a second refusal, not a "loaded" of a library that is
        // not there.
        EXPECT_EQ(value(load.c_str()), std::vector<std::string>{"5005:refused"});
        EXPECT_EQ(value(load.c_str()), std::vector<std::string>{"5005:refused"});
        EXPECT_EQ(api->ksx_xunloadW(c.name), -5001);
    }
    // The program goes on: LISP answers.
    EXPECT_EQ(value(L"(+ 1 2)"), std::vector<std::string>{"5003:3"});
}

TEST_F(AddOnDoor, OneLibraryIsOneAddOnHoweverItsNameIsSpelt)
{
    for (const wchar_t* name : {L"(xload \"libTqTestAddOn.so\")", L"(xload \"TqTestAddOn\")",
                                L"(xload \"LIBTQTESTADDON.SO\")", L"(xload \"tqtestaddon\")"})
        ASSERT_EQ(evaluate(name), 5100) << CTqString(name).ansi_str();
    EXPECT_EQ(value(L"(tqaddon-loads)"), std::vector<std::string>{"5003:1"});
    // Unloading one spelling unloads the add-on: its functions go with it.
    ASSERT_EQ(evaluate(L"(xunload \"TQTESTADDON\")"), 5100);
    EXPECT_NE(evaluate(L"(tqaddon-loads)"), 5100);
    EXPECT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), -5001);
    // Loaded again, it hears of its load again.
    ASSERT_EQ(evaluate(L"(xload \"TqTestAddOn\")"), 5100);
    EXPECT_EQ(value(L"(tqaddon-loads)"), std::vector<std::string>{"5003:1"});
}

TEST_F(AddOnDoor, EachDocumentThatLoadsTheLibraryGetsItsCommandsAndTheLastLetsItGo)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    // The second drawing gets a LISP engine of its own, as every document does.
    struct OwnEngines : CTqLISPModule
    {
        CTqLISP* CreateTqLISP() override { return ::CreateTqLISP(); }
        void ReleaseTqLISP(CTqLISP* gone) override { DeleteTqLISP(gone); }
    } ownEngines;
    services.lispModule = &ownEngines;
    struct Restore
    {
        decltype(services.lispModule)* slot;
        decltype(services.lispModule) original;
        ~Restore() { *slot = original; }
    } restore{&services.lispModule, &engines};
    auto* second = dynamic_cast<CTqDocumentImpl*>(
        manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetTqLISP(), document->GetTqLISP());
    CTqAPIImpl* other = second->GetTqAPIImpl();
    auto evaluateIn = [](CTqAPIImpl* in, const wchar_t* text)
    {
        ksx_resbufW* out = nullptr;
        const int status = in->ksx_invoke_lispW(text, &out);
        in->ksx_relrbW(out);
        return status;
    };
    auto linesOf = [](CTqDocumentImpl* of)
    {
        int count = 0;
        OdDbBlockTableRecordPtr space = of->GetDatabase()->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            ++count;
        return count;
    };
    ASSERT_EQ(evaluateIn(other, L"(xload \"TqTestAddOn\")"), 5100);
    // Its entry ran once; its command is the second drawing's own and draws there.
    ASSERT_EQ(evaluateIn(other, L"(setq n (tqaddon-loads))"), 5100);
    ksx_resbufW* loads = nullptr;
    ASSERT_EQ(other->ksx_getsymW(L"n", &loads), 5100);
    ASSERT_NE(loads, nullptr);
    EXPECT_EQ(loads->resval.rint, 1);
    other->ksx_relrbW(loads);
    const int before = linesOf(second);
    EXPECT_EQ(other->ksx_commandW(5005, L"TQADDONLINE", 0), 5100);
    EXPECT_EQ(linesOf(second), before + 1);
    // The second drawing closes with the library loaded: the first still has it, and
    // the library has not heard of an unload.
    manager.CloseDocument(second);
    ASSERT_EQ(manager.GetDocumentCount(), 1);
    services.lispModule = &engines;
    const int first = linesOf(document);
    EXPECT_EQ(api->ksx_commandW(5005, L"TQADDONLINE", 0), 5100);
    EXPECT_EQ(linesOf(document), first + 1);
    EXPECT_EQ(value(L"(tqaddon-loads)"), std::vector<std::string>{"5003:1"});
}

TEST_F(AddOnDoor, AnAddOnCannotUnloadItselfFromItsOwnCode)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    // Its function asks the interface to unload its own library: refused, and the
    // library stays with its code running.
    EXPECT_EQ(value(L"(tqaddon-unload)"), std::vector<std::string>{"5003:-5001"});
    EXPECT_EQ(value(L"(tqaddon-echo 1)"), (std::vector<std::string>{"5016", "5003:1", "5017"}));
    // From outside its code the unload goes ahead.
    EXPECT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
}

TEST_F(AddOnDoor, CallsFromAnotherThreadChangeNothing)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    const std::size_t before = lines().size();
    // The entmake from the other thread and the list it asked for are both refused
    // (the two numbers come back as LISP reads them, a 2D point).
    EXPECT_EQ(value(L"(tqaddon-thread)"), std::vector<std::string>{"5002:-5001,0,0"});
    EXPECT_EQ(lines().size(), before);
    // The same from the main thread works.
    EXPECT_EQ(evaluate(L"(c:tqaddonline)"), 5100);
    EXPECT_EQ(lines().size(), before + 1);
}

TEST_F(AddOnDoor, AnEntryThatThrowsAtItsUnloadIsReportedAndTheLibraryGoes)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    ASSERT_EQ(value(L"(tqaddon-throwonunload)"), std::vector<std::string>{"5021"});
    EXPECT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
    EXPECT_NE(evaluate(L"(tqaddon-loads)"), 5100);
    // Loaded again, it is an add-on like before.
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    EXPECT_EQ(value(L"(tqaddon-loads)"), std::vector<std::string>{"5003:1"});
}

} // namespace
