#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDLinkerReactor.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdRoot/TqRootExtension.h>

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

Lines takeLog()
{
    return standin::CallLog::take("odroot");
}

class Linker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        takeLog();
    }
    void TearDown() override { odUninitialize(); }

    static OdRxDynamicLinker* linker() { return odrxDynamicLinker(); }
};

struct LoadCase
{
    const wchar_t* name;
    bool loads;
    const char* logLine;
    const char* reason; // part of the error text of a non-silent load
};

TEST_F(Linker, LoadTable)
{
    const LoadCase cases[] = {
        {L"TQRootTestWatcher", true, "linker: loadApp TQRootTestWatcher ok", nullptr},
        {L"tqroottestwatcher", true, "linker: loadApp tqroottestwatcher ok", nullptr},
        {L"TqRootTestWatcher.tx", true, "linker: loadApp TqRootTestWatcher.tx ok", nullptr},
        {L"TqRootTestWatcher.dll", true, "linker: loadApp TqRootTestWatcher.dll ok", nullptr},
        {L"TqRootTestMissing", false, "linker: loadApp TqRootTestMissing missing", "not found"},
        {L"TqRootTestOldApi", false, "linker: loadApp TqRootTestOldApi refused", "3.7.0.0"},
        {L"TqRootTestNoEntry", false, "linker: loadApp TqRootTestNoEntry refused",
         "odrxCreateModuleObject"},
        {L"/nowhere/TQRootTestWatcher.tx", false,
         "linker: loadApp /nowhere/TQRootTestWatcher.tx missing", "not found"},
    };
    for (const LoadCase& c : cases)
    {
        const OdString name(c.name);
        {
            OdRxModulePtr module = linker()->loadApp(name, true);
            EXPECT_EQ(!module.isNull(), c.loads) << c.logLine;
        }
        const Lines lines = takeLog();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << c.logLine;
        if (c.loads)
        {
            EXPECT_TRUE(linker()->unloadModule(name));
            takeLog();
            continue;
        }
        try
        {
            linker()->loadApp(name, false);
            ADD_FAILURE() << "non-silent load of " << c.logLine << " did not raise";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), eCantOpenFile);
            const std::wstring text = e.description().c_str();
            EXPECT_NE(text.find(QString::fromLatin1(c.reason).toStdWString()), std::wstring::npos)
                << c.logLine << ": " << QString::fromStdWString(text).toStdString();
        }
        EXPECT_EQ(linker()->numModules(), 0u);
    }
}

TEST_F(Linker, LoadsAreCountedAndNamesIgnoreCase)
{
    {
        OdRxModulePtr first = linker()->loadApp(OdString(L"TQRootTestWatcher"));
        OdRxModulePtr second = linker()->loadModule(OdString(L"TqRootTestWatcher"));
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(first->isA(), OdRxModule::desc());
        EXPECT_EQ(first->moduleName(), OdString(L"TQRootTestWatcher"));
        EXPECT_NE(first->sysData(), nullptr);
    }
    EXPECT_EQ(linker()->numModules(), 1u);
    EXPECT_EQ(linker()->moduleName(0), OdString(L"TQRootTestWatcher"));
    EXPECT_FALSE(linker()->getModule(OdString(L"TQROOTTESTWATCHER")).isNull());
    EXPECT_THROW(linker()->moduleName(1), OdError);

    EXPECT_TRUE(linker()->unloadModule(OdString(L"TqRootTestWatcher")));
    EXPECT_TRUE(linker()->unloadModule(OdString(L"tqroottestwatcher")));
    EXPECT_FALSE(linker()->unloadModule(OdString(L"TqRootTestWatcher")));
    EXPECT_EQ(takeLog(), (Lines{
                             "module: TQRootTestWatcher initApp",
                             "linker: loadApp TQRootTestWatcher ok",
                             "linker: loadModule TqRootTestWatcher ok",
                             "linker: unloadModule TQRootTestWatcher released",
                             "module: TQRootTestWatcher uninitApp",
                             "module: TQRootTestWatcher deleted",
                             "linker: unloadModule TQRootTestWatcher unloaded",
                             "linker: unloadModule TqRootTestWatcher missing",
                         }));
    EXPECT_EQ(linker()->numModules(), 0u);

    // A module unloaded for good loads and starts again.
    linker()->loadApp(OdString(L"TQRootTestWatcher"));
    EXPECT_EQ(takeLog().front(), "module: TQRootTestWatcher initApp");
}

