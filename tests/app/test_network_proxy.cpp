// Prompts and retries of the network access manager against a server and a proxy on
// loopback: the watchdog and the retry through the system proxy, proxy and server
// credentials, the proxy-details dialog, the proxy watcher, file downloads with
// redirections and the permissions helper.

#include "../cadlib/CadLibTestSupport.h"
#include "WebTestSupport.h"

#include "app/HTTPServices.h"
#include "app/TqNetworkAccessManagerImpl.h"
#include "app/TqNetworkReplyTimer.h"
#include "app/TqProxyWatcher.h"

#include <Tq/StandInHooks.h>
#include <TqCommandsBase/CTqDlgProxyDetail.h>
#include <TqCommandsBase/StandInHooks.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <QAuthenticator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QNetworkProxy>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{

using NetProxyTestServer = webtest::LocalWebServer;

QByteArray netProxySilent(const QByteArray&)
{
    return QByteArray();
}

// Sets http_proxy for one test and puts the earlier value back.
class NetProxyEnvironment
{
public:
    explicit NetProxyEnvironment(const QByteArray& value)
        : m_had(qEnvironmentVariableIsSet("http_proxy")), m_old(qgetenv("http_proxy"))
    {
        qputenv("http_proxy", value);
        qunsetenv("no_proxy");
    }
    ~NetProxyEnvironment()
    {
        if (m_had)
            qputenv("http_proxy", m_old);
        else
            qunsetenv("http_proxy");
    }

private:
    bool m_had;
    QByteArray m_old;
};

using NetProxyReceiver = webtest::RecordingReceiver;

class NetProxyStatusBar : public cadlibtest::StatusBar
{
public:
    QStringList progress;
    QList<double> meter;
    int stopped = 0;
    void StartProgressor(const CTqString& text) override { progress << text.toQString(); }
    void StopProgressor() override { ++stopped; }
    void MeterProgress(double percent) override { meter << percent; }
};

class NetProxyFrame : public CTqMainFrame
{
public:
    NetProxyStatusBar bar;
    CTqStatusBar* GetStatusBar() override { return &bar; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
};

class NetworkProxy : public cadlibtest::CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        standin::kernel::setScriptedMode(true);
        CTqNetworkReplyTimer::setInterval(300);
        services.frame = &frame;
        services.network = &network;
        standin::CallLog::clear();
    }
    void TearDown() override
    {
        CTqNetworkReplyTimer::setInterval(CTqNetworkReplyTimer::kTimeout);
        CTqNetworkAccessManagerImpl::s_bBlocked = false;
        CTqNetworkAccessManagerImpl::s_bIgnoreAborts = false;
        standin::commandsbase::proxyDetailInput() = nullptr;
        standin::kernel::dialogAnswers(QStringLiteral("ProxyDetail")).clear();
        QNetworkProxy::setApplicationProxy(QNetworkProxy());
        CadLibFixture::TearDown();
    }

    static CTqNetworkAccessManager::AccessData request(const QUrl& url, bool wait)
    {
        return webtest::request(url, wait);
    }
    static int warnings() { return webtest::unreachableWarnings(); }
    static QStringList dialogs()
    {
        QStringList shown;
        for (const std::string& line : standin::CallLog::peek("kernel"))
            if (line.rfind("dialog ProxyDetail", 0) == 0)
                shown << QString::fromStdString(line);
        return shown;
    }
    static void answerDialog(int answer, const QString& user = QString(),
                             const QString& password = QString(), int choice = -1,
                             const QString& host = QString(), int port = -1)
    {
        standin::kernel::dialogAnswers(QStringLiteral("ProxyDetail")).push(answer);
        standin::commandsbase::proxyDetailInput() =
            [=](CTqDlgProxyDetail& dialog)
        {
            if (!user.isNull())
                dialog.SetUserName(user);
            if (!password.isNull())
                dialog.SetPassword(password);
            if (choice >= 0)
                dialog.SetProxyChoice(choice);
            if (!host.isNull())
                dialog.SetHost(host);
            if (port >= 0)
                dialog.SetPort(port);
        };
    }
    static void waitForReply(QNetworkReply* reply, int milliseconds = 10000)
    {
        webtest::waitUntil([reply] { return reply->isFinished(); }, milliseconds);
    }

    NetProxyFrame frame;
    CTqNetworkAccessManagerImpl network;
};

} // namespace

