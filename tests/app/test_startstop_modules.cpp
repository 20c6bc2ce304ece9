// The CAD-library start and stop of the services object against the stand-in linker:
// the command modules in their order and under their conditions, the required-module
// message, the stop's unload list, the start counter and the hooks it installs.

#include "api/KSXMouseReactor.h"
#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqAppInfo.h>
#include <Tq/CTqExecutionContext.h>
#include <OdGi/OdGiRasterImage.h>
#include <TqExport/StandInHooks.h>
#include <TqFileDialogs/StandInHooks.h>

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqGeometryClipper.h>
#include <Tq/CTqObjectManager.h>
#include <Tq/CTqRasterImage.h>
#include <TqRenderBase/CTqGiXForm.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdGi/OdGiRasterImage.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqViewDrawInfo.h>
#include <OdDb/OdCmAcadPalette.h>
#include <OdGe/OdGeExtents3d.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <StandIn/CallLog.h>

#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdDb/TqDbExtension.h>
#include <TqRenderBase/CTqEditor.h>
#include <OdDb/TqDbRootExtension.h>
#include <OdGe/CTqGeExtension.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDLinkerReactor.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/TqRootExtension.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <TqRenderBase/CTqGsViewGate.h>

#include <OdDb/OdDbAbstractViewportData.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdGi/OdGsView.h>

#include <functional>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{

// The modules whose absence brings up the failure message. Most tests make just these available,
// so the other names of the load order are asked for and not found, which must stay silent.
const char* const kRequired[] = {"TQGripPoints", "TQProperties",  "TQCurves", "TQEvalWatcher",
                                 "TQCommands",   "TQDimCommands", "TqCharMap"};

// What a start asks for with the default resource values. "TqConstraints", "jwApi" and the edition
// module are not in it, as they depend on resource values that single tests set.
const std::vector<std::string> kLoadOrder = {
    "TQGripPoints", "TQProperties",  "TQCurves",    "TQEvalWatcher",     "TqCIP",    "ExtCommands",
    "TQCommands",   "TQDimCommands", "TqStandards", "TqDesignResources", "TqCharMap"};

// The stop has its own order, not the reverse of the load order, and names modules the start never
// asked for, such as "TD_DynBlocks". Some spellings differ in case from the load order ("TQCIP"
// against "TqCIP"), which is why comparisons go through lower().
const std::vector<std::string> kUnloadOrder = {
    "TqStandards",   "TqDesignResources", "TqConstraints", "TQGripPoints",  "TQProperties",
    "TQCurves",      "TD_DynBlocks",      "TQCIP",         "TqEvalWatcher", "TQCommands",
    "TQDimCommands", "TQCommandsPro",     "ExtCommands",   "TqCharMap"};

// The text is looked for in the kernel log, so it has to match the program's message exactly, line
// break included.
const char* const kFailureText = "Failed to load modules. The application will close.\n"
                                 "Please reinstall the application.";

// Works on its own copy, so the constant tables stay as they are. The character goes in as
// unsigned because tolower is undefined for negative values.
std::vector<std::string> lower(std::vector<std::string> names)
{
    for (std::string& name : names)
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
    return names;
}

// A module folder holding only the modules a test names, linked from the build's one.
class StartStop : public ::testing::Test
{
protected:
    // The old module path is saved by the initialiser before the body replaces it. The services
    // member is already constructed when the body runs; the paths and resources set here only have
    // to be in place before InitializeDWGDirect.
    StartStop() : m_original(qgetenv("TQ_MODULE_PATH"))
    {
        qputenv("TQ_MODULE_PATH", QFile::encodeName(m_folder.path()));
        // The module folder is also the application folder, where the character-map
        // module finds its tables and the edition module must lie.
        SetApplicationDirPath(CTqString(m_folder.path()));
        SetTqResources(&m_resources);
        standin::CallLog::clear();
    }
    // The body runs before the members are destroyed, so the global resources pointer is cleared
    // while m_resources still exists and never points to a dead object.
    ~StartStop() override
    {
        SetTqResources(nullptr);
        SetApplicationDirPath(CTqString(L""));
        qputenv("TQ_MODULE_PATH", m_original);
    }

    // Makes the named modules available; false when the build has not made one.
    bool provide(const std::vector<std::string>& names)
    {
        // A name that was already provided makes the link fail and the result false, because
        // QFile::link does not replace an existing file. Tests that need more modules therefore
        // name only the additional ones in a second call. Links made before a failure stay in the
        // folder.
        for (const std::string& name : names)
        {
            const QString file = QString::fromStdString(name) + QStringLiteral(".tx");
            QString source;
            // The original path is a list separated by colons. The loop does not stop at a match,
            // so when several folders hold the module the last one wins.
            for (const QString& folder : QString::fromLocal8Bit(m_original).split(':'))
            {
                if (QFile::exists(QDir(folder).filePath(file)))
                    source = QDir(folder).filePath(file);
            }
            if (source.isEmpty() || !QFile::link(source, QDir(m_folder.path()).filePath(file)))
                return false;
        }
        return true;
    }

    // Tests assert this before the first start, since a required module that was not built would
    // otherwise show up as a failure message and a wrong exit state.
    bool provideRequired()
    {
        return provide(std::vector<std::string>(std::begin(kRequired), std::end(kRequired)));
    }

