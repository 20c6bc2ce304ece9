#include "app/TqMain.h"

#include "app/TqAccess.h"
#include "app/TqAppDataManager.h"
#include "app/TqApplication.h"
#include "app/TqBatchRun.h"
#include "app/TqCustomEvent.h"
#include "app/TqEnvironmentArgs.h"
#include "app/TqExtendedApiModule.h"
#include "app/TqLISPModule.h"
#include "app/TqMFCUIImpl.h"
#include "app/TqOutOfMemory.h"
#include "app/TqStartupSwitches.h"
#include "app/TqSystemFilesImpl.h"
#include "app/TqSystemServicesImpl.h"
#include "customization/TqUIImpl.h"
#include "documents/TqEditorReactorImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqUIMenuMacNative.h"

#include <Tq/CTqAssistant.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <TqCommandsBase/CTqAutoUpdateManager.h>
#include <TqCrashRpt/CTqCrashManager.h>
#include <TqRenderBase/CTqDriverBlacklist.h>

#include <Tq/CTqFileLockManager.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqString.h>
#include <Tq/CTqUtils.h>
#include <Tq/CTqUtilsMacNative.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqRenderBaseGateImpl.h>

#include <OdRoot/OdError.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QSemaphore>
#include <QSplashScreen>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

// The render-base library's gate object, alive from the library's load to process
// exit; the render-base library answers it through GetTqRenderBaseGate().
CTqRenderBaseGateImpl g_RenderBaseImpl;

// The application object that GetApp answers; main records it.
static CTqApplication* s_pApplication = nullptr;

CTqApplication* GetApp()
{
    return s_pApplication;
}

void SetApp(CTqApplication* application)
{
    s_pApplication = application;
}

namespace
{
// Platforms without a screen show nobody a splash screen.
bool mainRunsWithoutScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Folders below the configuration folder are walked this many levels deep.
const int kMaxConfigDepth = 10;

TqWritableTest s_writableTest = nullptr;

bool isWritable(const QFileInfo& entry)
{
    return s_writableTest ? s_writableTest(entry) : entry.isWritable();
}

// How long a start waits for a settings lock that another instance holds.
const int kLockWaitMs = 10000;

// Waits until nobody holds the lock file, for a while at most.
void waitForLock(const QString& path)
{
    QLockFile lock(path);
    if (lock.tryLock(kLockWaitMs))
        lock.unlock();
}

// The per-user settings folder of the program: the native settings folder followed
// by the product folder name, in native separators, without a trailing separator.
QString configurationFolder()
{
    return CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
        .toQString();
}

struct VersionLine
{
    const char* format;
    const char* value;
};

const VersionLine s_versionLines[] = {
    {"Product version: %s\n", "2014.4.28"},
    {"File version: %s\n", "12.0.2.52536"},
    {"Date: %s\n", " 2014-04-24 15:37:23 +0200 (Thu, 24 Apr 2014)"},
};

void reportArgumentErrors(const CTqStartupSwitches& switches)
{
    for (const CTqString& error : switches.GetArgumentErrors())
        std::fprintf(stderr, "%s\n", error.toQString().toLocal8Bit().constData());
}

// Registers the compiled resource file beside the program when there is one.
void registerResourceFile()
{
    const QString path =
        CTqUtils::applicationDirPath().toQString() + QDir::separator() + "resource.rcc";
    if (QFileInfo::exists(path))
        QResource::registerResource(path, QString());
}

// The current profile's system preferences; null before a profile is current.
CTqPreferencesSystem* systemPreferences()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    return preferences ? preferences->System() : nullptr;
}

// A batch run needs no screen: where none can be opened it runs on the offscreen
// platform rather than ending in Qt's start. A platform the caller chose is kept, and
// a named display is still tried first.
void chooseBatchPlatform(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    QByteArray platforms;
    if (wayland && qgetenv("XDG_SESSION_TYPE") == "wayland")
        platforms += "wayland;";
    if (x11)
        platforms += "xcb;";
    if (wayland && !platforms.contains("wayland"))
        platforms += "wayland;";
    platforms += "offscreen";
    qputenv("QT_QPA_PLATFORM", platforms);
}