TEST_F(Linker, StopUnloadsInReverseLoadOrder)
{
    linker()->loadApp(OdString(L"TQRootTestWatcher"));
    linker()->loadApp(OdString(L"TqRootTestSecond"));
    linker()->loadApp(OdString(L"TqRootTestSecond"));
    EXPECT_EQ(linker()->moduleName(1), OdString(L"TqRootTestSecond"));
    takeLog();
    odUninitialize();
    EXPECT_EQ(takeLog(), (Lines{
                             "module: TqRootTestSecond uninitApp",
                             "module: TqRootTestSecond deleted",
                             "linker: unloadModule TqRootTestSecond unloaded",
                             "module: TQRootTestWatcher uninitApp",
                             "module: TQRootTestWatcher deleted",
                             "linker: unloadModule TQRootTestWatcher unloaded",
                         }));
    EXPECT_EQ(linker()->numModules(), 0u);
}

// Services that remember what passes through the module slots, then use the default.
class CountingServices : public OdRxSystemServices
{
public:
    OdRxModule* loadModule(const OdString& name, bool silent) override
    {
        calls.push_back("load " + QString::fromWCharArray(name.c_str()).toStdString());
        return OdRxSystemServices::loadModule(name, silent);
    }
    void unloadModule(OdRxModule* pModule) override
    {
        calls.push_back("unload " +
                        QString::fromWCharArray(pModule->moduleName().c_str()).toStdString());
        OdRxSystemServices::unloadModule(pModule);
    }
    Lines calls;
};

TEST(LinkerServices, LoadsAndLastUnloadGoThroughTheServices)
{
    OdStaticRxObject<CountingServices> services;
    odInitialize(&services);
    odrxDynamicLinker()->loadApp(OdString(L"TQRootTestWatcher"));
    odrxDynamicLinker()->loadApp(OdString(L"TQRootTestWatcher"));
    odrxDynamicLinker()->unloadModule(OdString(L"TQRootTestWatcher"));
    odrxDynamicLinker()->unloadModule(OdString(L"TQRootTestWatcher"));
    EXPECT_EQ(services.calls, (Lines{"load TQRootTestWatcher", "unload TQRootTestWatcher"}));
    EXPECT_FALSE(services.findModule(OdString(L"tqroottestsecond")).isEmpty());
    EXPECT_TRUE(services.findModule(OdString(L"TqRootTestMissing")).isEmpty());
    odUninitialize();
}

TEST(LinkerServices, AModuleFileIsFoundInAnyLetterCaseFolderByFolder)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const auto put = [](const QTemporaryDir& dir, const QString& name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    ASSERT_TRUE(QDir(first.path()).mkdir(QStringLiteral("mymod.tx"))) << "a folder is no module";
    put(first, QStringLiteral("other.tx"));
    put(second, QStringLiteral("mymod.tx"));
    const QByteArray saved = qgetenv("TQ_MODULE_PATH");
    qputenv("TQ_MODULE_PATH", QFile::encodeName(first.path() + QLatin1Char(':') + second.path()));
    OdStaticRxObject<OdRxSystemServices> services;
    const auto found = [&services](const wchar_t* name)
    { return QString::fromWCharArray(services.findModule(OdString(name)).c_str()); };

    EXPECT_EQ(found(L"MyMod"), second.filePath(QStringLiteral("mymod.tx")));
    // An earlier folder wins with any spelling; of two spellings the first in name order.
    put(first, QStringLiteral("MyMod.TX"));
    EXPECT_EQ(found(L"mymod"), first.filePath(QStringLiteral("MyMod.TX")));
    put(first, QStringLiteral("MYMOD.tx"));
    EXPECT_EQ(found(L"MyMod.tx"), first.filePath(QStringLiteral("MYMOD.tx")));
    EXPECT_TRUE(found(L"NoSuchModule").isEmpty());

    if (saved.isNull())
        qunsetenv("TQ_MODULE_PATH");
    else
        qputenv("TQ_MODULE_PATH", saved);
}