    // Names the linker was asked for by one operation ("loadApp", "unloadModule").
    static std::vector<std::string> asked(const std::vector<std::string>& lines,
                                          const std::string& operation)
    {
        // Gives the names in the order of the log, failed loads included: "linker: loadApp TqCIP
        // missing" yields "TqCIP". The space at the end of the prefix keeps an operation from
        // matching a longer one that begins alike.
        std::vector<std::string> names;
        const std::string prefix = "linker: " + operation + " ";
        for (const std::string& line : lines)
        {
            if (line.rfind(prefix, 0) == 0)
            {
                const std::string rest = line.substr(prefix.size());
                // With nothing after the name, find returns npos and substr takes the whole rest,
                // so both line forms work.
                names.push_back(rest.substr(0, rest.find(' ')));
            }
        }
        return names;
    }

    // Takes out three modules that the order tables do not list, so that a comparison covers the
    // command modules alone.
    static std::vector<std::string> withoutServiceModules(std::vector<std::string> names)
    {
        std::erase_if(
            names, [](const std::string& n)
            { return n == "PdfModuleVI" || n == "TD_DgnUnderlay" || n == "RxRasterServices"; });
        return names;
    }

    // Only peeks at the log, so it can be called repeatedly without losing lines. The count runs
    // from the last time the log was cleared, so a test with several starts has to clear it
    // between them.
    static int failureBoxes()
    {
        int count = 0;
        for (const std::string& line : standin::CallLog::peek("kernel"))
        {
            if (line.find(kFailureText) != std::string::npos)
                ++count;
        }
        return count;
    }

    // Removes itself with the links in it when the fixture goes; the modules they point to stay in
    // the build folder.
    QTemporaryDir m_folder;
    QByteArray m_original;
    CTqResourcesImpl m_resources{CTqString(L"")};
    // Declared last and so destroyed first, while the resources and the module folder are still
    // there.
    CTqSystemServicesImpl services;
};

TEST_F(StartStop, LoadsTheModulesInTableOrderAndUnloadsThemInTheListedOrder)
{
    ASSERT_TRUE(provideRequired()) << "command modules not built";
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    // Taking the log also empties it, so the second take below holds only what the stop wrote.
    const auto started = standin::CallLog::take("odroot");
    EXPECT_EQ(withoutServiceModules(asked(started, "loadApp")), kLoadOrder);
    EXPECT_EQ(failureBoxes(), 0);
    EXPECT_FALSE(services.IsApplicationExiting());
    // The modules are still loaded after the start.
    EXPECT_FALSE(odrxDynamicLinker()->getModule(OdString(L"TQCommands")).isNull());

    // The stop asks for all fourteen names although only the seven required modules were
    // available, so unloading a module that was never loaded must do no harm.
    services.UninitializeDWGDirect();
    const auto stopped = standin::CallLog::take("odroot");
    // The linker logs a loaded module under the name it was loaded with.
    EXPECT_EQ(lower(asked(stopped, "unloadModule")), lower(kUnloadOrder));
    for (const char* name : kRequired)
        EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(CTqString(name))).isNull())
            << name << " stays loaded";
}

TEST_F(StartStop, DgnImportFollowsDevOptionsBitAtLoadAndUnload)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    EXPECT_EQ(std::count(kLoadOrder.begin(), kLoadOrder.end(), "DGNImport"), 0);
    // The bit is set only after the start, yet the stop asks for "DGNImport", and as the first of
    // all. The stop thus judges the value it finds at that moment and does not remember what was
    // loaded. The value must be set before the stop, which takes the host services away.
    services.GetHostAppServices()->setDEVOPTIONS(0x400);
    services.UninitializeDWGDirect();
    const auto stopped = asked(standin::CallLog::take("odroot"), "unloadModule");
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.front(), "DGNImport");
}

TEST_F(StartStop, OptionalModulesByConditionFromTheResources)
{
    ASSERT_TRUE(provideRequired());
    // Both switches must be on before the start, as the conditions are judged while the modules
    // are loaded.
    standin::kernel::resources().constraintsModuleEnabled = true;
    standin::kernel::resources().automationModuleEnabled = true;
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    const auto loads = withoutServiceModules(asked(standin::CallLog::take("odroot"), "loadApp"));
    // Compared with the default order, "TqConstraints" comes in after "TqCIP" and "jwApi" between
    // "TQCommands" and "TQDimCommands". The other names keep their places.
    const std::vector<std::string> expected = {
        "TQGripPoints",  "TQProperties",      "TQCurves",   "TQEvalWatcher", "TqCIP",
        "TqConstraints", "ExtCommands",       "TQCommands", "jwApi",         "TQDimCommands",
        "TqStandards",   "TqDesignResources", "TqCharMap"};
    EXPECT_EQ(loads, expected);
    // "jwApi" is required: its absence is reported.
    EXPECT_EQ(failureBoxes(), 1);
    EXPECT_TRUE(services.IsApplicationExiting());
    standin::CallLog::clear();
    // The stop asks for "jwApi" although its load failed, so here too the condition counts and not
    // the outcome of the load.
    services.UninitializeDWGDirect();
    const auto unloads = asked(standin::CallLog::take("odroot"), "unloadModule");
    EXPECT_NE(std::find(unloads.begin(), unloads.end(), "jwApi"), unloads.end());
}