TEST_F(NetworkProxy, ASilentServerIsAbortedAndTriedOnceMoreThroughTheSystemProxy)
{
    NetProxyTestServer silent(netProxySilent);
    NetProxyTestServer proxy(
        [](const QByteArray& head) {
            return head.startsWith("GET http://") ? webtest::answer("200 OK", "proxied")
                                                  : QByteArray();
        });
    const NetProxyEnvironment environment("http://127.0.0.1:" + QByteArray::number(proxy.port()));

    QNetworkReply* reply = network.get(request(silent.url(QStringLiteral("/a")), true));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), QByteArray("proxied"));
    ASSERT_EQ(proxy.heads.size(), 1);
    EXPECT_TRUE(proxy.heads[0].startsWith("GET " + silent.url(QStringLiteral("/a")).toEncoded()));
    // A retry that worked leaves the system proxy in force.
    EXPECT_EQ(network.proxy().port(), proxy.port());
    EXPECT_EQ(warnings(), 0);
}

TEST_F(NetworkProxy, AFailedRetryPutsTheEarlierProxyBackAndWarnsOnce)
{
    NetProxyTestServer silent(netProxySilent);
    NetProxyTestServer silentProxy(netProxySilent);
    const NetProxyEnvironment environment("http://127.0.0.1:" +
                                          QByteArray::number(silentProxy.port()));
    network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    QNetworkReply* reply = network.get(request(silent.url(), true));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(silentProxy.heads.size(), 1);
    EXPECT_EQ(network.proxy().type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(NetworkProxy, AnAsynchronousRetryTellsTheReceiverOnlyOfTheLastReply)
{
    NetProxyTestServer silent(netProxySilent);
    NetProxyTestServer proxy([](const QByteArray&) { return webtest::answer("200 OK", "late"); });
    const NetProxyEnvironment environment("http://127.0.0.1:" + QByteArray::number(proxy.port()));
    NetProxyReceiver receiver;
    CTqNetworkAccessManager::AccessData data = request(silent.url(), false);
    data.receiver = &receiver;
    QNetworkReply* first = network.get(data);
    ASSERT_NE(first, nullptr);

    webtest::waitUntil([&receiver] { return !receiver.told.isEmpty(); });

    ASSERT_EQ(receiver.told.size(), 1);
    EXPECT_NE(receiver.told.first(), first);
    EXPECT_EQ(receiver.told.first()->error(), QNetworkReply::NoError);
    EXPECT_EQ(network.GetPendingCount(), 0u);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(NetworkProxy, StoredProxyCredentialsAreHandedOverOnceThenTheDialogAsks)
{
    const QNetworkProxy stored(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 8080,
                               QStringLiteral("alice"), QStringLiteral("secret"));
    QAuthenticator first;
    QMetaObject::invokeMethod(&network, "proxyAuthenticationRequired", Qt::DirectConnection,
                              Q_ARG(QNetworkProxy, stored), Q_ARG(QAuthenticator*, &first));
    EXPECT_EQ(first.user(), QStringLiteral("alice"));
    EXPECT_EQ(first.password(), QStringLiteral("secret"));
    EXPECT_TRUE(CTqNetworkAccessManagerImpl::s_bBlocked);
    EXPECT_FALSE(CTqNetworkAccessManagerImpl::s_bIgnoreAborts);
    EXPECT_TRUE(dialogs().isEmpty());

    answerDialog(QDialog::Accepted, QStringLiteral("bob"), QStringLiteral("pw"),
                 CTqDlgProxyDetail::kHttp);
    QAuthenticator second;
    QMetaObject::invokeMethod(&network, "proxyAuthenticationRequired", Qt::DirectConnection,
                              Q_ARG(QNetworkProxy, stored), Q_ARG(QAuthenticator*, &second));
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_TRUE(dialogs().first().contains("Proxy Authentication Required"));
    EXPECT_EQ(second.user(), QStringLiteral("bob"));
    EXPECT_EQ(second.password(), QStringLiteral("pw"));
    EXPECT_EQ(network.proxy().hostName(), QStringLiteral("proxy.example"));
    EXPECT_EQ(network.proxy().user(), QStringLiteral("bob"));
    EXPECT_FALSE(CTqNetworkAccessManagerImpl::s_bBlocked);
    EXPECT_FALSE(CTqNetworkAccessManagerImpl::s_bIgnoreAborts);
    EXPECT_FALSE(network.IsProxyPromptRefused());
}

TEST_F(NetworkProxy, AProxyThatAsksGetsTheCredentialsTypedIntoTheDialog)
{
    NetProxyTestServer proxy(
        [](const QByteArray& head)
        {
            if (!head.toLower().contains("proxy-authorization: basic"))
                return webtest::answer("407 Proxy Authentication Required", "",
                                       "Proxy-Authenticate: Basic realm=\"lan\"\r\n");
            return webtest::answer("200 OK", "through");
        });
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                   proxy.port()));
    answerDialog(QDialog::Accepted, QStringLiteral("carol"), QStringLiteral("pw"),
                 CTqDlgProxyDetail::kHttp, QStringLiteral("127.0.0.1"), proxy.port());
    QNetworkReply* reply = network.get(request(QUrl(QStringLiteral("http://example.invalid/")), true));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->readAll(), QByteArray("through"));
    EXPECT_EQ(dialogs().size(), 1);
    EXPECT_TRUE(proxy.heads.last().contains("Proxy-Authorization: Basic " +
                                            QByteArray("carol:pw").toBase64()));
}

