// The program entry: configuration-folder check, version print-out, splash blend,
// and runs of the built executable.

#include "app/TqMain.h"

#include "settings/TqSettingsImpl.h"
#include "../support/SettingsFiles.h"

#include <Tq/CTqResources.h>
#include <Tq/TqRegistrations.h>

#include <StandIn/CallLog.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSplashScreen>
#include <QScreen>
#include <QWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <memory>

namespace
{

// Points the per-user configuration location at a scratch folder and registers a
// resources object, whose product folder name ("VIREOQT") names the configuration
// folder below it.
class ConfigFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        setConfigHome(m_scratch.filePath(QStringLiteral("xdg")));
        QDir().mkpath(configHome());
        m_resources = std::make_unique<CTqResourcesImpl>(CTqString(L"."));
        SetTqResources(m_resources.get());
    }

    void TearDown() override
    {
        setWritableTest(nullptr);
        SetTqResources(nullptr);
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        restorePermissions(m_scratch.path());
    }

    void setConfigHome(const QString& path) { qputenv("XDG_CONFIG_HOME", QFile::encodeName(path)); }
    QString configHome() const { return m_scratch.filePath(QStringLiteral("xdg")); }
    QString configFolder() const { return configHome() + QStringLiteral("/VIREOQT"); }
    QString scratch(const QString& name) const { return m_scratch.filePath(name); }

    // Creates a file in a folder `levels` levels below the configuration folder and
    // answers its path.
    QString fileBelow(int levels, const QString& name)
    {
        QString folder = configFolder();
        for (int level = 1; level <= levels; ++level)
            folder += QStringLiteral("/l%1").arg(level);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

private:
    static void restorePermissions(const QString& root)
    {
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QFileInfoList entries =
            QDir(root).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries)
        {
            QFile::setPermissions(entry.filePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (entry.isDir() && !entry.isSymLink())
                restorePermissions(entry.filePath());
        }
    }

    QTemporaryDir m_scratch;
    QByteArray m_oldConfigHome;
    std::unique_ptr<CTqResourcesImpl> m_resources;
};

// Stands for a file system where entries named "readonly.txt" may not be written,
// which permission bits cannot arrange for a test run as root.
bool readOnlyByName(const QFileInfo& entry)
{
    return entry.fileName() != QLatin1String("readonly.txt");
}

TEST_F(ConfigFolderTest, MissingConfigurationFolderPasses)
{
    QString badPath;
    EXPECT_TRUE(checkConfigPathIsAccessable(badPath));
    EXPECT_TRUE(badPath.isEmpty());
}

TEST_F(ConfigFolderTest, ProtectedFileNineLevelsBelowFails)
{
    setWritableTest(readOnlyByName);
    const QString file = fileBelow(9, QStringLiteral("readonly.txt"));
    QString badPath;
    EXPECT_FALSE(checkConfigPathIsAccessable(badPath));
    EXPECT_EQ(badPath, file);
}

TEST_F(ConfigFolderTest, ProtectedFileTenLevelsBelowPasses)
{
    setWritableTest(readOnlyByName);
    fileBelow(10, QStringLiteral("readonly.txt"));
    QString badPath;
    EXPECT_TRUE(checkConfigPathIsAccessable(badPath)) << badPath.toStdString();
}

TEST_F(ConfigFolderTest, ProtectedFileDirectlyInFolderFails)
{
    setWritableTest(readOnlyByName);
    const QString file = fileBelow(0, QStringLiteral("readonly.txt"));
    fileBelow(0, QStringLiteral("other.txt"));
    QString badPath;
    EXPECT_FALSE(checkConfigPathIsAccessable(badPath));
    EXPECT_EQ(badPath, file);
}