TEST_F(StartStop, MissingRequiredModulesAreReportedOnceAndTheStartCompletes)
{
    // Four of the seven required modules are left out: "TQCurves", "TQEvalWatcher", "TQCommands"
    // and "TQDimCommands". They still give one message together, not four.
    ASSERT_TRUE(provide({"TQGripPoints", "TQProperties", "TqCharMap"}));
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    EXPECT_EQ(failureBoxes(), 1);
    EXPECT_TRUE(services.IsApplicationExiting());
    // Every module was still asked for: the exit is asked only after the last one.
    EXPECT_EQ(withoutServiceModules(asked(standin::CallLog::take("odroot"), "loadApp")),
              kLoadOrder);
    // A start that asked for the exit counts like any other, so it needs its matching stop.
    EXPECT_EQ(services.GetStartCount(), 1);
    services.UninitializeDWGDirect();
}

TEST_F(StartStop, MissingOptionalModulesStartSilently)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    const auto loads = standin::CallLog::take("odroot");
    // Whole log lines are compared here because asked() cuts off the word "missing", and the point
    // is that these loads were tried and failed without a message.
    for (const char* optional : {"TqCIP", "ExtCommands", "TqStandards"})
        EXPECT_NE(std::find(loads.begin(), loads.end(),
                            std::string("linker: loadApp ") + optional + " missing"),
                  loads.end());
    EXPECT_EQ(failureBoxes(), 0);
    EXPECT_FALSE(services.IsApplicationExiting());
    services.UninitializeDWGDirect();
}

TEST_F(StartStop, EditionModuleMustLieInTheApplicationFolder)
{
    ASSERT_TRUE(provideRequired());
    standin::kernel::resources().editionModuleFileName = CTqString(L"TqEditionNowhere.tx");
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    const auto loads = asked(standin::CallLog::take("odroot"), "loadApp");
    // The linker is not even asked for an edition module that has no file in the application
    // folder, but the module still counts as required and missing, so the message appears.
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "TqEditionNowhere"), 0);
    EXPECT_EQ(failureBoxes(), 1);
    services.UninitializeDWGDirect();
}

TEST_F(StartStop, EditionModuleInTheApplicationFolderIsLoadedByItsNameWithoutExtension)
{
    ASSERT_TRUE(provideRequired());
    // An empty file passes the check for existence but cannot be loaded as a module. This
    // separates the two conditions: the linker is asked, and the load then fails.
    QFile broken(QDir(m_folder.path()).filePath(QStringLiteral("TqEdition.tx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.close();
    standin::kernel::resources().editionModuleFileName = CTqString(L"TqEdition.tx");
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    const auto lines = standin::CallLog::take("odroot");
    const auto loads = asked(lines, "loadApp");
    // Guards the index used next. The list is not passed through withoutServiceModules(), so the
    // index also relies on those modules being asked for later than the edition module.
    ASSERT_GT(loads.size(), 7u);
    EXPECT_EQ(loads[6], "TqEdition"); // after "ExtCommands", before "TQCommands"
    // It is required: a file that does not load is reported.
    EXPECT_EQ(failureBoxes(), 1);
    services.UninitializeDWGDirect();
}

TEST_F(StartStop, SecondStartOnlyCountsAndTheFirstStopOnlyUncounts)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    standin::CallLog::clear();
    // Just a recognisable value for comparing; nothing in this test looks behind the pointer.
    CTqMFCUIImpl* const mfcUi = reinterpret_cast<CTqMFCUIImpl*>(0x10);
    services.InitializeDWGDirect(nullptr, mfcUi, nullptr);
    EXPECT_EQ(services.GetStartCount(), 2);
    EXPECT_EQ(services.GetTqMFCUIImpl(), mfcUi); // the pointers are replaced
    EXPECT_TRUE(asked(standin::CallLog::peek("odroot"), "loadApp").empty());

    services.UninitializeDWGDirect();
    // The count went 1, 2 and back to 1, so the library must still be running: nothing is unloaded
    // and the global services pointer stays set. Only the stop that brings the count to 0 takes
    // things down.
    EXPECT_EQ(services.GetStartCount(), 1);
    EXPECT_TRUE(asked(standin::CallLog::take("odroot"), "unloadModule").empty());
    EXPECT_NE(GetTqSystemServices(), nullptr);

    services.UninitializeDWGDirect();
    EXPECT_EQ(services.GetStartCount(), 0);
    EXPECT_EQ(GetTqSystemServices(), nullptr);
    EXPECT_EQ(odSystemServices(), nullptr);
}

// Refuses the load of one module with a library error.
class RefusingReactor : public OdRxDLinkerReactor
{
public:
    // The linker announces a module before loading it, so throwing here ends the start in the
    // middle of the table, after two modules and before "TQEvalWatcher".
    void rxAppWillBeLoaded(const OdString& moduleName) override
    {
        if (moduleName == OdString(L"TQCurves"))
            throw OdError(eInvalidInput);
    }
};

TEST_F(StartStop, LibraryErrorEndsTheStartSilentlyAndStillCountsIt)
{
    ASSERT_TRUE(provideRequired());
    // A new object of this kind starts with one reference, and attaching takes that reference over
    // without adding another. Without the attach flag the reactor would never be released.
    const OdSmartPtr<RefusingReactor> reactor(new OdRxObjectImpl<RefusingReactor>, kOdRxObjAttach);
    odrxDynamicLinker()->addReactor(reactor.get());
    EXPECT_NO_THROW(services.InitializeDWGDirect(nullptr, nullptr, nullptr));
    odrxDynamicLinker()->removeReactor(reactor.get());
    EXPECT_EQ(services.GetStartCount(), 1);
    const auto loads = asked(standin::CallLog::take("odroot"), "loadApp");
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "TQEvalWatcher"), 0);
    // This differs from a missing module: the error leaves the load loop before the message is
    // reached, so the user sees nothing, while the start is counted and the services stay
    // registered.
    EXPECT_EQ(failureBoxes(), 0);
    EXPECT_EQ(GetTqSystemServices(), &services);

    // The stop has to cope with a half-finished start, in which most of the modules it names were
    // never loaded.
    EXPECT_NO_THROW(services.UninitializeDWGDirect());
    EXPECT_EQ(services.GetStartCount(), 0);
    EXPECT_EQ(GetTqSystemServices(), nullptr);
}