TEST_F(NetworkProxy, ACancelledProxyPromptStopsEveryLaterRetry)
{
    NetProxyTestServer proxy(
        [](const QByteArray&)
        {
            return webtest::answer("407 Proxy Authentication Required", "",
                                   "Proxy-Authenticate: Basic realm=\"lan\"\r\n");
        });
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                   proxy.port()));
    answerDialog(QDialog::Rejected);
    QNetworkReply* reply = network.get(request(QUrl(QStringLiteral("http://example.invalid/")), true));
    ASSERT_NE(reply, nullptr);
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_TRUE(network.IsProxyPromptRefused());

    // The system would offer a proxy, but none is tried any more.
    NetProxyTestServer silent(netProxySilent);
    NetProxyTestServer other([](const QByteArray&) { return webtest::answer("200 OK", "x"); });
    const NetProxyEnvironment environment("http://127.0.0.1:" + QByteArray::number(other.port()));
    network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QNetworkReply* again = network.get(request(silent.url(), true));
    EXPECT_EQ(again->error(), QNetworkReply::OperationCanceledError);
    EXPECT_TRUE(other.heads.isEmpty());
    EXPECT_EQ(warnings(), 0);
}

TEST_F(NetworkProxy, AServerThatAsksGetsCredentialsUnlessTheRequestForbidsThePrompt)
{
    NetProxyTestServer server(
        [](const QByteArray& head)
        {
            if (!head.toLower().contains("authorization: basic"))
                return webtest::answer("401 Unauthorized", "",
                                       "WWW-Authenticate: Basic realm=\"files\"\r\n");
            return webtest::answer("200 OK", "inside");
        });
    answerDialog(QDialog::Accepted, QStringLiteral("dave"), QStringLiteral("pw"));
    QNetworkReply* reply = network.get(request(server.url(QStringLiteral("/x")), true));
    EXPECT_EQ(reply->readAll(), QByteArray("inside"));
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_TRUE(dialogs().first().contains("\"Authentication Required\""));

    // Another server, since the manager remembers the credentials given to the first.
    NetProxyTestServer other(
        [](const QByteArray&) {
            return webtest::answer("401 Unauthorized", "",
                                   "WWW-Authenticate: Basic realm=\"files\"\r\n");
        });
    standin::CallLog::clear();
    CTqNetworkAccessManager::AccessData quiet = request(other.url(QStringLiteral("/y")), true);
    quiet.noCredentialsPrompt = true;
    QNetworkReply* refused = network.get(quiet);
    EXPECT_EQ(refused->error(), QNetworkReply::AuthenticationRequiredError);
    EXPECT_TRUE(dialogs().isEmpty());
}