TEST_F(ConfigFolderTest, ParentThatIsPlainFileFails)
{
    const QString plain = scratch(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    setConfigHome(plain);

    QString badPath;
    EXPECT_FALSE(checkConfigPathIsAccessable(badPath));
    EXPECT_EQ(badPath, QFileInfo(plain).absoluteFilePath());
}

TEST_F(ConfigFolderTest, ConfigurationFolderThatIsPlainFileFails)
{
    QFile file(configFolder());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QString badPath;
    EXPECT_FALSE(checkConfigPathIsAccessable(badPath));
    EXPECT_EQ(badPath, configFolder());
}

TEST_F(ConfigFolderTest, ReadOnlyPermissionNineLevelsBelowFails)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    const QString file = fileBelow(9, QStringLiteral("locked.txt"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    QString badPath;
    EXPECT_FALSE(checkConfigPathIsAccessable(badPath));
    EXPECT_EQ(badPath, file);
}

TEST_F(ConfigFolderTest, ReadOnlyPermissionTenLevelsBelowPasses)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    const QString file = fileBelow(10, QStringLiteral("locked.txt"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    QString badPath;
    EXPECT_TRUE(checkConfigPathIsAccessable(badPath)) << badPath.toStdString();
}

TEST_F(ConfigFolderTest, WriteProtectedStopsAtDepthTen)
{
    setWritableTest(readOnlyByName);
    fileBelow(0, QStringLiteral("readonly.txt"));
    EXPECT_TRUE(WriteProtected(QDir(configFolder()), 10).isEmpty());
    EXPECT_FALSE(WriteProtected(QDir(configFolder()), 9).isEmpty());
}

// Stands for a side file of another instance's settings write that vanishes between
// the folder's listing and the write test: the test finds nothing there.
bool sideFileVanishes(const QFileInfo& entry)
{
    if (!entry.fileName().endsWith(QLatin1String(".tmp")))
        return true;
    QFile::remove(entry.filePath());
    return false;
}

TEST_F(ConfigFolderTest, AnEntryThatVanishesIsNoProtectedEntry)
{
    setWritableTest(sideFileVanishes);
    fileBelow(1, QStringLiteral("profile_fixed.xml"));
    fileBelow(1, QStringLiteral("profile_fixed.xml.tmp"));
    QString badPath;
    EXPECT_TRUE(checkConfigPathIsAccessable(badPath)) << badPath.toStdString();
}

// Stands for a lock file that the other instance is still writing.
bool lockUnwritable(const QFileInfo& entry)
{
    return !entry.fileName().endsWith(QLatin1String(".lock"));
}

TEST_F(ConfigFolderTest, AStartWaitsForTheLockOfAnotherInstance)
{
    // The other instance holds the settings lock for a moment while the check runs.
    setWritableTest(lockUnwritable);
    const QString settings = fileBelow(1, QStringLiteral("profile_fixed.xml"));
    QLockFile held(settings + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    std::thread other(
        [&held]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            held.unlock();
        });
    QString badPath;
    const bool accessible = checkConfigPathIsAccessable(badPath);
    other.join();
    EXPECT_TRUE(accessible) << badPath.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settings + QStringLiteral(".lock")));
}

TEST(ConfigurationPathError, CriticalBoxNamesThePathWithAbortOnly)
{
    standin::CallLog::clear();
    showConfigurationPathError(QStringLiteral("/home/u/.config/VIREOQT/a.txt"));
    const std::vector<std::string> lines = standin::CallLog::take("kernel");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "messagebox Configuration path error: Make following folder write "
                        "enabled:\n/home/u/.config/VIREOQT/a.txt -> " +
                            std::to_string(int(QMessageBox::Abort)));
}

