#include "app/TqMain.h"

#include "app/TqAppDataManager.h"
#include "app/TqEnvironmentArgs.h"
#include "app/TqExtendedApiModule.h"
#include "app/TqMFCUIImpl.h"
#include "app/TqStartupSwitches.h"

#include <Tq/CTqFileLockManager.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqString.h>
#include <Tq/CTqUtils.h>
#include <Tq/CTqUtilsMacNative.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqRenderBaseGateImpl.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QSplashScreen>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <memory>

// The render-base library's gate object, alive from the library's load to process
// exit; the render-base library answers it through GetTqRenderBaseGate().
CTqRenderBaseGateImpl g_RenderBaseImpl;

namespace
{

// Folders below the configuration folder are walked this many levels deep.
const int kMaxConfigDepth = 10;

TqWritableTest s_writableTest = nullptr;

bool isWritable(const QFileInfo& entry)
{
    return s_writableTest ? s_writableTest(entry) : entry.isWritable();
}

// The per-user settings folder of the program: the native settings folder followed
// by the product folder name, in native separators, without a trailing separator.
QString configurationFolder()
{
    const CTqResources* resources = GetTqResources();
    const QString productFolder =
        resources ? resources->GetProductFolderName().toQString() : QString();
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QDir::separator() + productFolder);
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

} // namespace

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
        const QFileInfo entry(path);
        if (!isWritable(entry))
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
    // Step 1: kernel file locks, the module objects, the whole-run timer.
    CTqFileLockManager::Instance()->initialize();
    CTqExtendedApiModule tqExtendedApiImpl;
    CTqMFCUIImpl tqMFCUIImpl;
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
    auto application = std::make_unique<QApplication>(argc, argv);
    auto switches = std::make_unique<CTqStartupSwitches>(argc, argv, QStringList());
    reportArgumentErrors(*switches);
    if (switches->IsHidden())
        CTqUtilsMacNative::ShowHideThisProcess(false);

    // Step 5.
    SetApplicationDirPath(CTqString(QCoreApplication::applicationDirPath()));
    SetApplicationFilePath(CTqString(QCoreApplication::applicationFilePath()));

    // Step 6: version print-out; nothing else starts.
    if (switches->ShowVersionInformation())
    {
        std::printf("Version Information:\n");
        printfVersionInformation();
        std::fflush(stdout);
        CTqFileLockManager::Instance()->uninitialize();
        return 0;
    }

    // Step 8.
    if (switches->IsPerformanceMonitor())
        CTqIncrementalTimerManager::enable(true);

    // Step 9: the configuration folder must be writable.
    QString badPath;
    if (!checkConfigPathIsAccessable(badPath))
    {
        showConfigurationPathError(badPath);
        CTqFileLockManager::Instance()->uninitialize();
        return 0;
    }

    // Step 10.
    SetIgnoreAll(switches->IsIgnoreAllAsserts());
    {
        CTqIncrementalTimerHelper timer(CTqString(L"main::registerResource"), true, true, false);
        registerResourceFile();
    }

    // Steps 11 and 12: the splash screen.
    auto splash = std::make_unique<QSplashScreen>(QPixmap());
    const bool automation = switches->IsAutomation();
    if (!switches->IsNoLogo() && !automation)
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

    // The CAD-library start, the main window and the event loop follow here [M3].
    splash->close();

    // Stand-down, steps 31 to 33.
    CTqAppDataManager::get()->setSplashScreen(nullptr);
    splash.reset();
    switches.reset();
    application.reset();
    tqExtendedApiImpl.Unload();
    tqMFCUIImpl.Unload();
    SetTqResources(nullptr);
    delete resources;
    CTqFileLockManager::Instance()->uninitialize();
    return 0;
}
