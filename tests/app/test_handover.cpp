// The single-instance hand-over: the message text, the main window's handler and its
// open event, and runs of the built program against this process as the running
// instance (its socket in a scratch runtime folder).

#include "ApplicationTestSupport.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "ui/TqMainWindowImpl.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileOpenEvent>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

TEST(HandOverText, SplitsBackIntoTheArguments)
{
    struct Case
    {
        QString message;
        QStringList arguments;
    };
    const Case cases[] = {
        {"\"/opt/vireoqt\" \"/home/u/My Drawings/Plan ä €.dxf\" ",
         {"/opt/vireoqt", "/home/u/My Drawings/Plan ä €.dxf"}},
        // The open-file request has no blank at the end.
        {"\"/opt/vireoqt\" \"/tmp/a.dwg\"", {"/opt/vireoqt", "/tmp/a.dwg"}},
        {"\"p\" \"a\" \"b\" ", {"p", "a", "b"}},
        {"\"p\" \"\" \"-nologo\" ", {"p", "", "-nologo"}},
        // Doubled quotes are quotes of the name; a lone one inside a name stays.
        {"\"p\" \"x\"\" \"\"y.dxf\" ", {"p", "x\" \"y.dxf"}},
        {"\"p\" \"a\"b.dxf\" ", {"p", "a\"b.dxf"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqSingleApplication::messageArguments(c.message), c.arguments)
            << c.message.toStdString();
}

// Whatever a name holds, it comes back whole, as the one argument it was.
TEST(HandOverText, AnyNameSurvivesTheTrip)
{
    const QStringList names = {"x\" \"y.dxf", "\"", "\"\"", "a\" ", " \"b", "\" \"", "\"\" \"\"",
                               "plain.dxf", "", "Plan ä € 図.dxf", "-b", "tail\\\""};
    for (const QString& name : names)
    {
        const QStringList arguments = {QStringLiteral("/opt/vireoqt"), name,
                                       QStringLiteral("-nologo")};
        EXPECT_EQ(CTqSingleApplication::messageArguments(CTqSingleApplication::messageText(arguments)),
                  arguments)
            << name.toStdString();
    }
}

class HandOver : public ApplicationFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_runtime = new QTemporaryDir;
        s_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(s_runtime->path()));
    }
    static void TearDownTestSuite()
    {
        qputenv("XDG_RUNTIME_DIR", s_oldRuntime);
        delete s_runtime;
        s_runtime = nullptr;
    }

    void SetUp() override
    {
        ApplicationFixture::SetUp();
        m_window = std::make_unique<CTqMainWindowImpl>();
        QObject::connect(GetApp(), &CTqSingleApplication::messageReceived, m_window.get(),
                         &CTqMainWindowImpl::handleMessage);
        QObject::connect(m_window.get(), &CTqMainWindowImpl::needToShow, m_window.get(),
                         [this] { ++m_raised; });
        m_services.documents.documents = {testDocument(0)};
        m_services.documents.active = testDocument(0);
    }
    void TearDown() override
    {
        m_window.reset();
        ApplicationFixture::TearDown();
    }

    static QString socketFile() { return CTqSingleApplication::socketPath(GetApp()->id()); }

    // Leaves a socket file that nobody listens on, as a killed instance does.
    static void leaveStaleSocket()
    {
        const QByteArray path = QFile::encodeName(socketFile());
        QFile::remove(socketFile());
        const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(descriptor, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(descriptor);
        ASSERT_TRUE(QFile::exists(socketFile()));
    }

    // Runs the built program with the arguments while this process keeps handling
    // events; answers its exit code, -1 when it did not end in time.
    int runProgram(const QStringList& arguments, const QString& workingFolder = QString())
    {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), s_runtime->path());
        environment.insert(QStringLiteral("VIREOQT_EXIT_AFTER_START"), QStringLiteral("1"));
        environment.remove(QStringLiteral("VireoArgs"));
        for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
        {
            if (it.value().isNull())
                environment.remove(it.key());
            else
                environment.insert(it.key(), it.value());
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        process.start(QStringLiteral(VIREOQT_EXECUTABLE), arguments);
        loop.exec();
        QCoreApplication::processEvents();
        if (process.state() != QProcess::NotRunning)
        {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        m_programOutput = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    static QTemporaryDir* s_runtime;
    static QByteArray s_oldRuntime;
    std::unique_ptr<CTqMainWindowImpl> m_window;
    // Changes to the program's environment; a null value removes the variable.
    QMap<QString, QString> m_environment;
    int m_raised = 0;
    QByteArray m_programOutput;
};

QTemporaryDir* HandOver::s_runtime = nullptr;
QByteArray HandOver::s_oldRuntime;

TEST_F(HandOver, MessageWithAFoundDrawingCancelsOpensAndRaises)
{
    m_services.found[QStringLiteral("/d/Plan 1.dxf")] = QStringLiteral("/d/Plan 1.dxf");
    bool result = false;
    m_window->handleMessage(QStringLiteral("\"/opt/vireoqt\" \"/d/Plan 1.dxf\" "), result);
    EXPECT_TRUE(result);
    EXPECT_EQ(m_raised, 1);
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    EXPECT_EQ(m_bridge.sent[0].chain, "-5002");
    EXPECT_TRUE(m_bridge.sent[0].commandParser);
    ASSERT_EQ(m_services.documents.opened.size(), 1u);
    EXPECT_EQ(m_services.documents.opened[0].name, "/d/Plan 1.dxf");
    EXPECT_EQ(m_services.documents.opened[0].options.mode, 32);
    EXPECT_EQ(m_services.documents.opened[0].options.documentNumber, -1);
}

TEST_F(HandOver, MessageWithAMissingDrawingShowsTheErrorAndDoesNotRaise)
{
    bool result = true;
    m_window->handleMessage(QStringLiteral("\"/opt/vireoqt\" \"/d/missing.dxf\" "), result);
    EXPECT_FALSE(result);
    EXPECT_EQ(m_raised, 0);
    EXPECT_TRUE(m_bridge.sent.empty());
    EXPECT_TRUE(m_services.documents.opened.empty());
    ASSERT_EQ(m_services.boxes.size(), 1);
    EXPECT_EQ(m_services.boxes[0].text, "Cannot find drawing /d/missing.dxf.");
}

TEST_F(HandOver, DrawingArrivingUnderAModalWindowWaitsForIt)
{
    QEvent blocked(QEvent::WindowBlocked);
    QCoreApplication::sendEvent(m_window.get(), &blocked);
    QCoreApplication::postEvent(m_window.get(),
                                new CTqCustomEvent(CTqCustomEvent::kOpenHandedOverDrawing,
                                                   testDocument(0), new CTqString(L"/d/a.dxf")));
    QCoreApplication::sendPostedEvents(m_window.get());
    EXPECT_TRUE(m_services.documents.opened.empty());
    EXPECT_EQ(m_window->GetQueuedDocuments(), QStringList{"/d/a.dxf"});

    QEvent unblocked(QEvent::WindowUnblocked);
    QCoreApplication::sendEvent(m_window.get(), &unblocked);
    QCoreApplication::sendPostedEvents(m_window.get());
    ASSERT_EQ(m_services.documents.opened.size(), 1u);
    EXPECT_EQ(m_services.documents.opened[0].name, "/d/a.dxf");
    EXPECT_TRUE(m_window->GetQueuedDocuments().isEmpty());
}

TEST_F(HandOver, SystemRequestsOpenTheFileAndTurnQuitIntoTheExitCommand)
{
    QFileOpenEvent missing(QStringLiteral("/d/gone.dwg"));
    CTqSingleApplication::m_bOpenFileOnStartUp = false;
    EXPECT_FALSE(QCoreApplication::sendEvent(GetApp(), &missing));
    EXPECT_TRUE(CTqSingleApplication::m_bOpenFileOnStartUp);
    ASSERT_EQ(m_services.boxes.size(), 1);
    EXPECT_EQ(m_services.boxes[0].text, "Cannot find drawing /d/gone.dwg.");

    m_services.found[QStringLiteral("/d/here.dwg")] = QStringLiteral("/d/here.dwg");
    QFileOpenEvent found(QStringLiteral("/d/here.dwg"));
    EXPECT_TRUE(QCoreApplication::sendEvent(GetApp(), &found));
    ASSERT_EQ(m_services.documents.opened.size(), 1u);
    EXPECT_EQ(m_services.documents.opened[0].name, "/d/here.dwg");
    CTqSingleApplication::m_bOpenFileOnStartUp = false;

    m_bridge.sent.clear();
    QCloseEvent quit;
    EXPECT_FALSE(GetApp()->event(&quit));
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    EXPECT_EQ(m_bridge.sent[0].chain, "-5002 -5002 5005:_EXIT");
    EXPECT_EQ(m_bridge.sent[0].document, testDocument(0));
}

// This process is the running instance; the built program is the second start. The
// listening socket replaces the stale one left by a killed instance first.
TEST_F(HandOver, SecondStartHandsItsDrawingOverAndEnds)
{
    leaveStaleSocket();
    EXPECT_FALSE(GetApp()->isRunning());
    GetApp()->initialize(false);
    ASSERT_TRUE(GetApp()->isRunning());
    EXPECT_EQ(QFile::permissions(socketFile()) &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    QTemporaryDir drawings;
    const QString drawing = drawings.filePath(QStringLiteral("Mein Plan ä €.dxf"));
    m_services.found[drawing] = drawing;
    EXPECT_EQ(runProgram({QStringLiteral("-nologo"), drawing}), 0) << m_programOutput.constData();
    ASSERT_EQ(m_services.documents.opened.size(), 1u);
    EXPECT_EQ(m_services.documents.opened[0].name, drawing);
    EXPECT_EQ(m_raised, 1);
    ASSERT_FALSE(m_services.searches.isEmpty());
    EXPECT_EQ(m_services.searches.last(), drawing);

    // A drawing named relative to the second start's folder arrives whole.
    QFile relative(drawings.filePath(QStringLiteral("rel.dxf")));
    ASSERT_TRUE(relative.open(QIODevice::WriteOnly));
    relative.close();
    const QString whole = QFileInfo(relative).absoluteFilePath();
    m_services.found[whole] = whole;
    EXPECT_EQ(runProgram({QStringLiteral("-nologo"), QStringLiteral("rel.dxf")}, drawings.path()), 0)
        << m_programOutput.constData();
    ASSERT_EQ(m_services.documents.opened.size(), 2u);
    EXPECT_EQ(m_services.documents.opened[1].name, whole);

    // A start without a drawing hands nothing over and leaves this instance listening.
    EXPECT_EQ(runProgram({QStringLiteral("-nologo")}), 0) << m_programOutput.constData();
    EXPECT_EQ(m_services.documents.opened.size(), 2u);
    EXPECT_TRUE(GetApp()->isRunning());
}

// A name holding double quotes and blanks reaches the running instance whole, from a
// second start and from the system's open-file request, never as a shorter name that
// happens to exist.
TEST_F(HandOver, ANameWithQuotesArrivesAsOneFile)
{
    GetApp()->initialize(false);
    ASSERT_TRUE(GetApp()->isRunning());
    QTemporaryDir drawings;
    QStringList made;
    for (const char* name : {"y.dxf", "x\" \"y.dxf", "q\".dxf"})
    {
        QFile file(drawings.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QString whole = QFileInfo(file).absoluteFilePath();
        m_services.found[whole] = whole;
        made << whole;
    }
    for (const QString& drawing : {made[1], made[2]})
    {
        m_services.documents.opened.clear();
        EXPECT_EQ(runProgram({QStringLiteral("-nologo"), drawing}), 0)
            << m_programOutput.constData();
        ASSERT_EQ(m_services.documents.opened.size(), 1u) << drawing.toStdString();
        EXPECT_EQ(m_services.documents.opened[0].name, drawing);

        m_services.documents.opened.clear();
        QFileOpenEvent request(drawing);
        EXPECT_TRUE(QCoreApplication::sendEvent(GetApp(), &request));
        ASSERT_EQ(m_services.documents.opened.size(), 1u);
        EXPECT_EQ(m_services.documents.opened[0].name, drawing);
        CTqSingleApplication::m_bOpenFileOnStartUp = false;
    }
}

// Without a private runtime folder (su, cron, many remote logins) the socket must not
// fall back to a fixed name in the shared temporary folder, where another user could
// listen first and take every later start's drawings.
TEST_F(HandOver, WithoutARuntimeFolderNoStartTalksToAListenerInTheSharedFolder)
{
    QTemporaryDir shared;
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(shared.filePath(GetApp()->id())));
    int connections = 0;
    QObject::connect(&stranger, &QLocalServer::newConnection, [&] { ++connections; });

    QTemporaryDir drawings;
    const QString drawing = drawings.filePath(QStringLiteral("plan.dxf"));
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_environment[QStringLiteral("XDG_RUNTIME_DIR")] = QString();
    m_environment[QStringLiteral("TMPDIR")] = shared.path();
    EXPECT_EQ(runProgram({QStringLiteral("-nologo"), drawing}), 0) << m_programOutput.constData();
    QCoreApplication::processEvents();
    EXPECT_EQ(connections, 0);
    EXPECT_TRUE(m_services.documents.opened.empty());
}

} // namespace

namespace
{
// Sets environment variables for one case and puts the previous values back.
class HandOverEnvironment
{
public:
    void Set(const char* name, const QByteArray& value)
    {
        if (m_saved.find(name) == m_saved.end())
            m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                            : std::nullopt;
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~HandOverEnvironment()
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

int handOverModeOf(const QString& folder)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 ? int(info.st_mode & 0777)
                                                                      : -1;
}

TEST(HandOverSocketFolder, OnlyAFolderNobodyElseCanReachHoldsTheSocket)
{
    enum class Runtime
    {
        None,
        Private,
        OpenToAll,
        OfAnotherUser,
        LinkToAPrivateFolder,
    };
    enum class Instance
    {
        Missing,
        OpenToAll,
        OfAnotherUser,
        Link,
    };
    enum class Expect
    {
        Runtime,
        Cache,
        None,
    };
    struct Case
    {
        const char* name;
        Runtime runtime;
        Instance instance;
        Expect expected;
    };
    const Case cases[] = {
        {"the session's private runtime folder", Runtime::Private, Instance::Missing,
         Expect::Runtime},
        {"no runtime folder", Runtime::None, Instance::Missing, Expect::Cache},
        {"a runtime folder open to all", Runtime::OpenToAll, Instance::Missing, Expect::Cache},
        {"a runtime folder another user made", Runtime::OfAnotherUser, Instance::Missing,
         Expect::Cache},
        {"a runtime folder reached through a link", Runtime::LinkToAPrivateFolder,
         Instance::Missing, Expect::Cache},
        {"an own cache folder others could enter", Runtime::None, Instance::OpenToAll,
         Expect::Cache},
        {"a cache folder of another user", Runtime::None, Instance::OfAnotherUser, Expect::None},
        {"a link in the cache folder's place", Runtime::None, Instance::Link, Expect::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString runtime = scratch.filePath(QStringLiteral("run"));
        const QString cache = scratch.filePath(QStringLiteral("cache"));
        HandOverEnvironment environment;
        environment.Set("XDG_CACHE_HOME", QFile::encodeName(cache));
        environment.Set("XDG_RUNTIME_DIR", c.runtime == Runtime::None
                                               ? QByteArray()
                                               : QFile::encodeName(runtime));
        const QByteArray runtimeName = QFile::encodeName(runtime);
        switch (c.runtime)
        {
        case Runtime::None:
            break;
        case Runtime::Private:
        case Runtime::OpenToAll:
        case Runtime::OfAnotherUser:
            ASSERT_EQ(::mkdir(runtimeName.constData(), c.runtime == Runtime::OpenToAll ? 0777 : 0700),
                      0);
            ASSERT_EQ(::chmod(runtimeName.constData(), c.runtime == Runtime::OpenToAll ? 0777 : 0700),
                      0);
            if (c.runtime == Runtime::OfAnotherUser)
            {
                ASSERT_EQ(::chown(runtimeName.constData(), ::getuid() + 1, gid_t(-1)), 0);
            }
            break;
        case Runtime::LinkToAPrivateFolder:
            ASSERT_EQ(::mkdir(QFile::encodeName(scratch.filePath(QStringLiteral("real"))).constData(),
                              0700),
                      0);
            ASSERT_EQ(::symlink("real", runtimeName.constData()), 0);
            break;
        }
        const QString cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        ASSERT_TRUE(cacheFolder.startsWith(cache));
        const QString instance = cacheFolder + QStringLiteral("/instance");
        const QByteArray instanceName = QFile::encodeName(instance);
        ASSERT_TRUE(QDir().mkpath(cacheFolder));
        switch (c.instance)
        {
        case Instance::Missing:
            break;
        case Instance::OpenToAll:
        case Instance::OfAnotherUser:
            ASSERT_EQ(::mkdir(instanceName.constData(), 0777), 0);
            ASSERT_EQ(::chmod(instanceName.constData(), 0777), 0);
            if (c.instance == Instance::OfAnotherUser)
            {
                ASSERT_EQ(::chown(instanceName.constData(), ::getuid() + 1, gid_t(-1)), 0);
            }
            break;
        case Instance::Link:
            ASSERT_EQ(::mkdir(QFile::encodeName(scratch.filePath(QStringLiteral("theirs"))).constData(),
                              0700),
                      0);
            ASSERT_EQ(::symlink(QFile::encodeName(scratch.filePath(QStringLiteral("theirs"))).constData(),
                                instanceName.constData()),
                      0);
            break;
        }

        const QString socket = CTqSingleApplication::socketPath(QStringLiteral("CAD Application"));
        switch (c.expected)
        {
        case Expect::Runtime:
            EXPECT_EQ(socket, runtime + QStringLiteral("/CAD Application"));
            break;
        case Expect::Cache:
            EXPECT_EQ(socket, instance + QStringLiteral("/CAD Application"));
            EXPECT_EQ(handOverModeOf(instance), 0700);
            break;
        case Expect::None:
            EXPECT_EQ(socket, QString());
            break;
        }
        // A folder found wanting is left as it was.
        if (c.runtime == Runtime::OpenToAll)
        {
            EXPECT_EQ(handOverModeOf(runtime), 0777);
        }
        if (c.instance == Instance::OfAnotherUser)
        {
            EXPECT_EQ(handOverModeOf(instance), 0777);
        }
    }
}

} // namespace