TEST_F(StartStop, RegistersTheServicesAndTheHooksWhileRunning)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    EXPECT_EQ(GetTqSystemServices(), &services);
    EXPECT_EQ(odSystemServices(), services.GetSystemServices());
    // Set through the one object and read through the global pointer, which shows that both lead
    // to the same system services.
    services.SetSystemCodepage(CP_ANSI_1251);
    EXPECT_EQ(odSystemServices()->systemCodePage(), CP_ANSI_1251);
    EXPECT_NE(GetTqDbExtension(), nullptr);
    EXPECT_NE(GetTqGeExtension(), nullptr);
    EXPECT_NE(GetTqDbRootExtension(), nullptr);
    EXPECT_NE(GetTqRootExtension(), nullptr);
    EXPECT_EQ(services.GetHostAppServices()->program(), OdString(L"VIREOQT"));
    // Editor events go through the program's editor while the library runs.
    EXPECT_NE(CTqEditor::cast(odedEditor().get()).get(), nullptr);
    services.UninitializeDWGDirect();
    // Each global hook must be empty again after the stop, or later callers would reach extensions
    // that belong to a stopped library.
    EXPECT_EQ(GetTqDbExtension(), nullptr);
    EXPECT_EQ(GetTqGeExtension(), nullptr);
    EXPECT_EQ(GetTqDbRootExtension(), nullptr);
    EXPECT_EQ(GetTqRootExtension(), nullptr);
    EXPECT_EQ(services.GetHostAppServices(), nullptr);
}

} // namespace

namespace
{

TEST_F(StartStop, DocumentManagerLivesWhileTheLibraryRunsAndTheRegistryAlways)
{
    ASSERT_TRUE(provideRequired());
    EXPECT_EQ(services.GetTqDocumentManager(), nullptr);
    // The applications registry is there before the first start, unlike the document manager,
    // which the start makes and the stop destroys.
    ASSERT_NE(services.GetTqApplicationsImpl(), nullptr);
    EXPECT_EQ(services.GetTqApplications(),
              static_cast<CTqApplications*>(services.GetTqApplicationsImpl()));

    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    CTqDocumentManager* manager = services.GetTqDocumentManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetDocumentCount(), 0);
    EXPECT_NE(CTqAppInfo::desc(), nullptr);
    EXPECT_TRUE(standin::exportlib::isPlotting());
    EXPECT_TRUE(standin::filedialogs::isCreated());

    CTqApplicationsImpl* registry = services.GetTqApplicationsImpl();
    EXPECT_FALSE(registry->IsInitialized());
    // The registry's initialised state follows these two calls and not the start: it is still
    // false after InitializeDWGDirect.
    services.OnArxDllInitialized();
    EXPECT_TRUE(registry->IsInitialized());
    services.OnArxDllUninitialized();
    EXPECT_FALSE(registry->IsInitialized());
    // Closing every document when the main window goes leaves the manager usable.
    services.OnMainFrameAboutToDestroy();
    EXPECT_EQ(services.GetTqDocumentManager(), manager);

    services.UninitializeDWGDirect();
    EXPECT_EQ(services.GetTqDocumentManager(), nullptr);
    EXPECT_EQ(CTqAppInfo::desc(), nullptr);
    EXPECT_FALSE(standin::exportlib::isPlotting());
    EXPECT_FALSE(standin::filedialogs::isCreated());
}

} // namespace

namespace
{

TEST_F(StartStop, RasterImagesComeFromTheRasterServicesModule)
{
    ASSERT_TRUE(provideRequired());
    // The raster module is not among the required ones, so it needs its own call; without it there
    // would be no module to make the image.
    ASSERT_TRUE(provide({"RxRasterServices"}));
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    standin::CallLog::clear();
    // The module makes a raster image; the request reaches it.
    const auto image = services.CreateRasterImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_NE(dynamic_cast<CTqRasterImage*>(image.get()), nullptr);
    // This local variable hides the fixture's asked() for the rest of the test, so the log is
    // searched by hand.
    bool asked = false;
    for (const std::string& line : standin::CallLog::peek("tqcommands"))
        asked = asked || line.find("raster services: new raster image") != std::string::npos;
    EXPECT_TRUE(asked);
    services.UninitializeDWGDirect();
}

} // namespace

