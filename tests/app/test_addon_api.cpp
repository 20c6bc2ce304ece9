// The C-level interface object's module and LISP requests: module loads through the
// add-on registry, LISP file loads through the document's engine, and evaluations
// without an engine.

#include "AddOnTestSupport.h"

#include "app/TqAppInfoImpl.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqAppInfo.h>
#include <TqLISP/TqLISPEntry.h>

#include <StandIn/CallLog.h>

using addontest::RegistryFixture;
using addontest::TestDocument;

namespace
{

// Services that hand out the fixture's registry.
class RegistryServices : public addontest::AddOnServices
{
public:
    CTqApplicationsImpl* registry = nullptr;
    CTqApplicationsImpl* GetTqApplicationsImpl() override { return registry; }
    // A command ending in a document clears the user break.
    void SetUserBreak(bool) override {}
};

// An engine whose answer and behaviour during an evaluation a test decides.
class ScriptedLisp : public CTqLISP
{
public:
    int status = 0;
    int loadStatus = 5100;
    QStringList expressions;
    QStringList loaded;

    int LoadLisp(const CTqString& path) override
    {
        loaded << path.toQString();
        return loadStatus;
    }
    void Attach(CTqLISPKernel*) override {}
    void RunStartup() override {}
    void Shutdown() override {}
    CTqString GetFunctionName() override { return CTqString(L""); }
    int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>&, bool) override
    {
        expressions << expression.toQString();
        return status;
    }
    void GetLoadedLispApps(std::vector<CTqString>&) override {}
};

class AddOnApiTest : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        registryServices.host = &host;
        registryServices.folder = folder.path();
        registryServices.registry = &registry;
        SetTqSystemServices(&registryServices);
    }

    RegistryServices registryServices;
};

} // namespace

TEST_F(AddOnApiTest, ModulesLoadAndUnloadThroughTheRegistry)
{
    TestDocument document(log, newDrawing());
    CTqAPIImpl api;
    api.SetDatabase(document.document.get());

    EXPECT_EQ(api.ksx_drxloadW(L"/m/Tool.lsp"), 5100);
    ASSERT_EQ(registry.GetAppCount(), 1);
    EXPECT_EQ(registry.GetAppInfo(0)->GetStatus(), CTqAppInfo::kStatusLoaded);
    // A module the linker cannot load stays listed as failed and is reported so.
    EXPECT_EQ(api.ksx_drxloadW(L"Missing.tx"), -5001);
    EXPECT_EQ(registry.GetAppCount(), 2);

    EXPECT_EQ(api.ksx_drxunloadW(L"/m/Tool.lsp"), 5100);
    // Unloading again: the entry is listed but loaded nowhere, so nothing is left to do.
    EXPECT_EQ(api.ksx_drxunloadW(L"/m/Tool.lsp"), 5100);
    EXPECT_EQ(registry.GetAppInfo(0)->GetStatus(), CTqAppInfo::kStatusNotLoaded);
    EXPECT_EQ(api.ksx_drxunloadW(L"never.lsp"), -5001);
    EXPECT_EQ(api.ksx_drxloadW(nullptr), -5001);

    // Without a registry nothing can be loaded.
    registryServices.registry = nullptr;
    EXPECT_EQ(api.ksx_drxloadW(L"/m/Tool.lsp"), -5001);
}

TEST_F(AddOnApiTest, LispFilesLoadThroughTheEnginesLoader)
{
    ScriptedLisp lisp;
    TestDocument document(log, newDrawing(), &lisp);
    CTqAPIImpl api;
    api.SetDatabase(document.document.get());

    // The name reaches the engine as it is, never spliced into an expression.
    EXPECT_EQ(api.ksx_loadW(L"/a/b \"c\"\\d.lsp"), 5100);
    EXPECT_EQ(lisp.loaded, QStringList{QStringLiteral("/a/b \"c\"\\d.lsp")});
    EXPECT_TRUE(lisp.expressions.isEmpty());

    // The engine's answer is the answer.
    for (const int answer : {5100, -5002, -5001})
    {
        lisp.loadStatus = answer;
        EXPECT_EQ(api.ksx_loadW(L"x.lsp"), answer);
    }

    registryServices.lispModule = nullptr;
    TestDocument withoutEngine(log, newDrawing());
    api.SetDatabase(withoutEngine.document.get());
    EXPECT_EQ(api.ksx_loadW(L"x.lsp"), -5001);
    CTqAPIImpl unbound;
    EXPECT_EQ(unbound.ksx_loadW(L"x.lsp"), -5001);
}

TEST_F(AddOnApiTest, EvaluationWithoutEngineAnswersEmpty)
{
    registryServices.lispModule = nullptr;
    TestDocument document(log, newDrawing());
    CTqAPIImpl api;
    api.SetDatabase(document.document.get());

    OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNorm);
    EXPECT_EQ(api.ksx_invoke_lispW(L"(+ 1 2)", result), 5100);
    EXPECT_TRUE(result.isNull());
}

TEST_F(AddOnApiTest, EvaluationRunsInTheDocumentsOwnEngine)
{
    CTqLISP* engine = CreateTqLISP();
    ASSERT_NE(engine, nullptr);
    {
        TestDocument document(log, newDrawing(), engine);
        CTqAPIImpl api;
        api.SetDatabase(document.document.get());
        OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNorm);
        // At the quiescent command line the value is echoed, not kept: the call
        // succeeds with no result.
        EXPECT_EQ(api.ksx_invoke_lispW(L"(+ 1 2)", result), 5100);
        EXPECT_TRUE(result.isNull());
        // An evaluation error reaches the caller as a failure.
        EXPECT_EQ(api.ksx_invoke_lispW(L"(car 1)", result), -5001);
    }
    DeleteTqLISP(engine);
}

TEST_F(AddOnApiTest, LoadedApplicationsEndWithTheExtendedApiModules)
{
    registry.Add(CTqString(L"/m/ext/Tool.zrx"), nullptr)->SetType(CTqAppInfo::kTypeExtendedApi);
    registry.Add(CTqString(L"/m/x.lsp"), nullptr)->SetType(CTqAppInfo::kTypeLisp);
    CTqAPIImpl api;
    struct Case
    {
        int flags;
        QStringList last;
    };
    // Upper-cased; 0x100 keeps the file names only; LISP files of the registry are no modules.
    for (const Case& c :
         {Case{0x4, {QStringLiteral("/M/EXT/TOOL.ZRX")}}, Case{0x104, {QStringLiteral("TOOL.ZRX")}},
          Case{0, {QStringLiteral("/M/EXT/TOOL.ZRX")}}})
    {
        ksx_resbufW* list = nullptr;
        EXPECT_EQ(api.ksx_loaded_appsW(c.flags, &list), 5100);
        QStringList names;
        for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
            names << QString::fromWCharArray(node->resval.rstring);
        api.ksx_relrbW(list);
        ASSERT_FALSE(names.isEmpty()) << c.flags;
        EXPECT_EQ(names.mid(names.size() - c.last.size()), c.last) << c.flags;
        if (c.flags != 0)
            EXPECT_EQ(names, c.last) << c.flags;
    }
}