TEST(SplashBlend, ChannelRoundsToNearest)
{
    struct Case
    {
        int s, b, a, expected;
    };
    const Case cases[] = {
        {200, 17, 255, 200}, // opaque splash keeps its value
        {200, 17, 0, 17},    // transparent splash shows the background
        {255, 0, 128, 128},  // 32640 / 255 = 128
        {0, 255, 128, 127},  // 32385 / 255 = 127
        {100, 200, 64, 175}, // 44600 / 255 = 174.9
        {255, 255, 77, 255}, {0, 0, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendSplashChannel(c.s, c.b, c.a), c.expected)
            << "s=" << c.s << " b=" << c.b << " a=" << c.a;
}

TEST(SplashBlend, ImageIsOpaqueWhereBackgroundLies)
{
    QImage splash(3, 1, QImage::Format_ARGB32);
    splash.setPixel(0, 0, qRgba(255, 0, 0, 128));
    splash.setPixel(1, 0, qRgba(0, 255, 0, 255));
    splash.setPixel(2, 0, qRgba(10, 20, 30, 40));
    QImage background(2, 1, QImage::Format_RGB32);
    background.fill(qRgb(0, 0, 255));

    const QImage result = blendSplash(splash, background);
    ASSERT_EQ(result.size(), QSize(3, 1));
    EXPECT_EQ(result.pixel(0, 0), qRgba(128, 0, 127, 255));
    EXPECT_EQ(result.pixel(1, 0), qRgba(0, 255, 0, 255));
    EXPECT_EQ(result.pixel(2, 0), qRgba(10, 20, 30, 40)) << "outside the grab: unchanged";
}

TEST(SplashBlend, DoSplashShowsTheSplashPicture)
{
    QSplashScreen splash{QPixmap()};
    doSplash(splash);
    EXPECT_EQ(splash.pixmap().size(), QSize(240, 140));
    EXPECT_TRUE(splash.isVisible());
    splash.close();
}

// Runs of the built program, headless, with a scratch configuration location.
class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_scratch.isValid()); }

    QProcess* run(const QStringList& arguments, const QString& vireoArgs = QString(),
                  bool setVireoArgs = false, const QString& configHome = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           configHome.isEmpty() ? m_scratch.path() : configHome);
        environment.insert(QStringLiteral("HOME"), m_scratch.path());
        // Support paths put the temporary folder into the system temporary folder.
        environment.insert(QStringLiteral("TMPDIR"), m_scratch.path());
        // The hand-over socket lies in the runtime folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.remove(QStringLiteral("VireoArgs"));
        // A full start ends once its start-up events are handled.
        environment.insert(QStringLiteral("VIREOQT_EXIT_AFTER_START"), QStringLiteral("1"));
        if (setVireoArgs)
            environment.insert(QStringLiteral("VireoArgs"), vireoArgs);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(VIREOQT_EXECUTABLE), arguments);
        EXPECT_TRUE(m_process.waitForFinished(60000));
        return &m_process;
    }

    QString scratch(const QString& name) const { return m_scratch.filePath(name); }
    QString runtimeFolder() const { return m_runtime.path(); }

    static const char* versionText()
    {
        return "Version Information:\n"
               "Product version: 2014.4.28\n"
               "File version: 12.0.2.52536\n"
               "Date:  2014-04-24 15:37:23 +0200 (Thu, 24 Apr 2014)\n";
    }

private:
    QTemporaryDir m_scratch;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

// A killed instance leaves its socket file behind; the next start that names a drawing
// finds nobody to hand it to, starts itself and takes the name over (its socket is
// gone again once it has ended).
TEST_F(ProgramRun, StaleHandOverSocketDoesNotBlockTheNextStart)
{
    const QString socketFile = runtimeFolder() + QStringLiteral("/CAD Application");
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketFile).constData(),
                 sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(descriptor);
    ASSERT_TRUE(QFile::exists(socketFile));

    QProcess* process = run({QStringLiteral("-nologo"), scratch(QStringLiteral("plan.dxf"))});
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_FALSE(QFile::exists(socketFile));
}

TEST_F(ProgramRun, VersionPrintsTheThreeLinesAndEndsWithZero)
{
    QProcess* process = run({QStringLiteral("--version")});
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(process->readAllStandardOutput().toStdString(), std::string(versionText()));
}

TEST_F(ProgramRun, VireoArgsReplaceTheProcessArguments)
{
    QProcess* process = run({QStringLiteral("-nologo")}, QStringLiteral("--version x.dwg"), true);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(process->readAllStandardOutput().toStdString(), std::string(versionText()));
}

TEST_F(ProgramRun, StartWithoutLogoEndsQuietly)
{
    QProcess* process = run({QStringLiteral("-nologo")});
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
}

TEST_F(ProgramRun, StartWithSplashEndsQuietly)
{
    QProcess* process = run({});
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
}

TEST_F(ProgramRun, ArgumentErrorsGoToStandardError)
{
    QProcess* process = run({QStringLiteral("-p"), QStringLiteral("-nologo"),
                             QStringLiteral("myprofile"), QStringLiteral("--version")});
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_TRUE(
        process->readAllStandardError().contains("Invalid arguments for parameter -nologo\n"));
}