namespace
{

// Counts the lines that contain the given text. An empty text is found in every line, so
// kernelLines("") gives the number of all kernel lines.
int kernelLines(const std::string& part)
{
    int count = 0;
    for (const std::string& line : standin::CallLog::peek("kernel"))
    {
        if (line.find(part) != std::string::npos)
            ++count;
    }
    return count;
}

TEST_F(StartStop, MissingFontConfigurationWarnsAndTheStartGoesOn)
{
    ASSERT_TRUE(provideRequired());
    const std::string warning = "Failed to load the \"fontconfig\" module.\n"
                                "The consequence is that some fonts are not available.\n";
    // A load the start began early, on its own thread, is waited for and judged alike.
    for (const bool early : {false, true})
        for (const bool fails : {false, true})
        {
            SCOPED_TRACE(early ? "loaded early" : "loaded in place");
            // The switch must be set before the early load begins, because that load runs on its
            // own thread and may read the switch at once.
            standin::kernel::setFontConfigFails(fails);
            standin::CallLog::clear();
            if (early)
                CTqSystemServicesImpl::StartLoadingFontConfig();
            services.InitializeDWGDirect(nullptr, nullptr, nullptr);
            EXPECT_EQ(kernelLines(warning), fails ? 1 : 0);
            EXPECT_EQ(failureBoxes(), 0);
            EXPECT_FALSE(services.IsApplicationExiting());
            // The big fonts' code pages are loaded in either case, once.
            EXPECT_EQ(kernelLines("LoadBigFontsCodepages"), 1);
            // Each round ends with a stop; otherwise the next start would only raise the counter
            // and load nothing.
            services.UninitializeDWGDirect();
        }
    standin::kernel::setFontConfigFails(false);
}

TEST_F(StartStop, ExecutionContextLivesWhileTheLibraryRuns)
{
    ASSERT_TRUE(provideRequired());
    // Kept instead of assuming null, since a context may already be active when the test begins.
    // The stop has to bring back exactly this one.
    CTqExecutionContext* before = CTqExecutionContext::GetActiveTqExecutionContext();
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    EXPECT_NE(CTqExecutionContext::GetActiveTqExecutionContext(), nullptr);
    services.UninitializeDWGDirect();
    // The stop destroys the library's context: what was active before is again.
    EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext(), before);
}

} // namespace

namespace
{

TEST_F(StartStop, HelpersOfTheRunningLibraryComeAndGoWithIt)
{
    ASSERT_TRUE(provideRequired());
    // Null before the start and null again after the stop: callers may keep none of these pointers
    // beyond the run of the library.
    EXPECT_EQ(services.GetObjectManager(), nullptr);
    EXPECT_EQ(services.GetGeomUtils(), nullptr);

    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_NE(services.GetObjectManager(), nullptr);
    EXPECT_EQ(CTqObjectManager::GetObjectManager(), services.GetObjectManager());
    EXPECT_NE(services.GetGeomUtils(), nullptr);
    EXPECT_NE(CTqGiXForm::desc(), nullptr);
    EXPECT_NE(standin::exportlib::previewDialog(), nullptr);
    EXPECT_FALSE(services.CreateGeometryClipper().isNull());
    EXPECT_FALSE(odedRegCmds()->lookupCmd(OdString(L"_MOUSEHOOK")).isNull());

    services.UninitializeDWGDirect();
    EXPECT_EQ(services.GetObjectManager(), nullptr);
    EXPECT_EQ(CTqObjectManager::GetObjectManager(), nullptr);
    EXPECT_EQ(services.GetGeomUtils(), nullptr);
    EXPECT_EQ(CTqGiXForm::desc(), nullptr);
    EXPECT_EQ(standin::exportlib::previewDialog(), nullptr);
    EXPECT_EQ(CKSXMouseReactor::s_pKSXMouseReactor, nullptr);
    // Without its registered class no clipper can be made.
    try
    {
        // A plain EXPECT_THROW would check only the type of the exception. Catching it by hand
        // lets the test check the error code too, and the failure after the call covers the case
        // that nothing is thrown.
        services.CreateGeometryClipper();
        ADD_FAILURE() << "a clipper was made after the stop";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.code(), eNotInitializedYet);
    }
}

// The mouse hook the test registers: what it was called with and what it saw.
struct HookCall
{
    int calls = 0;
    int button = 0;
    double first[3] = {};
    double second[3] = {};
    // Starts at -1, so a hook that never ran can be told from one that read a real setting.
    short shortcutMenuDuring = -1;
};
// Global because the hook is a plain function pointer and cannot carry an object with it. Tests
// reset it before the calls they count.
HookCall s_hook;
int s_hookAnswer = 5100;

// Each point arrives as three doubles and is copied, so the test can examine it after the call.
// The menu setting is read here because its value during the call cannot be seen from outside.
int recordingHook(int button, const double* point1, const double* point2)
{
    ++s_hook.calls;
    s_hook.button = button;
    std::copy(point1, point1 + 3, s_hook.first);
    std::copy(point2, point2 + 3, s_hook.second);
    s_hook.shortcutMenuDuring = GetTqSystemServices()->GetHostAppServices()->getSHORTCUTMENU();
    return s_hookAnswer;
}

int refusingHook(int, const double*, const double*)
{
    throw OdError(eInvalidInput);
}