TEST_F(NetworkProxy, TheProxyDialogPutsWhatWasChosenInForce)
{
    struct Case
    {
        const char* label;
        int answer;
        int choice;
        short result;
        QNetworkProxy::ProxyType type;
    };
    const Case cases[] = {
        {"no proxy chosen", QDialog::Accepted, CTqDlgProxyDetail::kNoProxy,
         CTqNetworkAccessManagerImpl::kDialogConfirmed, QNetworkProxy::NoProxy},
        {"socks", QDialog::Accepted, CTqDlgProxyDetail::kSocks5,
         CTqNetworkAccessManagerImpl::kDialogConfirmed, QNetworkProxy::Socks5Proxy},
        {"http caching", QDialog::Accepted, CTqDlgProxyDetail::kHttpCaching,
         CTqNetworkAccessManagerImpl::kDialogConfirmed, QNetworkProxy::HttpCachingProxy},
        {"cancelled", QDialog::Rejected, CTqDlgProxyDetail::kSocks5,
         CTqNetworkAccessManagerImpl::kDialogCancelled, QNetworkProxy::HttpProxy},
    };
    for (const Case& c : cases)
    {
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("old"), 1));
        answerDialog(c.answer, QStringLiteral("u"), QStringLiteral("p"), c.choice,
                     QStringLiteral("new"), 3128);
        EXPECT_EQ(network.showDialog(), c.result) << c.label;
        EXPECT_EQ(network.proxy().type(), c.type) << c.label;
        EXPECT_EQ(network.proxy().hostName(),
                  c.answer == QDialog::Accepted ? QStringLiteral("new") : QStringLiteral("old"))
            << c.label;
        EXPECT_EQ(QNetworkProxy::applicationProxy().type(), c.type) << c.label;
    }
}

TEST(NetworkProxyChoice, TypesAndChoicesMapBothWays)
{
    const std::pair<QNetworkProxy::ProxyType, int> filled[] = {
        {QNetworkProxy::Socks5Proxy, 1},      {QNetworkProxy::HttpProxy, 2},
        {QNetworkProxy::HttpCachingProxy, 3}, {QNetworkProxy::FtpCachingProxy, 4},
        {QNetworkProxy::DefaultProxy, 0},     {QNetworkProxy::NoProxy, 0}};
    for (const auto& [type, choice] : filled)
        EXPECT_EQ(CTqNetworkAccessManagerImpl::proxyChoiceOf(type), choice) << int(type);
    const QNetworkProxy::ProxyType read[] = {QNetworkProxy::NoProxy, QNetworkProxy::Socks5Proxy,
                                             QNetworkProxy::HttpProxy,
                                             QNetworkProxy::HttpCachingProxy,
                                             QNetworkProxy::FtpCachingProxy};
    for (int choice = 0; choice < 5; ++choice)
        EXPECT_EQ(CTqNetworkAccessManagerImpl::proxyTypeOf(choice), read[choice]) << choice;
    EXPECT_EQ(CTqNetworkAccessManagerImpl::proxyTypeOf(9), QNetworkProxy::NoProxy);
}

TEST_F(NetworkProxy, TheWatchdogWaitsWhileAPromptIsOpenAndSparesBlockedReplies)
{
    NetProxyTestServer silent(netProxySilent);
    for (const bool blocked : {false, true})
    {
        CTqNetworkAccessManagerImpl::s_bIgnoreAborts = !blocked;
        CTqNetworkAccessManagerImpl::s_bBlocked = blocked;
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(silent.url()));
        CTqNetworkReplyTimer timer(reply);
        webtest::waitUntil([] { return false; }, 700);
        EXPECT_TRUE(reply->isRunning()) << blocked;
        if (!blocked)
        {
            // The prompt closed: the next round aborts.
            CTqNetworkAccessManagerImpl::s_bIgnoreAborts = false;
            waitForReply(reply, 2000);
            EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
        }
        reply->abort();
    }
}

TEST_F(NetworkProxy, TheProxyWatcherAsksAndAnswersOnlyWhenConfirmed)
{
    CTqProxyWatcher* watcher = CTqProxyWatcher::get();
    EXPECT_EQ(watcher, CTqProxyWatcher::get());
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("p<1>"), 80,
                              QStringLiteral("eve"));

    answerDialog(QDialog::Accepted, QString(), QStringLiteral("pw"));
    QAuthenticator confirmed;
    watcher->onProxyAuthenticationRequired(proxy, &confirmed);
    EXPECT_EQ(confirmed.user(), QStringLiteral("eve"));
    EXPECT_EQ(confirmed.password(), QStringLiteral("pw"));

    answerDialog(QDialog::Rejected, QStringLiteral("x"), QStringLiteral("y"));
    QAuthenticator cancelled;
    watcher->onAuthenticationRequired(nullptr, &cancelled);
    EXPECT_TRUE(cancelled.user().isEmpty());
    EXPECT_TRUE(cancelled.password().isEmpty());

    const QStringList shown = dialogs();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("\"Proxy Authentication Required\""));
    EXPECT_TRUE(shown[1].contains("\"Authentication Required\""));
}