class RecordingReactor : public OdRxDLinkerReactor
{
public:
    void rxAppWillBeLoaded(const OdString& name) override { add("willLoad", name); }
    void rxAppLoaded(OdRxModule* m) override { add("loaded", m->moduleName()); }
    void rxAppLoadAborted(const OdString& name) override { add("aborted", name); }
    void rxAppWillBeUnloaded(OdRxModule* m) override { add("willUnload", m->moduleName()); }
    void rxAppUnloaded(const OdString& name) override { add("unloaded", name); }
    Lines events;

private:
    void add(const char* what, const OdString& name)
    {
        events.push_back(std::string(what) + " " +
                         QString::fromWCharArray(name.c_str()).toStdString());
    }
};

TEST_F(Linker, ReactorsHearLoadsAndUnloads)
{
    OdStaticRxObject<RecordingReactor> reactor;
    linker()->addReactor(&reactor);
    linker()->loadApp(OdString(L"TqRootTestSecond"));
    linker()->loadApp(OdString(L"TqRootTestOldApi"));
    linker()->unloadModule(OdString(L"TqRootTestSecond"));
    linker()->removeReactor(&reactor);
    linker()->loadApp(OdString(L"TqRootTestSecond"));
    EXPECT_EQ(reactor.events, (Lines{"willLoad TqRootTestSecond", "loaded TqRootTestSecond",
                                     "willLoad TqRootTestOldApi", "aborted TqRootTestOldApi",
                                     "willUnload TqRootTestSecond", "unloaded TqRootTestSecond"}));
}

class RecordingHook : public CTqRootExtension
{
public:
    void ExceptionCallback(const OdError* pError, const OdString* pFile,
                           const OdString* pLine) override
    {
        codes.push_back(pError ? int(pError->code()) : -1);
        EXPECT_TRUE(pFile && !pFile->isEmpty());
        EXPECT_TRUE(pLine && !pLine->isEmpty());
    }
    std::vector<int> codes;
};

TEST_F(Linker, SilentFailuresReachTheRootHook)
{
    RecordingHook hook;
    SetTqRootExtension(&hook);
    EXPECT_TRUE(linker()->loadApp(OdString(L"TqRootTestMissing")).isNull());
    EXPECT_TRUE(linker()->loadApp(OdString(L"TqRootTestNoEntry")).isNull());
    SetTqRootExtension(nullptr);
    EXPECT_EQ(hook.codes, (std::vector<int>{48, 48}));
}

TEST_F(Linker, EngineLibrariesByName)
{
    using AnswerFn = int (*)();
    for (const wchar_t* name :
         {L"libTqRootTestEngine.so", L"TQROOTTESTENGINE", L"libtqroottestengine"})
    {
        void* handle = linker()->loadLibrary(OdString(name));
        ASSERT_NE(handle, nullptr) << QString::fromWCharArray(name).toStdString();
        auto answer = reinterpret_cast<AnswerFn>(dlsym(handle, "TqRootTestEngineAnswer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
        linker()->unloadLibrary(handle);
    }
    QTemporaryDir elsewhere;
    const std::wstring outside =
        elsewhere.filePath(QStringLiteral("libTqRootTestEngine.so")).toStdWString();
    EXPECT_EQ(linker()->loadLibrary(OdString(outside.c_str())), nullptr)
        << "a path outside the module folder is refused";
    EXPECT_EQ(linker()->loadLibrary(OdString(L"libTqRootTestNothing.so")), nullptr);
    const Lines lines = takeLog();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "linker: loadLibrary libTqRootTestEngine.so ok");
    EXPECT_EQ(lines[1], "linker: unloadLibrary libTqRootTestEngine.so ok");
    EXPECT_EQ(lines[7], "linker: loadLibrary libTqRootTestNothing.so missing");
}
} // namespace