TEST_F(StartStop, MouseHookRunsOnlyForItsButtonsWithTheShortcutMenuHeld)
{
    ASSERT_TRUE(provideRequired());
    // Before the command exists there is no hook to set.
    CKSXMouseReactor::Set(&recordingHook, 7);
    EXPECT_EQ(CKSXMouseReactor::GetHook(), nullptr);

    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    CTqHostAppServices* host = services.GetHostAppServices();
    // A value other than the one held during the call, so that the restoring can be seen: 11
    // before, 32 inside the hook, 11 after.
    host->setSHORTCUTMENU(11);

    struct MaskCase
    {
        int given;
        int kept;
    };
    // The mask is clamped to 0 to 7, not cut to its low bits: 9 becomes 7, where 9 & 7 would give
    // 1, and -3 becomes 0. The last row leaves mask 5 set, on which the calls below depend.
    for (const MaskCase& mask : {MaskCase{-3, 0}, MaskCase{9, 7}, MaskCase{5, 5}})
    {
        CKSXMouseReactor::Set(&recordingHook, mask.given);
        EXPECT_EQ(CKSXMouseReactor::GetButton(), mask.kept) << mask.given;
    }

    // Mask 5: left and middle. A right click does not reach the hook.
    s_hook = HookCall();
    s_hookAnswer = -5001;
    // Button 2 has no bit in common with mask 5 (5 & 2 is 0), so the hook is passed over and the
    // answer is 5100, not the -5001 the hook would return.
    EXPECT_EQ(CKSXMouseReactor::CallMouseHook(2, OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)), 5100);
    EXPECT_EQ(s_hook.calls, 0);

    // Button 4 is in the mask (5 & 4 is 4), so the hook runs and its own answer comes back
    // unchanged.
    EXPECT_EQ(CKSXMouseReactor::CallMouseHook(4, OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)),
              -5001);
    EXPECT_EQ(s_hook.calls, 1);
    EXPECT_EQ(s_hook.button, 4);
    EXPECT_EQ(s_hook.first[2], 3.0);
    EXPECT_EQ(s_hook.second[0], 4.0);
    // The setting is replaced, not extended: adding 32 to the 11 set before would have given 43.
    EXPECT_EQ(s_hook.shortcutMenuDuring, 32);
    EXPECT_EQ(host->getSHORTCUTMENU(), 11);

    // A hook the library refuses answers -5001 and still puts the menu setting back.
    CKSXMouseReactor::Set(&refusingHook, 1);
    EXPECT_EQ(CKSXMouseReactor::CallMouseHook(1, OdGePoint3d(), OdGePoint3d()), -5001);
    // The setting has to be restored on the way out through an exception as well, or one failing
    // hook would change the user's menu for good.
    EXPECT_EQ(host->getSHORTCUTMENU(), 11);

    CKSXMouseReactor::Set(nullptr, 0);
    // With no hook set the answer is the same 5100 as for a button outside the mask.
    EXPECT_EQ(CKSXMouseReactor::CallMouseHook(1, OdGePoint3d(), OdGePoint3d()), 5100);
    services.UninitializeDWGDirect();
    EXPECT_EQ(CKSXMouseReactor::GetHook(), nullptr);
}

// A square of lines from (0,0) to (10,10).
std::vector<OdDbLinePtr> square()
{
    const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    std::vector<OdDbLinePtr> lines;
    for (int i = 0; i < 4; ++i)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(corners[i]);
        // The remainder closes the outline: for i = 3 the end is corner 0 again.
        line->setEndPoint(corners[(i + 1) % 4]);
        line->setColorIndex(1);
        lines.push_back(line);
    }
    return lines;
}

// An image without rows passes for any colour, because the loop never runs. The empty preview
// cases below rely on this.
bool columnIs(const QImage& image, int x, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
    {
        if (image.pixel(x, y) != colour)
            return false;
    }
    return true;
}

TEST_F(StartStop, PreviewCentresTheDrawablesWithBandsOfBackground)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    // The array below holds bare pointers, so this vector must keep the lines alive for as long as
    // previews are drawn from them.
    const std::vector<OdDbLinePtr> lines = square();
    OdArray<const OdGiDrawable*> drawables;
    for (const OdDbLinePtr& line : lines)
        drawables.push_back(line.get());

    const QImage picture = services.DrawPreview(200, 100, nullptr, drawables);
    ASSERT_EQ(picture.size(), QSize(200, 100));
    // The corner lies outside the centred square, so its colour can be taken as the background
    // without knowing which colour the services chose.
    const QRgb background = picture.pixel(0, 0);
    // The field is 24 x 12 wide: the square runs from column 58 to 141 and from row 8
    // to row 91.
    for (const int x : {0, 30, 55, 145, 170, 199})
        EXPECT_TRUE(columnIs(picture, x, background)) << "column " << x;
    // At 200 pixels for 24 units one unit is about 8.33 pixels. The square of 10 units covers 83.3
    // of them around the middle, column 100, which gives 58.3 to 141.7. The rows go the same way
    // around 50, from 8.3 to 91.7.
    for (const int x : {58, 141})
        EXPECT_FALSE(columnIs(picture, x, background)) << "column " << x;
    EXPECT_NE(picture.pixel(100, 8), background);
    EXPECT_NE(picture.pixel(100, 91), background);
    // The square is made of four lines and not filled, so its middle keeps the background.
    EXPECT_EQ(picture.pixel(100, 50), background);

    // Nothing to draw, or nothing to draw it on: the background alone, no failure.
    struct EmptyCase
    {
        unsigned int width;
        unsigned int height;
        bool withDrawables;
    };
    for (const EmptyCase& empty :
         {EmptyCase{200, 100, false}, EmptyCase{200, 0, true}, EmptyCase{0, 100, true}})
    {
        const QImage plain = services.DrawPreview(
            empty.width, empty.height, nullptr,
            empty.withDrawables ? drawables : OdArray<const OdGiDrawable*>());
        // Areas are compared rather than sizes, so for a request of 200 by 0 an image of 0 by 0 is
        // accepted as well.
        EXPECT_EQ(plain.width() * plain.height(), int(empty.width * empty.height));
        for (int x = 0; x < plain.width(); x += 20)
            EXPECT_TRUE(columnIs(plain, x, background));
    }

    services.UninitializeDWGDirect();
}

} // namespace