TEST_F(NetworkProxy, ADownloadFollowsARedirectionAndWritesTheLastBody)
{
    NetProxyTestServer server(
        [&server](const QByteArray& head)
        {
            if (head.startsWith("GET /first "))
                return webtest::answer(
                    "302 Found", "",
                    "Location: " + server.url(QStringLiteral("/second")).toEncoded() + "\r\n");
            return webtest::answer("200 OK", "second body");
        });
    const QString target = path(QStringLiteral("fetched.dwg"));
    HTTPServices download;
    EXPECT_EQ(download.GetFile(CTqString(server.url(QStringLiteral("/first")).toString()),
                               CTqString(target)),
              0);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second body"));
    ASSERT_EQ(frame.bar.progress.size(), 2);
    EXPECT_EQ(frame.bar.progress[0],
              QStringLiteral("Downloading file: ") + server.url(QStringLiteral("/first")).toString());
    EXPECT_EQ(frame.bar.progress[1],
              QStringLiteral("Downloading file: ") + server.url(QStringLiteral("/second")).toString());
    EXPECT_EQ(frame.bar.stopped, 1);
}

TEST_F(NetworkProxy, FailedDownloadsLeaveNoTarget)
{
    NetProxyTestServer server(
        [&server](const QByteArray& head)
        {
            if (head.startsWith("GET /loop "))
                return webtest::answer(
                    "302 Found", "",
                    "Location: " + server.url(QStringLiteral("/loop")).toEncoded() + "\r\n");
            if (head.startsWith("GET /away "))
                return webtest::answer("301 Moved", "", "Location: file:///etc/passwd\r\n");
            if (head.startsWith("GET /ok "))
                return webtest::answer("200 OK", "fine");
            return webtest::answer("404 Not Found", "missing");
        });
    NetProxyTestServer silent(netProxySilent);
    // A port nobody listens on: taken, then given back.
    quint16 closedPort = 0;
    {
        QTcpServer taken;
        ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
        closedPort = taken.serverPort();
    }
    struct Case
    {
        const char* label;
        QString address;
        QString target;
        // What the failure is called; the download names its cause.
        QString cause;
    };
    const Case cases[] = {
        {"not found", server.url(QStringLiteral("/none")).toString(), path(QStringLiteral("a")),
         QStringLiteral("the server answered 404 Not Found")},
        {"endless redirections", server.url(QStringLiteral("/loop")).toString(),
         path(QStringLiteral("b")), QStringLiteral("the server sent it on more than 10 times")},
        {"redirected off the web", server.url(QStringLiteral("/away")).toString(),
         path(QStringLiteral("c")),
         QStringLiteral("the server sent it on to file:///etc/passwd, which is no web address")},
        {"not a web address", QStringLiteral("file:///etc/hostname"), path(QStringLiteral("d")),
         QStringLiteral("it is no http or https address")},
        {"target cannot be written", server.url(QStringLiteral("/ok")).toString(),
         path(QStringLiteral("no/such/folder/e")), QStringLiteral("it cannot be written to")},
        {"a server that does not answer", silent.url(QStringLiteral("/slow.dxf")).toString(),
         path(QStringLiteral("f")), QStringLiteral("no answer came within 0.3 seconds")},
        {"a port nobody listens on",
         QStringLiteral("http://127.0.0.1:%1/a.dxf").arg(closedPort), path(QStringLiteral("g")),
         QStringLiteral("Connection refused")},
    };
    for (const Case& c : cases)
    {
        HTTPServices download;
        EXPECT_EQ(download.GetFile(CTqString(c.address), CTqString(c.target)),
                  HTTPServices::kFailed)
            << c.label;
        EXPECT_FALSE(QFile::exists(c.target)) << c.label;
        EXPECT_TRUE(download.FailureText().contains(c.cause, Qt::CaseInsensitive))
            << c.label << ": " << download.FailureText().toStdString();
    }
    // The redirection loop was cut short.
    int loops = 0;
    for (const QByteArray& head : server.heads)
        loops += head.startsWith("GET /loop ");
    EXPECT_EQ(loops, HTTPServices::kMaxRedirects + 1);
}

