// The program's system services for the CAD library: the module cache in front of
// the library's loader, warnings on the command line, file access and file times.

#include "CadLibTestSupport.h"

#include <Tq/CTqFileBuf.h>

#include <OdRoot/OdAssert.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxModule.h>

#include <StandIn/CallLog.h>

#include <QFile>
#include <QFileDevice>
#include <QThread>

#include <map>
#include <memory>
#include <stdexcept>
#include <utime.h>

using namespace cadlibtest;

namespace
{
// Drives the program's CODASystemServices from two sides. CountingServices replaces the library's
// load and unload calls with counters, so the tests on "cache" run the real caching code of
// loadModule and unloadModule without touching a module file. The other tests call
// systemServices(), whose warnings arrive in the fixture's services.output and whose file calls
// work on real files under the fixture's path. The fixture also installs a known assertion handler
// around each test, which lets a test see whether a load put the handler back.
class FakeModule : public OdRxModule
{
public:
    explicit FakeModule(const OdString& name) : m_name(name) {}
    void* sysData() override { return nullptr; }
    void deleteModule() override {}
    void initApp() override {}
    void uninitApp() override {}
    OdString moduleName() const override { return m_name; }
    // Reference counting does nothing here because the unique_ptr in CountingServices owns the
    // module; a count that deleted it would free it twice.
    void addRef() override {}
    void release() override {}

private:
    OdString m_name;
};

// The cache under test, in front of a loader that counts its calls: a name in
// "reported" loads a module that reports that name, "Bad" loads nothing, "Throw" raises.
class CountingServices : public CODASystemServices
{
public:
    int loads = 0;
    int unloads = 0;
    // Maps the requested name to the one the module reports. A name without an entry reports
    // itself.
    std::map<std::wstring, std::wstring> reported;
    std::vector<std::unique_ptr<FakeModule>> modules;
    // This and the status text are captured inside the loader call, since both are put back by the
    // time loadModule returns.
    OdAssertFuncPtr handlerDuringLoad = nullptr;
    QString statusDuringLoad;
    StatusBar* bar = nullptr;

    void addRef() override {}
    void release() override {}

protected:
    OdRxModule* libraryLoadModule(const OdString& key, bool) override
    {
        // Counted before the outcome is chosen, so a load that raises or gives null counts as
        // well.
        ++loads;
        handlerDuringLoad = odGetAssertFunc();
        if (bar)
            statusDuringLoad = bar->text;
        const std::wstring name(key.c_str());
        if (name == L"Throw")
            throw OdError(eInvalidInput);
        if (name == L"Bad")
            return nullptr;
        const auto it = reported.find(name);
        // Each call makes a new module, so two equal pointers prove that the second answer came
        // from the cache. The vector may move its unique_ptrs as it grows, but the modules stay
        // where they are.
        modules.push_back(std::make_unique<FakeModule>(
            OdString((it == reported.end() ? name : it->second).c_str())));
        return modules.back().get();
    }
    // The module is not destroyed here, so pointers held by a test stay valid after an unload.
    void libraryUnloadModule(OdRxModule*) override { ++unloads; }
};

// Serves by its address alone: tests compare it with odGetAssertFunc() to see which handler is
// installed.
void appAssert(const char*, const char*, int) {}

class SystemServicesTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        previousHandler = odSetAssertFunc(&appAssert);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the base fixture shuts down under the handler
        // it started with.
        odSetAssertFunc(previousHandler);
        CadLibFixture::TearDown();
    }
    OdAssertFuncPtr previousHandler = nullptr;
    CountingServices cache;
};
} // namespace

TEST_F(SystemServicesTest, ModuleCacheCallsTheLoaderOncePerName)
{
    struct Case
    {
        std::vector<const wchar_t*> names;
        int loads;
        bool sameModule;
    };
    // Names are keys exactly as given: "A" and "a" differ by case, and "lib/A.tx" is a different
    // key from "A.tx" although the file name is the same, so both pairs load twice.
    const Case cases[] = {
        {{L"A", L"A"}, 1, true},
        {{L"A", L"a"}, 2, false},
        {{L"lib/A.tx", L"A.tx"}, 2, false},
    };
    for (const Case& c : cases)
    {
        // A new cache for each row keeps the "A" of one row from answering the next and starts the
        // count at zero.
        CountingServices fresh;
        OdRxModule* first = fresh.loadModule(OdString(c.names[0]));
        OdRxModule* second = fresh.loadModule(OdString(c.names[1]));
        EXPECT_EQ(fresh.loads, c.loads);
        EXPECT_EQ(first == second, c.sameModule);
    }
}