namespace
{

// Records the variable events of the editor in order.
class VariableEvents : public OdEditorReactor
{
public:
    // One list for both kinds of event, so the order between "will" and "changed" is kept and can
    // be compared.
    std::vector<std::string> seen;
    void sysVarWillChange(OdDbDatabase*, const OdString& name) override
    {
        seen.push_back("will " + CTqString(name).toQString().toStdString());
    }
    void sysVarChanged(OdDbDatabase*, const OdString& name) override
    {
        seen.push_back("changed " + CTqString(name).toQString().toStdString());
    }
};

TEST_F(StartStop, NewMainFrameHearsTheStartValuesOfItsVariables)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    // Lives on the stack and is not deleted by reference counting, so the editor must let go of it
    // before the test ends. It is added after the start, so that only the events of
    // OnMainFrameCreated are recorded.
    OdStaticRxObject<VariableEvents> events;
    odedEditor()->addReactor(&events);
    services.OnMainFrameCreated();
    odedEditor()->removeReactor(&events);
    // Three variables are announced in pairs, each change completed before the next begins.
    // "LOCKUI" comes last and only as changed, with no "will" before it.
    const std::vector<std::string> expected = {
        "will DYNASNAP", "changed DYNASNAP", "will OSMODE", "changed OSMODE",
        "will DYNMODE",  "changed DYNMODE",  "changed LOCKUI"};
    EXPECT_EQ(events.seen, expected);
    services.OnMainFrameAboutToDestroy();
    services.UninitializeDWGDirect();
}

} // namespace

namespace
{

TEST_F(StartStop, TheThreadPoolServiceIsStartedOnceAfterEachLoad)
{
    ASSERT_TRUE(provideRequired());
    ASSERT_TRUE(provide({"ThreadPool"}));
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    standin::CallLog::clear();
    CTqSystemServicesImpl::LoadThreadPool();
    EXPECT_EQ(standin::CallLog::take("threadpool"), std::vector<std::string>{"startup"});
    // Unloaded by hand because the stop's list does not name this module; left loaded, it would
    // reach into later tests.
    odrxDynamicLinker()->unloadModule(OdString(L"ThreadPool"));
    services.UninitializeDWGDirect();
}

TEST_F(StartStop, AMissingThreadPoolModuleIsNotReported)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    standin::CallLog::clear();
    EXPECT_NO_THROW(CTqSystemServicesImpl::LoadThreadPool());
    EXPECT_TRUE(standin::CallLog::peek("threadpool").empty());
    // Counts every kernel line, so this rules out a message of any wording, not just the known
    // failure text.
    EXPECT_EQ(kernelLines(""), 0);
    services.UninitializeDWGDirect();
}

} // namespace

namespace
{

// Takes a point of the view, with its origin in the middle, to the pixel position in the picture.
OdGePoint3d throughMatrix(const CTqViewDrawInfo& info, double x, double y)
{
    return OdGePoint3d(x, y, 0.0).transformBy(info.GetDeviceMatrix());
}

TEST(PreviewDeviceMatrix, ViewPointsLandOnThePictureWidenedToItsProportions)
{
    struct Case
    {
        double fieldWidth;
        double fieldHeight;
        // The view's corner (half the widened field) lands on the picture's top right.
        double halfWidth;
        double halfHeight;
    };
    // The picture is 2 to 1, so the field grows in one direction until it is too. 24 x 12 already
    // fits, 10 x 10 widens to 20 x 10, and 40 x 4 grows in height to 40 x 20. Halving these gives
    // the corner values of each row.
    for (const Case& c : {Case{24, 12, 12, 6}, Case{10, 10, 10, 5}, Case{40, 4, 20, 10}})
    {
        CTqViewDrawInfo info;
        info.InitializeViewByExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0),
                                                   OdGePoint3d(c.fieldWidth, c.fieldHeight, 0)));
        ASSERT_TRUE(CTqSystemServicesImpl::PreviewDeviceMatrix(info, 200, 100));
        EXPECT_EQ(info.GetOutputWidth(), 200u);
        EXPECT_EQ(info.GetOutputHeight(), 100u);
        EXPECT_NE(info.GetOptions() & CTqViewDrawInfo::kDrawOnBackground, 0u);
        const OdGePoint3d centre = throughMatrix(info, 0, 0);
        EXPECT_NEAR(centre.x, 100, 1e-9);
        EXPECT_NEAR(centre.y, 50, 1e-9);
        const OdGePoint3d corner = throughMatrix(info, c.halfWidth, c.halfHeight);
        // The view's y axis points up while picture rows count down, so the upper right corner
        // lands on row 0.
        EXPECT_NEAR(corner.x, 200, 1e-9);
        EXPECT_NEAR(corner.y, 0, 1e-9);
    }
    // Nothing to draw on, or no field: no matrix.
    CTqViewDrawInfo none;
    // This information has no extents yet, which is the case of a missing field. Extents are then
    // given so that the next check fails for the width of 0 alone.
    EXPECT_FALSE(CTqSystemServicesImpl::PreviewDeviceMatrix(none, 200, 100));
    none.InitializeViewByExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 4, 0)));
    EXPECT_FALSE(CTqSystemServicesImpl::PreviewDeviceMatrix(none, 0, 100));
}

