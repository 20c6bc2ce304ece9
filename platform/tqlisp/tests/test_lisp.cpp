// The engine library opened by name through the CAD library's linker, its entry
// points and the usage recorder.

#include <TqLISP/TqLISP.h>

#include <Tq/CTqCIPRecorder.h>

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDynamicLinker.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

class Lisp : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override
    {
        odUninitialize();
        standin::resetAll();
    }
};

TEST_F(Lisp, OpenedByNameFromTheModuleFolder)
{
    void* handle = odrxDynamicLinker()->loadLibrary(OdString(L"libTQLISP.so"));
    ASSERT_NE(handle, nullptr);
    auto create = reinterpret_cast<CTqLISP* (*)()>(dlsym(handle, "CreateTqLISP"));
    auto destroy = reinterpret_cast<void (*)(CTqLISP*)>(dlsym(handle, "DeleteTqLISP"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);

    standin::CallLog::clear();
    CTqLISP* engine = create();
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->Loaded());
    engine->RunStartup();
    EXPECT_TRUE(engine->Loaded());
    engine->Shutdown();
    destroy(engine);
    odrxDynamicLinker()->unloadLibrary(handle);
    EXPECT_EQ(standin::CallLog::take("lisp"),
              (Lines{"CreateTqLISP", "RunStartup", "Shutdown", "DeleteTqLISP"}));
}

TEST_F(Lisp, EvaluatesNothingYet)
{
    CTqLISP* engine = CreateTqLISP();
    OdSmartPtr<OdResBuf> result = OdResBuf::newRb(5003, OdString(L"old"));
    EXPECT_EQ(engine->Evaluate(CTqString("(+ 1 2)"), result, true), 65516);
    EXPECT_TRUE(result.isNull());
    EXPECT_TRUE(engine->GetFunctionName().empty());
    std::vector<CTqString> apps{CTqString("x.lsp")};
    engine->GetLoadedLispApps(apps);
    EXPECT_TRUE(apps.empty());
    DeleteTqLISP(engine);
    EXPECT_EQ(standin::CallLog::take("lisp"),
              (Lines{"CreateTqLISP", "Evaluate (+ 1 2)", "DeleteTqLISP"}));
}

TEST_F(Lisp, EnginesAreIndependent)
{
    CTqLISP* first = CreateTqLISP();
    CTqLISP* second = CreateTqLISP();
    first->RunStartup();
    EXPECT_FALSE(second->Loaded());
    DeleteTqLISP(first);
    DeleteTqLISP(second);
}

TEST_F(Lisp, RecorderIsOnePerProcess)
{
    CTqCIPRecorder* recorder = GetUnknownCommandRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(GetUnknownCommandRecorder(), recorder);
}

} // namespace