TEST_F(ProgramRun, UnwritableConfigurationLocationEndsWithZero)
{
    const QString plain = scratch(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcess* process = run({QStringLiteral("-nologo")}, QString(), false, plain);
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
}

// The first start gives the user the factory profile with its baselines; the stop saves
// the current profile with its variables and locations, and the next start keeps what
// the user changed.
TEST_F(ProgramRun, ProfilesLoadAtStartAndAreSavedAtStop)
{
    QProcess* process = run({QStringLiteral("-nologo")});
    ASSERT_EQ(process->exitCode(), 0);
    const QString profiles = scratch(QStringLiteral("VIREOQT/2014.4.28/Profiles/"));
    EXPECT_TRUE(QFileInfo::exists(profiles + QStringLiteral("profile_fixed_copy.xml")));
    EXPECT_TRUE(QFileInfo::exists(profiles + QStringLiteral("Default/profile_copy.xml")));
    QSettings::SettingsMap saved = ReadSettingsFile(profiles + QStringLiteral("Default/profile.xml"));
    EXPECT_FALSE(saved.value(QStringLiteral("files/support_paths")).toString().isEmpty());
    EXPECT_EQ(saved.value(QStringLiteral("files/text_editor")).toString(),
              QStringLiteral("Internal"));
    const QStringList variables = saved.keys().filter(QStringLiteral("variables/"));
    EXPECT_FALSE(variables.isEmpty());
    EXPECT_EQ(ReadSettingsFile(profiles + QStringLiteral("profile_fixed.xml"))
                  .value(QStringLiteral("variables/cprofile"))
                  .toString(),
              QStringLiteral("Default"));

    // A location the user set survives the next run.
    QFile file(profiles + QStringLiteral("Default/profile.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    content.replace("name=\"text_editor\" type=\"QString\" value=\"Internal\"",
                    "name=\"text_editor\" type=\"QString\" value=\"myeditor\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    process = run({QStringLiteral("-nologo")});
    ASSERT_EQ(process->exitCode(), 0);
    saved = ReadSettingsFile(profiles + QStringLiteral("Default/profile.xml"));
    EXPECT_EQ(saved.value(QStringLiteral("files/text_editor")).toString(),
              QStringLiteral("myeditor"));
}

} // namespace

TEST(ShowMainWindow, StateFollowsStoredGeometryAndSwitches)
{
    struct Case
    {
        bool hidden;
        bool minimized;
        bool stored;
        bool visible;
        Qt::WindowStates state;
    };
    const Case cases[] = {
        // A first run fills the screen; the hidden switch needs a stored place. Minimised
        // on a first run, the window has the screen's size (without one the window
        // manager leaves it shown) and comes back filling it.
        {false, false, false, true, Qt::WindowMaximized},
        {true, false, false, true, Qt::WindowMaximized},
        {false, true, false, true, Qt::WindowMinimized | Qt::WindowMaximized},
        {false, false, true, true, Qt::WindowNoState},
        {true, false, true, false, Qt::WindowNoState},
        {false, true, true, true, Qt::WindowMinimized},
    };
    for (const Case& c : cases)
    {
        QWidget window;
        showMainWindow(window, c.hidden, c.minimized, c.stored);
        const QString label =
            QStringLiteral("hidden %1 minimized %2 stored %3").arg(c.hidden).arg(c.minimized).arg(c.stored);
        EXPECT_EQ(window.isVisible(), c.visible) << label.toStdString();
        EXPECT_EQ(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), c.state)
            << label.toStdString();
        if (c.minimized && !c.stored && window.screen() != nullptr)
        {
            EXPECT_EQ(window.size(), window.screen()->availableGeometry().size())
                << label.toStdString();
        }
    }
}

// The splash screen goes once the main window is on screen. A hidden or minimised main
// window never gets there: the splash goes at once then, without turning the event loop
// (waiting for the window would hold the start for a second).
TEST(CloseSplash, GoesAtOnceUnlessTheMainWindowIsShown)
{
    for (const char* how : {"hidden", "minimized", "shown"})
    {
        QSplashScreen splash{QPixmap()};
        splash.show();
        QWidget window;
        if (std::strcmp(how, "minimized") == 0)
            window.showMinimized();
        else if (std::strcmp(how, "shown") == 0)
            window.show();
        bool loopTurned = false;
        QTimer::singleShot(0, &window, [&] { loopTurned = true; });
        closeSplash(splash, window);
        EXPECT_FALSE(splash.isVisible()) << how;
        if (std::strcmp(how, "shown") != 0)
            EXPECT_FALSE(loopTurned) << how;
        else
            EXPECT_TRUE(window.isVisible());
    }
}
