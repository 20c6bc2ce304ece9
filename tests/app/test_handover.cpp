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
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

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
         {"/opt/vireoqt", "/home/u/My Drawings/Plan ä €.dxf "}},
        // The open-file request has no blank at the end.
        {"\"/opt/vireoqt\" \"/tmp/a.dwg\"", {"/opt/vireoqt", "/tmp/a.dwg"}},
        // An argument holding quote, blank, quote splits in two.
        {"\"p\" \"a\" \"b\" ", {"p", "a", "b "}},
        {"\"p\" \"\" \"-nologo\" ", {"p", "", "-nologo "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqSingleApplication::messageArguments(c.message), c.arguments)
            << c.message.toStdString();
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

} // namespace