// Qt's platforms without a screen tell of every window operation they lack; in a
// batch run, whose standard error says what went wrong, that is no news.
QtMessageHandler s_qtMessageHandler = nullptr;
std::terminate_handler s_batchRunTerminate = nullptr;

// A batch run's transcript is buffered: what it holds goes out before an end by
// std::terminate too.
[[noreturn]] void batchRunTerminate()
{
    std::fflush(stderr);
    if (s_batchRunTerminate != nullptr)
        s_batchRunTerminate();
    std::abort();
}

void batchRunMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (s_qtMessageHandler != nullptr)
        s_qtMessageHandler(type, context, message);
}

// Thread starts Qt reported failed while the painting threads were being started.
std::atomic<int> s_paintThreadFailures{0};
QtMessageHandler s_paintThreadsPreviousHandler = nullptr;

void paintThreadsMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error")))
        ++s_paintThreadFailures;
    if (s_paintThreadsPreviousHandler != nullptr)
        s_paintThreadsPreviousHandler(type, context, message);
}

// Qt's raster painting and image conversion share large fills among the threads of its
// global pool, starting them on demand and waiting for every share. A pool thread that
// cannot be started (memory spent) keeps its share and the painting waits forever; the
// pool, too, then waits for it when the program ends. The pool's threads are therefore
// all started here, while there is room for them, and kept for the whole run, so that
// painting later, with the memory spent, starts none. Returns false when one of them
// could not be started.
bool startKeptPaintThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    // Their work (a share of a fill or of a conversion) needs little stack; kept for the
    // whole run, they should not hold the address space of full-sized ones.
    pool->setStackSize(512 * 1024);
    const int threads = pool->maxThreadCount();
    // Each task holds its thread until all have begun, so that every one takes a thread
    // of its own.
    auto begun = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    s_paintThreadFailures = 0;
    s_paintThreadsPreviousHandler = qInstallMessageHandler(&paintThreadsMessage);
    for (int i = 0; i < threads; ++i)
        pool->start(
            [begun, release]
            {
                begun->release();
                release->acquire();
            });
    qInstallMessageHandler(s_paintThreadsPreviousHandler);
    const int failed = s_paintThreadFailures.load();
    begun->tryAcquire(threads - failed, 30000);
    release->release(threads);
    return failed == 0;
}

} // namespace

void showMainWindow(QWidget& window, bool hidden, bool minimized, bool geometryStored)
{
    // A first run has no stored geometry: the window fills the screen. The hidden
    // switch hides only a window that has a place to come back to.
    if (!geometryStored)
    {
        if (minimized)
        {
            // A window without a size of its own is not minimised by the window
            // manager: it gets the screen's, and comes back filling it.
            if (const QScreen* screen = window.screen())
                window.resize(screen->availableGeometry().size());
            window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
            window.show();
        }
        else
            window.showMaximized();
    }
    else if (hidden)
        window.hide();
    else if (minimized)
        window.showMinimized();
    else
        window.show();
}