TEST_F(StartStop, GivenDrawInformationDecidesTheViewAndTheBackground)
{
    ASSERT_TRUE(provideRequired());
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    const std::vector<OdDbLinePtr> lines = square();
    OdArray<const OdGiDrawable*> drawables;
    for (const OdDbLinePtr& line : lines)
        drawables.push_back(line.get());
    // The square is drawn in red, on blue.
    const ODCOLORREF blue = ODRGB(0, 0, 255);

    // A view far away from the drawables shows the given background only.
    CTqViewDrawInfo away;
    // The field has the same 24 x 12 size as the default view of the square but lies about 1000
    // units away, so the scale is the same and only the position keeps the lines out of the
    // picture.
    away.InitializeViewByExtents(
        OdGeExtents3d(OdGePoint3d(1000, 1000, 0), OdGePoint3d(1024, 1012, 0)));
    away.InitializePalette(odcmAcadPalette(blue), blue);
    const QImage empty = services.DrawPreview(200, 100, nullptr, drawables, &away);
    for (int x = 0; x < 200; x += 20)
        EXPECT_TRUE(columnIs(empty, x, qRgb(0, 0, 255))) << "column " << x;

    // The same view as the default one draws the square on the given background.
    CTqViewDrawInfo same = services.PreviewDrawInfo(nullptr, drawables);
    same.InitializePalette(odcmAcadPalette(blue), blue);
    const QImage drawn = services.DrawPreview(200, 100, nullptr, drawables, &same);
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_FALSE(columnIs(drawn, 58, qRgb(0, 0, 255)));
    // Drawing again with the same information gives the same picture, so a call must not leave
    // changes in it that affect the next one.
    EXPECT_EQ(drawn, services.DrawPreview(200, 100, nullptr, drawables, &same));
    services.UninitializeDWGDirect();
}

} // namespace

namespace
{

TEST_F(StartStop, TheNetworkAccessManagerLivesWhileTheLibraryRunsAndKeepsItsProxy)
{
    ASSERT_TRUE(provideRequired());
    EXPECT_EQ(services.GetTqNetworkAccessManager(), nullptr);
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_NE(services.GetTqNetworkAccessManager(), nullptr);
    services.GetTqNetworkAccessManager()->setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 8080));
    services.UninitializeDWGDirect();
    EXPECT_EQ(services.GetTqNetworkAccessManager(), nullptr);

    // The stop wrote the proxy to the settings file, the next start reads it back.
    const QString file = CTqNetworkAccessManagerImpl::getConfigFilename();
    // Without a name for the settings file there is nowhere to keep the proxy, so the second start
    // is checked only when there is one.
    if (!file.isEmpty())
    {
        EXPECT_TRUE(QFile::exists(file));
        services.InitializeDWGDirect(nullptr, nullptr, nullptr);
        ASSERT_NE(services.GetTqNetworkAccessManager(), nullptr);
        EXPECT_EQ(services.GetTqNetworkAccessManager()->proxy().hostName(),
                  QStringLiteral("proxy.example"));
        EXPECT_EQ(services.GetTqNetworkAccessManager()->proxy().port(), 8080);
        // The stop writes whatever proxy is set at that time, so this replaces the test's entry in
        // the settings file before later starts can read it.
        services.GetTqNetworkAccessManager()->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        services.UninitializeDWGDirect();
    }
    // The application proxy belongs to the whole process and would outlast this test.
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
}

} // namespace

namespace
{

// While the CAD library runs the program's view extensions answer for the four view
// classes, viewports also as viewport data; the stop takes them out again.
TEST(ViewExtensions, TheProgramsStandInForTheLibrarysWhileTheLibraryRuns)
{
    // This test does not use the fixture, so the services run without its module folder and
    // resources. The extensions have to be in place regardless of which command modules were
    // found.
    CTqSystemServicesImpl services;
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    EXPECT_NE(
        dynamic_cast<CTqAbstractViewPE*>(OdGsView::desc()->getX(OdAbstractViewPE::desc()).get()),
        nullptr);
    const struct
    {
        OdRxClass* viewClass;
        // dynamic_cast needs its target type at compile time, so each row carries its own check
        // and the loop can treat the three classes alike.
        std::function<bool(OdRxObject*)> isProgramsOwn;
    } views[] = {
        {OdDbViewport::desc(),
         [](OdRxObject* x) { return dynamic_cast<CTqAbstractViewportPE*>(x) != nullptr; }},
        {OdDbViewportTableRecord::desc(), [](OdRxObject* x)
         { return dynamic_cast<CTqAbstractViewportTableRecordPE*>(x) != nullptr; }},
        {OdDbViewTableRecord::desc(),
         [](OdRxObject* x) { return dynamic_cast<CTqAbstractViewTableRecordPE*>(x) != nullptr; }},
    };
    for (const auto& view : views)
    {
        EXPECT_TRUE(view.isProgramsOwn(view.viewClass->getX(OdAbstractViewPE::desc()).get()));
        // The same check is applied to what is registered as viewport data, so both requests have
        // to be answered by the program's class and not by the library's default.
        EXPECT_TRUE(
            view.isProgramsOwn(view.viewClass->getX(OdDbAbstractViewportData::desc()).get()));
    }
    EXPECT_NE(CTqGsViewGate::desc(), nullptr);

    services.UninitializeDWGDirect();
    // The class descriptors are gone after the stop, so nothing may ask for these extensions until
    // the library is started again.
    EXPECT_EQ(CTqGsViewGate::desc(), nullptr);
    EXPECT_EQ(CTqAbstractViewPE::desc(), nullptr);
}

} // namespace