TEST_F(SystemServicesTest, AFailedLoadIsNotTriedAgain)
{
    EXPECT_EQ(cache.loadModule(OdString(L"Bad")), nullptr);
    // The null answer is kept like a module: the second call returns it without reaching the
    // loader, so the count stays at 1.
    EXPECT_EQ(cache.loadModule(OdString(L"Bad")), nullptr);
    EXPECT_EQ(cache.loads, 1);
}

TEST_F(SystemServicesTest, UnloadFindsTheEntryThroughTheFileName)
{
    // The key "A.tx" matches just the last part of the reported "/abs/lib/A.tx", so the unload has
    // to compare file names. The second load then reaches the loader again, which shows that the
    // entry went.
    cache.reported[L"A.tx"] = L"/abs/lib/A.tx";
    OdRxModule* module = cache.loadModule(OdString(L"A.tx"));
    cache.unloadModule(module);
    EXPECT_EQ(cache.unloads, 1);
    cache.loadModule(OdString(L"A.tx"));
    EXPECT_EQ(cache.loads, 2);
}

TEST_F(SystemServicesTest, UnloadDropsEveryEntryOfTheModule)
{
    // Requested without extension, the module reports its full path: no key matches
    // that name, and a stale entry would hand out the unloaded module.
    cache.reported[L"lib/A"] = L"/abs/lib/A.tx";
    OdRxModule* module = cache.loadModule(OdString(L"lib/A"));
    cache.unloadModule(module);
    cache.loadModule(OdString(L"lib/A"));
    EXPECT_EQ(cache.loads, 2);
}

TEST_F(SystemServicesTest, LoadSwitchesTheAssertionHandlerOffAndShowsANote)
{
    MainFrame frame;
    services.frame = &frame;
    // The same bar is given to the loader, so it can read the note while the load is still under
    // way.
    cache.bar = &frame.bar;
    cache.loadModule(OdString(L"Mod"));
    EXPECT_EQ(cache.handlerDuringLoad, nullptr);
    EXPECT_EQ(odGetAssertFunc(), &appAssert);
    EXPECT_EQ(cache.statusDuringLoad, QStringLiteral("Loading Mod..."));
    EXPECT_EQ(frame.bar.text, QStringLiteral("Ready"));
    // A cached module shows no note.
    frame.bar.shown.clear();
    cache.loadModule(OdString(L"Mod"));
    EXPECT_TRUE(frame.bar.shown.isEmpty());
}

TEST_F(SystemServicesTest, ALoaderThatRaisesLeavesNothingBehind)
{
    MainFrame frame;
    services.frame = &frame;
    EXPECT_THROW(cache.loadModule(OdString(L"Throw")), OdError);
    EXPECT_EQ(odGetAssertFunc(), &appAssert);
    EXPECT_EQ(frame.bar.text, QStringLiteral("Ready"));
    // Unlike a null answer, an error leaves no entry: the second call raises again and the count
    // reaches 2.
    EXPECT_THROW(cache.loadModule(OdString(L"Throw")), OdError);
    EXPECT_EQ(cache.loads, 2);
}

TEST_F(SystemServicesTest, LoadOffTheMainThreadShowsNoNote)
{
    MainFrame frame;
    services.frame = &frame;
    std::unique_ptr<QThread> thread(
        QThread::create([this] { cache.loadModule(OdString(L"Threaded")); }));
    thread->start();
    // Waiting for the thread to end makes it sound to read the count and the bar from this thread.
    thread->wait();
    EXPECT_EQ(cache.loads, 1);
    EXPECT_TRUE(frame.bar.shown.isEmpty());
}