void closeSplash(QSplashScreen& splash, QWidget& mainWindow)
{
    // QSplashScreen::finish waits, in naps of 10 ms and for up to a second, until the
    // window is exposed, which a hidden or minimised window never is.
    if (!mainWindow.isVisible() || mainWindow.isMinimized())
    {
        splash.close();
        return;
    }
    // A shown window's exposure is usually queued already: delivered now, it spares the
    // first nap.
    const QWindow* window = mainWindow.windowHandle();
    if (window != nullptr && !window->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash.finish(&mainWindow);
}

bool reactToDriverBlacklist(CTqDriverBlacklist& blacklist, CTqHostAppServices& host,
                            CTqSystemServices& services, bool checkBackBuffer, bool ignoreBlacklist,
                            const QString& helpAddress)
{
    const bool rememberedCheck = checkBackBuffer;
    if (blacklist.IsDriverBlackListed())
    {
        const int flags = blacklist.DriverFlags();
        bool aborted = false;
        if (flags != 0 && flags != -1)
        {
            host.setDISPLAYOPTIONS(host.getDISPLAYOPTIONS() | flags);
        }
        else
        {
            QString text = QCoreApplication::translate(
                               "CTqOverallWindowGL",
                               "The video card driver %1 is out-dated and can cause display and "
                               "stability problems. Please update the driver.")
                               .arg(blacklist.GetBlackListedDriverInfo());
            if (flags == 0)
                host.setDISPLAYOPTIONS(host.getDISPLAYOPTIONS() | 0x10000);
            if (!helpAddress.isEmpty())
                text += QCoreApplication::translate("CTqOverallWindowGL",
                                                    "<p>Visit for help: <a href=\"%1\">%1</a></p>")
                            .arg(helpAddress);
            if (checkBackBuffer && !ignoreBlacklist)
            {
                const int answer = CTqMessageBox::critical(
                    nullptr,
                    QCoreApplication::translate("CTqOverallWindowGL", "Driver incompatibility"),
                    text, QMessageBox::Abort | QMessageBox::Ignore, QMessageBox::Abort);
                if (answer == QMessageBox::Abort)
                {
                    services.ExitApplication(0);
                    aborted = true;
                }
            }
        }
        if (!aborted)
            checkBackBuffer = false;
    }
    if (blacklist.IsBackBufferProblem() && rememberedCheck)
    {
        host.setDISPLAYOPTIONS((host.getDISPLAYOPTIONS() | 0x1) & ~0x2);
        checkBackBuffer = false;
    }
    if (blacklist.IsIntelProblem() && (host.getDEVOPTIONS() & 0x8) == 0)
        host.setDEVOPTIONS(host.getDEVOPTIONS() | 0x8);
    if (blacklist.IsIntelAtomProblem())
    {
        host.setDISPLAYOPTIONS(host.getDISPLAYOPTIONS() | 0x110000);
        if (host.getHIGHLIGHTCOLOR() == 0)
            host.setHIGHLIGHTCOLOR(host.getWINDOWAREACOLOR());
    }
    blacklist.WriteGLInfoFile(true);
    return checkBackBuffer;
}

void showConfigurationPathError(const QString& badPath)
{
    CTqMessageBox::critical(
        nullptr, QCoreApplication::translate("main", "Configuration path error"),
        QCoreApplication::translate("main", "Make following folder write enabled:\n") + badPath,
        QMessageBox::Abort);
}

void setWritableTest(TqWritableTest test)
{
    s_writableTest = test;
}

QString WriteProtected(QDir folder, int depth)
{
    if (depth >= kMaxConfigDepth)
        return QString();
    const QStringList entries =
        folder.entryList(QDir::Dirs | QDir::Files | QDir::Drives, QDir::NoSort);
    for (const QString& name : entries)
    {
        const QString path = folder.path() + QDir::separator() + name;
        // Another instance starting at the same moment locks the settings file it
        // writes: its lock file comes and goes. The start waits for the lock, then
        // judges what is left.
        if (name.endsWith(QLatin1String(".lock")) && QFileInfo(path).isFile())
            waitForLock(path);
        const QFileInfo entry(path);
        // An entry gone since the listing protects nothing.
        if (!isWritable(entry) && QFileInfo::exists(path))
            return path;
        if (entry.isDir() && name != QLatin1String(".") && name != QLatin1String(".."))
        {
            const QString below = WriteProtected(QDir(path), depth + 1);
            if (!below.isEmpty())
                return below;
        }
    }
    return QString();
}

bool checkConfigPathIsAccessable(QString& badPath)
{
    const QString folder = configurationFolder();
    QStringList candidates;
    if (!folder.isEmpty())
        candidates << folder.left(folder.lastIndexOf(QDir::separator()));
    candidates << folder;

    for (const QString& candidate : candidates)
    {
        const QFileInfo entry(candidate);
        if (!entry.exists())
            continue;
        if (!entry.isDir() || !isWritable(entry))
        {
            badPath = entry.absoluteFilePath();
            return false;
        }
    }

    const QString protectedEntry = WriteProtected(QDir(folder), 0);
    if (!protectedEntry.isEmpty())
    {
        badPath = protectedEntry;
        return false;
    }
    return true;
}

void printfVersionInformation()
{
    for (const VersionLine& line : s_versionLines)
        std::printf(line.format, QString::fromUtf8(line.value).toLocal8Bit().constData());
}

int blendSplashChannel(int s, int b, int a)
{
    const int v = s * a + b * (255 - a);
    return (v + ((v + 128) >> 8) + 128) >> 8;
}

QImage blendSplash(const QImage& splash, const QImage& background)
{
    QImage result = splash.convertToFormat(QImage::Format_ARGB32);
    const QImage back = background.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(result.width(), back.width());
    const int height = std::min(result.height(), back.height());
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            const QRgb s = result.pixel(x, y);
            const QRgb b = back.pixel(x, y);
            const int a = qAlpha(s);
            result.setPixel(x, y,
                            qRgba(blendSplashChannel(qRed(s), qRed(b), a),
                                  blendSplashChannel(qGreen(s), qGreen(b), a),
                                  blendSplashChannel(qBlue(s), qBlue(b), a), 255));
        }
    }
    return result;
}