// The body goes to the file as it comes, up to the size limit: a larger one, announced
// or not, ends the download and leaves no target.
TEST_F(NetworkProxy, ADownloadLargerThanItsLimitFailsAndLeavesNoTarget)
{
    const QByteArray body(64, 'x');
    NetProxyTestServer server(
        [&body](const QByteArray& head)
        {
            if (head.startsWith("GET /announced "))
                return webtest::answer("200 OK", body);
            // No length: the body runs on until the connection would close.
            return QByteArray("HTTP/1.1 200 OK\r\n\r\n") + body;
        });
    const struct
    {
        const char* label;
        const char* address;
        qint64 limit;
        bool fetched;
    } cases[] = {
        {"announced, too large", "/announced", 63, false},
        {"announced, at the limit", "/announced", 64, true},
        {"unannounced, too large", "/open", 20, false},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const QString target = path(QStringLiteral("big%1.dwg").arg(n++));
        HTTPServices download;
        download.SetSizeLimit(c.limit);
        EXPECT_EQ(download.GetFile(CTqString(server.url(QString::fromLatin1(c.address)).toString()),
                                   CTqString(target)),
                  c.fetched ? 0 : HTTPServices::kFailed)
            << c.label;
        EXPECT_EQ(QFile::exists(target), c.fetched) << c.label;
        QFile file(target);
        if (c.fetched && file.open(QIODevice::ReadOnly))
        {
            EXPECT_EQ(file.readAll(), body) << c.label;
        }
    }
    // Nothing was left beside the targets either.
    EXPECT_EQ(QDir(path(QString())).entryList({QStringLiteral("big*")}, QDir::Files),
              QStringList{QStringLiteral("big1.dwg")});
}

// A person waiting for a slow download stops it with Escape: it fails at once, called
// cancelled, is not sent again, and the rest of what was typed meanwhile does nothing.
TEST_F(NetworkProxy, EscapeCancelsADownload)
{
    NetProxyTestServer silent(netProxySilent);
    // Longer than the test ever waits: only the cancel ends the download in time.
    CTqNetworkReplyTimer::setInterval(600000);
    QObject typist;
    int typedSeen = 0;
    struct Watch : QObject
    {
        int* seen;
        explicit Watch(int* counter) : seen(counter) {}
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++*seen;
            return QObject::event(e);
        }
    } watch(&typedSeen);
    QTimer::singleShot(200, &typist,
                       [&watch]
                       {
                           QCoreApplication::postEvent(
                               &watch, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
                           QCoreApplication::postEvent(
                               &watch,
                               new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                       });
    const QString target = path(QStringLiteral("slow.dxf"));
    HTTPServices download;
    EXPECT_EQ(download.GetFile(CTqString(silent.url(QStringLiteral("/slow.dxf")).toString()),
                               CTqString(target)),
              HTTPServices::kFailed);
    EXPECT_EQ(download.FailureText(), QStringLiteral("the download was cancelled"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(typedSeen, 0);
    EXPECT_EQ(network.GetPendingCount(), 0u);
    EXPECT_EQ(frame.bar.stopped, 1);
}

TEST_F(NetworkProxy, TheMeterMovesOnlyWithAKnownTotal)
{
    HTTPServices download;
    download.downloadProgress(5, 0);
    download.downloadProgress(5, -1);
    EXPECT_TRUE(frame.bar.meter.isEmpty());
    download.downloadProgress(1, 3);
    ASSERT_EQ(frame.bar.meter.size(), 1);
    EXPECT_EQ(frame.bar.meter.first(), 33.0);
}

TEST_F(NetworkProxy, AccessForAllNeverLetsOthersWrite)
{
    const QString file = path(QStringLiteral("shared.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    QFile::setPermissions(file, QFile::ReadOwner);
    CTqNetworkAccessManagerImpl::setAccessibleForAll(file, false, false, false);
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner);
    CTqNetworkAccessManagerImpl::setAccessibleForAll(file, true, true, true);
    const QFile::Permissions now = QFile::permissions(file);
    EXPECT_TRUE(now & QFile::ReadOther);
    EXPECT_TRUE(now & QFile::ExeGroup);
    EXPECT_TRUE(now & QFile::WriteOwner);
    EXPECT_FALSE(now & QFile::WriteGroup);
    EXPECT_FALSE(now & QFile::WriteOther);
}