TEST_F(SystemServicesTest, TheLibraryLoaderIsReachedOncePerName)
{
    standin::CallLog::clear();
    CODASystemServices& system = systemServices();
    OdRxModule* first = system.loadModule(OdString(L"TqRootTestSecond"));
    ASSERT_NE(first, nullptr) << "TQ_MODULE_PATH must name the module folder";
    EXPECT_EQ(system.loadModule(OdString(L"TqRootTestSecond")), first);
    int loaderLines = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // that begin with "linker:".
    for (const std::string& line : standin::CallLog::peek("odroot"))
        loaderLines += line.rfind("linker:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(loaderLines, 1);
    system.unloadModule(first);
}

TEST_F(SystemServicesTest, WarningsGoToTheCommandLine)
{
    struct Case
    {
        const char* group;
        const wchar_t* message;
        const char* output;
    };
    // Only the exact group "FNTSUBST" is silenced; lower case, null and empty groups all print.
    // The last row shows the rewording: "AcDb" is dropped and "AUDIT" becomes "CHECK".
    const Case cases[] = {
        {"FNTSUBST", L"x", ""},
        {"fntsubst", L"x", "\nx\n"},
        {nullptr, L"x", "\nx\n"},
        {"", L"x", "\nx\n"},
        {nullptr, L"AcDbLine AUDIT", "\nLine CHECK\n"},
    };
    for (const Case& c : cases)
    {
        services.output.clear();
        systemServices().warning(c.group, OdString(c.message));
        EXPECT_EQ(services.output, QString::fromUtf8(c.output)) << (c.group ? c.group : "null");
    }
}

TEST_F(SystemServicesTest, WarningWithoutServicesIsDropped)
{
    // The fixture's services object still exists and is merely no longer installed, so its output
    // can be checked for stray text.
    SetTqSystemServices(nullptr);
    systemServices().warning(nullptr, OdString(L"x"));
    EXPECT_TRUE(services.output.isEmpty());
}

TEST_F(SystemServicesTest, FileQueries)
{
    CODASystemServices& system = systemServices();
    const QString missing = path(QStringLiteral("missing.dxf"));
    EXPECT_EQ(system.getFileSize(OdString(CTqString(missing))), -1);
    EXPECT_EQ(system.getFileCTime(OdString(CTqString(missing))), -1);
    EXPECT_EQ(system.getFileMTime(OdString(CTqString(missing))), -1);

    const QString file = path(QStringLiteral("old.dxf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("12345");
    // Closing flushes QFile's buffer; before that the five bytes need not be on disk.
    out.close();
    EXPECT_EQ(system.getFileSize(OdString(CTqString(file))), 5);
    // Before 1970 the unsigned 32-bit count cannot hold the time.
    utimbuf times{-86400, -86400};
    ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &times), 0);
    // One day before 1970 is -86400 seconds, and the answer is 2^32 - 1. It comes back as a
    // positive 64-bit number, so it differs from the -1 of a missing file.
    EXPECT_EQ(system.getFileMTime(OdString(CTqString(file))), 4294967295LL);
    // The call to utime cannot set this time, so it stays positive although the modification time
    // is negative.
    EXPECT_GT(system.getFileCTime(OdString(CTqString(file))), 0);
}

TEST_F(SystemServicesTest, AccessModes)
{
    CODASystemServices& system = systemServices();
    const QString file = path(QStringLiteral("ro.dxf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    ASSERT_TRUE(out.setPermissions(QFileDevice::ReadOwner));
    const OdString name{CTqString(file)};
    // The superuser is not bound by permission bits, so the write checks below succeed for root
    // and fail for other users.
    const bool root = ::geteuid() == 0;
    EXPECT_TRUE(system.accessFile(name, 0));
    EXPECT_TRUE(system.accessFile(name, int(Oda::kFileRead)));
    EXPECT_EQ(system.accessFile(name, int(Oda::kFileWrite)), root);
    // A combined mode needs every right it names: reading is allowed here, but the refused write
    // decides the answer.
    EXPECT_EQ(system.accessFile(name, int(Oda::kFileRead | Oda::kFileWrite)), root);

    // A write test on a missing file creates nothing.
    const QString missing = path(QStringLiteral("none.dxf"));
    EXPECT_FALSE(system.accessFile(OdString(CTqString(missing)), int(Oda::kFileWrite)));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SystemServicesTest, CreateFileRaisesOnFailureAndNeverAnswersNull)
{
    CODASystemServices& system = systemServices();
    try
    {
        system.createFile(OdString(L""), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
        FAIL() << "no error for an empty path";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.code(), eNoFileName);
    }
    try
    {
        // The folder "none" does not exist, so opening fails with a different code from the one
        // for an empty path.
        system.createFile(OdString(CTqString(path(QStringLiteral("none/x.dxf")))), Oda::kFileRead,
                          Oda::kShareDenyNo, Oda::kOpenExisting);
        FAIL() << "no error for a missing file";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.code(), eCantOpenFile);
    }
    const OdString target(CTqString(path(QStringLiteral("new.dxf"))));
    OdStreamBufPtr written =
        system.createFile(target, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    written->putBytes("abc", 3);
    // Gives up the write stream before the file is opened again, so the read below starts from a
    // finished file.
    written.release();
    OdStreamBufPtr read =
        system.createFile(target, Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
    EXPECT_EQ(read->length(), 3u);
    EXPECT_EQ(read->getByte(), OdUInt8('a'));
    // The stream must be the program's own buffer class, not just any stream that can read the
    // file.
    EXPECT_FALSE(CTqFileBuf::cast(read.get()).isNull());
}

TEST_F(SystemServicesTest, ModellerAndCodePage)
{
    EXPECT_EQ(systemServices().initModelerLibrary(), eNotImplementedYet);
    EXPECT_EQ(systemServices().uninitModelerLibrary(), eNotImplementedYet);
    EXPECT_EQ(systemServices().systemCodePage(), CP_ANSI_1251);
}