void doSplash(QSplashScreen& splash)
{
    const QPixmap picture(QStringLiteral(":/images/splash.png"));
    splash.setPixmap(picture);

    // Blend over what the screen shows where the splash will appear, so that it
    // looks translucent; a platform that cannot grab the screen composes instead.
    QPixmap grab;
    if (QScreen* screen = QGuiApplication::primaryScreen())
    {
        const QRect desktop = screen->geometry();
        const int w = picture.width();
        const int h = picture.height();
        grab = screen->grabWindow(0, (desktop.width() - w) / 2, (desktop.height() - h) / 2, w, h);
    }
    if (!grab.isNull())
        splash.setPixmap(QPixmap::fromImage(blendSplash(picture.toImage(), grab.toImage())));
    else
        splash.setAttribute(Qt::WA_TranslucentBackground);
    splash.show();
}

int TqMain(int argc, char** argv)
{
    // Room for the way out once memory has run out (the messages, the close).
    constexpr std::size_t kMemoryReserve = std::size_t(32) << 20;
    TqMemoryReserve::Keep(kMemoryReserve);

    // Step 1: kernel file locks, the module objects, the whole-run timer.
    CTqSystemServicesImpl::StartLoadingFontConfig();
    CTqFileLockManager::Instance()->initialize();
    CTqExtendedApiModule tqExtendedApiImpl;
    CTqMFCUIImpl tqMFCUIImpl;
    CTqLISPModule tqLISPModule;
    CTqIncrementalTimerHelper startupTimer(CTqString(L"main::startup"), true, true, false);

    // Step 2: "VireoArgs" replaces the process arguments, even when empty.
    bool hasEnvironmentArguments = false;
    const CTqString environmentArguments =
        CTqUtilsBase::getenv(CTqString(L"VireoArgs"), &hasEnvironmentArguments);
    if (hasEnvironmentArguments)
    {
        const QByteArray text = environmentArguments.toQString().toLocal8Bit();
        TqEnvironmentArgs::getArgumentsByEnv(text.constData(), argc > 0 ? argv[0] : "", argc, argv);
    }

    // Step 6, taken before Qt starts: the version print-out needs no window system.
    // A run with a script is known here too: nobody answers its boxes and dialogs, and
    // it needs no screen.
    const CTqStartupSwitches::Preview preview = CTqStartupSwitches::Peek(argc, argv);
    if (preview.version)
    {
        reportArgumentErrors(CTqStartupSwitches(argc, argv, QStringList()));
        std::printf("Version Information:\n");
        printfVersionInformation();
        std::fflush(stdout);
        CTqFileLockManager::Instance()->uninitialize();
        return 0;
    }
    if (preview.script)
    {
        // The transcript goes to standard error line after line: buffered, it costs a
        // write per command (flushed then and whenever the program waits), not several
        // per line. Exit and return from main flush it.
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
        s_batchRunTerminate = std::set_terminate(&batchRunTerminate);
        CTqMessageBox::SetUnattended(true);
        chooseBatchPlatform(argc, argv);
        s_qtMessageHandler = qInstallMessageHandler(&batchRunMessage);
    }

    // Step 3: the resources object and the names Qt files settings under.
    const QString resourcesFolder =
        argc < 1 ? QStringLiteral(".") : QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    auto* resources = new CTqResourcesImpl(CTqString(resourcesFolder));
    SetTqResources(resources);
    QCoreApplication::setOrganizationName(
        CTqUtilsResources::resourceStringSimplified(resources->GetOrganizationName()).toQString());
    QCoreApplication::setOrganizationDomain(
        CTqUtilsResources::resourceStringUrl4PList(resources->GetOrganizationDomain()).toQString());
    QCoreApplication::setApplicationName(
        CTqUtilsResources::resourceStringSimplified(resources->GetProductName()).toQString());

    // Step 4: the application and its start-up switches.
    auto application = std::make_unique<CTqApplication>(argc, argv);
    if (!startKeptPaintThreads())
    {
        // Nothing is open yet; a run that went on would hang at its first large fill.
        CTqOutOfMemory::Report("the program's painting threads cannot be started");
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
    }
    CTqStartupSwitches* switches = &application->GetStartupSwitches();
    reportArgumentErrors(*switches);
    if (switches->IsHidden())
        CTqUtilsMacNative::ShowHideThisProcess(false);

    // Step 5.
    SetApplicationDirPath(CTqString(QCoreApplication::applicationDirPath()));
    SetApplicationFilePath(CTqString(QCoreApplication::applicationFilePath()));

    // Step 7: a start that names a drawing offers it to a running instance. A batch
    // run works in its own process: handed over, its script would never run.
    const bool batch = !switches->GetScriptAsGiven().empty();
    if (!batch && !switches->GetDrawingFile().empty())
    {
        const QStringList qtArguments = QCoreApplication::arguments();
        const QString drawing = switches->GetDrawingFile().toQString();
        QStringList handed;
        bool drawingNamed = false;
        for (int index = 0; index < argc; ++index)
        {
            QString argument = index < qtArguments.size() ? qtArguments.at(index)
                                                          : QString::fromLocal8Bit(argv[index]);
            // The running instance has a working folder of its own: a drawing named
            // relative to this one is handed over whole, so that it is found, and found
            // open when it is.
            if (index > 0 && !drawingNamed && argument.trimmed() == drawing)
            {
                drawingNamed = true;
                const QFileInfo named(argument.trimmed());
                if (named.isRelative() && named.exists())
                    argument = named.absoluteFilePath();
            }
            handed << argument;
        }
        if (application->sendMessage(CTqSingleApplication::messageText(handed), 5000))
        {
            CTqFileLockManager::Instance()->uninitialize();
            return 0;
        }
    }

    // Step 8.
    if (switches->IsPerformanceMonitor())
        CTqIncrementalTimerManager::enable(true);
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::application.initialize"), true, true,
                                        false);
        // Nor does a batch run take the drawings of other starts: nobody would see them.
        if (!batch)
            application->initialize(false);
    }

    // Step 9: the configuration folder must be writable.
    QString badPath;
    if (!checkConfigPathIsAccessable(badPath))
    {
        showConfigurationPathError(badPath);
        CTqFileLockManager::Instance()->uninitialize();
        return batch ? 1 : 0;
    }

    // Step 10.
    SetIgnoreAll(switches->IsIgnoreAllAsserts());
    SetApp(application.get());
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::registerResource"), true, true, false);
        registerResourceFile();
    }

    // Step 11: the translation catalogues of the system language, then the splash screen.
    CTqEditorReactorImpl::LoadTranslators(0);
    // Step 12: the splash screen.
    auto splash = std::make_unique<QSplashScreen>(QPixmap());
    const bool automation = switches->IsAutomation();
    if (!switches->IsNoLogo() && !automation && !mainRunsWithoutScreen())
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::doSplash"), true, true, false);
        doSplash(*splash);
    }
    if (!automation)
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::splash.showMessage"), true, true, false);
        splash->showMessage(QString(), Qt::Alignment(0x41), Qt::black);
        CTqAppDataManager::get()->setSplashScreen(splash.get());
    }

    // Step 13: the CAD library; this also installs the application event filter.
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::InitializeDWGDirect"), true, true, false);
        application->InitializeDWGDirect(&tqExtendedApiImpl, &tqMFCUIImpl, &tqLISPModule);
    }
    CTqSystemServicesImpl& services = application->GetTqSystemServicesImpl();

    // Step 14: LANGUAGE follows the user's preferred languages.
    UseCustomAssert(true);
    if (CTqHostAppServices* host = services.GetHostAppServices())
    {
        const int language = NTqLanguageUtilsMacNative::convertToLanguageProfile(
            NTqLanguageUtilsMacNative::getLanguagePList());
        try
        {
            if (host->getLANGUAGE() != language)
                host->setLANGUAGE(language);
        }
        catch (const OdError&)
        {
            // A language the variable refuses keeps the profile's language.
        }
    }

    // Step 15: the module objects.
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::tqMFCUIImpl, tqExtendedApiImpl"), true,
                                        true, false);
        CTqPreferencesSystem* preferences = systemPreferences();
        if (preferences && preferences->GetLoadMFCUI())
            tqMFCUIImpl.Load();
        tqExtendedApiImpl.Load();
        tqLISPModule.Load();
    }

    int exitCode = 0;
    std::unique_ptr<CTqMainWindowImpl> mainWindow;
    bool crashManagerInstalled = false;
    // Step 16: a module failure asked the application to exit, with the code it gave.
    if (services.IsApplicationExiting())
        exitCode = services.GetExitCode();
    else
    {
        // Step 17.
        {
            CTqIncrementalTimerHelper timer(CTqString(L"main::pMainWindow"), true, true, false);
            mainWindow = std::make_unique<CTqMainWindowImpl>();
            if (switches->IsHidden())
            {
                mainWindow->setVisible(false);
                mainWindow->hideApplicationWindows(true);
                CTqUIMenuMacNative::instance()->hideApp(*mainWindow);
            }
            else
            {
                application->MainWindowCreated(mainWindow.get());
                QObject::connect(application.get(), &CTqSingleApplication::messageReceived,
                                 mainWindow.get(), &CTqMainWindowImpl::handleMessage);
                application->setActivationWindow(mainWindow.get());
                QObject::connect(mainWindow.get(), &CTqMainWindowImpl::needToShow,
                                 application.get(), &CTqSingleApplication::activateWindow);
            }
        }

        // Step 18.
        {
            CTqIncrementalTimerHelper timer(CTqString(L"main::CTqDriverBlacklist"), true, true,
                                            false);
            CTqPreferencesSystem* preferences = systemPreferences();
            CTqHostAppServices* host = services.GetHostAppServices();
            const bool checkBackBuffer = preferences && preferences->GetCheckBackBufferIssues();
            CTqDriverBlacklist blacklist;
            if (host)
            {
                // A batch run is not stopped by a warning about the video driver, whose
                // default would end it having done nothing, and leaves the user's
                // choice about that warning as it was.
                const bool check = reactToDriverBlacklist(
                    blacklist, *host, services, checkBackBuffer,
                    switches->IsIgnoreBlacklist() || batch, resources->GetHelpUrl().toQString());
                if (preferences && check != checkBackBuffer && !batch)
                    preferences->SetCheckBackBufferIssues(check);
            }
        }

        // Step 19.
        {
            CTqIncrementalTimerHelper timer(CTqString(L"main::tqMFCUIImpl.Initialize"), true, true,
                                            false);
            tqMFCUIImpl.Initialize();
            tqExtendedApiImpl.Initialize();
            application->ArxDllInitialized();
        }

        // Step 20: show the main window.
        {
            CTqIncrementalTimerHelper timer(CTqString(L"main::pMainWindow->show"), true, true,
                                            false);
            // With separate top-level document windows the main window stays as it is.
            if (!mainWindow->IsTopLevelMode())
            {
                const CTqUIImpl* ui = GetTqUIImpl();
                showMainWindow(*mainWindow, switches->IsHidden(), switches->IsMinimized(),
                               ui != nullptr && !ui->IsGeometryEmpty());
            }
            mainWindow->SetInitialized(true);
            if (!automation)
                closeSplash(*splash, *mainWindow);
        }

        // Step 21.
        if (!CTqIncrementalTimerManager::isEnabled())
        {
            CTqPreferencesSystem* preferences = systemPreferences();
            if (preferences && preferences->GetUsePerformanceMonitor())
                CTqIncrementalTimerManager::enable(true);
        }

        // Step 22.
        QObject::connect(application.get(), &QGuiApplication::lastWindowClosed, application.get(),
                         &QCoreApplication::quit);

        // Step 23: the driver box's Abort ends the start here.
        if (!services.IsApplicationExiting())
        {
            // Step 24: the crash reporter.
            if (CTqCrashManager* crashManager = GetCrashManager())
            {
                static const int categories[] = {1, 2, 3, 0};
                const QString messages =
                    QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                             QDir::separator() + QStringLiteral("messages"));
                CTqHostAppServices* host = services.GetHostAppServices();
                const QString tempFolder =
                    host ? QDir::toNativeSeparators(CTqString(host->getTEMPPREFIX()).toQString())
                         : QString();
                crashManager->install(
                    CTqString(QFileInfo(QString::fromLocal8Bit(argv[0])).baseName()),
                    services.GetVersion(), &CTqApplication::CrashCallback,
                    resources->GetProductName(), resources->GetOrganizationName(),
                    resources->GetOrganizationDomain(), categories, 0, CTqString(),
                    CTqString(messages), CTqString(tempFolder), CTqString(), CTqString());
                crashManagerInstalled = true;
            }

            // Step 25: the first drawing, once the loop runs.
            QCoreApplication::postEvent(mainWindow->GetQWidget(),
                                        new QEvent(QEvent::Type(CTqCustomEvent::kStartup)));
            // Step 26.
            GetTqAutoUpdateManager()->StartAppCast(-1);
            // A run under a test harness ends once the start-up events are handled.
            if (qEnvironmentVariableIsSet("VIREOQT_EXIT_AFTER_START"))
                QTimer::singleShot(0, application.get(), [] { QCoreApplication::exit(0); });

            // A logout, a closed terminal or a kill ends the run in order, with the
            // changed drawings' emergency copies written first.
            application->InstallEndSignals();

            // Step 27.
            exitCode = application->exec();
            // Copies of the automatic save stay unless the run ended normally.
            application->EndAutoSave(exitCode == 0 && application->GetEndSignal() == 0);
            // A batch run whose script went on after an error has not done its work.
            exitCode = CTqBatchRun::ExitCode(exitCode);

            // Step 28. The dock layout is taken while the window still shows it: the
            // drawings close only after the window is hidden, and a hidden window's
            // layout is not kept.
            try
            {
                if (CTqUIImpl* ui = GetTqUIImpl())
                    ui->SaveState();
            }
            catch (const std::bad_alloc&)
            {
                CTqOutOfMemory::Report("the window layout was not saved");
            }
            mainWindow->setVisible(false);
            if (crashManagerInstalled)
                GetCrashManager()->close();
            CTqAssistant::Instance()->terminate();
        }

        // Steps 29 and 30.
        application->ArxDllUninitialized();
        tqExtendedApiImpl.Uninitialize();
        tqMFCUIImpl.Uninitialize();
        application->MainWindowAboutToDestroy(mainWindow.get());
        mainWindow.reset();
    }
    splash->close();

    // Steps 31 to 33.
    UseCustomAssert(false);
    application->UninitializeDWGDirect();
    CTqAppDataManager::get()->setSplashScreen(nullptr);
    splash.reset();
    SetApp(nullptr);
    application.reset();
    tqExtendedApiImpl.Unload();
    tqMFCUIImpl.Unload();
    tqLISPModule.Unload();
    SetTqResources(nullptr);
    delete resources;
    CTqFileLockManager::Instance()->uninitialize();
    // Work given up on the way out because memory ran out: not a clean end.
    if (exitCode == 0 && CTqOutOfMemory::HasRunOut())
        exitCode = 1;
    return exitCode;
}

extern "C" int TqProgramMain(int argc, char** argv)
{
    return TqMain(argc, argv);
}
