// The network access manager against a local server: waited and told requests,
// form bodies, failures that are not retried, the request log, the keyless cipher of
// the stored proxy user and the proxy settings file.

#include "../cadlib/CadLibTestSupport.h"
#include "WebTestSupport.h"

#include "app/TqNetworkAccessManagerImpl.h"

#include <Tq/CTqNetworkReply.h>
#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Answers every request with "200 OK" and the body "hello", then hangs up.
class LocalServer : public webtest::LocalWebServer
{
public:
    LocalServer()
        : LocalWebServer(
              [](const QByteArray&)
              { return QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello"); },
              After::HangUp)
    {
    }
};

// Handles events until the reply has finished and its receiver was told, or ten
// seconds are up.
void networkAccessWaitFor(QNetworkReply* reply)
{
    webtest::waitUntil([reply] { return reply->isFinished(); });
    QCoreApplication::processEvents();
}

using Receiver = webtest::RecordingReceiver;

class NetworkAccess : public cadlibtest::CadLibFixture
{
protected:
    static CTqNetworkAccessManager::AccessData request(const QUrl& url, bool wait)
    {
        return webtest::request(url, wait);
    }
    // A port on which nothing listens.
    static QUrl closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    }
    static int warnings() { return webtest::unreachableWarnings(); }

    CTqNetworkAccessManagerImpl network;
};

} // namespace

TEST_F(NetworkAccess, AWaitedRequestReturnsTheFinishedReply)
{
    LocalServer server;
    QNetworkReply* reply = network.get(request(server.url(QStringLiteral("/page")), true));
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), QByteArray("hello"));
    ASSERT_EQ(server.heads.size(), 1);
    EXPECT_TRUE(server.heads.first().startsWith("GET /page "));
    EXPECT_EQ(network.GetPendingCount(), 0u);
}

TEST_F(NetworkAccess, FormFieldsAreEncodedSoThatNoValueSplitsTheForm)
{
    LocalServer server;
    CTqNetworkAccessManager::AccessData data = request(server.url(), true);
    data.isGet = true; // the caller's value is ignored
    data.parameters.push_back({CTqString(L"a"), QByteArray("1 & b=2")});
    data.parameters.push_back({CTqString(L"name"), QByteArray("x")});
    QNetworkReply* reply = network.post(data);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    ASSERT_EQ(server.heads.size(), 1);
    EXPECT_TRUE(server.heads.first().startsWith("POST / "));
    EXPECT_EQ(server.bodies.first(), QByteArray("a=1%20%26%20b%3D2&name=x"));
}

TEST_F(NetworkAccess, AnAsynchronousRequestTellsItsReceiverOnce)
{
    LocalServer server;
    Receiver receiver;
    CTqNetworkAccessManager::AccessData data = request(server.url(), false);
    data.receiver = &receiver;
    QNetworkReply* reply = network.get(data);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(receiver.told.isEmpty());
    networkAccessWaitFor(reply);
    ASSERT_EQ(receiver.told.size(), 1);
    EXPECT_EQ(receiver.told.first(), reply);
    EXPECT_EQ(network.GetPendingCount(), 0u);
}

TEST_F(NetworkAccess, ARefusedConnectionIsNotRetriedAndNotReported)
{
    standin::CallLog::clear();
    Receiver receiver;
    for (const bool wait : {true, false})
    {
        CTqNetworkAccessManager::AccessData data = request(closedPort(), wait);
        data.receiver = &receiver;
        QNetworkReply* reply = network.get(data);
        ASSERT_NE(reply, nullptr);
        if (!wait)
        {
            networkAccessWaitFor(reply);
        }
        EXPECT_EQ(reply->error(), QNetworkReply::ConnectionRefusedError);
    }
    // Only the told request's receiver hears of it.
    EXPECT_EQ(receiver.told.size(), 1);
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(network.GetPendingCount(), 0u);
}

TEST_F(NetworkAccess, EachRequestIsLoggedOnlyUnderTheLoggingDebugMode)
{
    LocalServer server;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString log = folder.filePath(QStringLiteral("net_access.txt"));
    for (const int mode : {0, 2049, 2048})
    {
        host.setDEBUGMODE(mode);
        network.get(request(server.url(QStringLiteral("/logged")), true));
        EXPECT_EQ(QFile::exists(log), mode == 2048) << mode;
    }
    host.setDEBUGMODE(0);
    QDir::setCurrent(previous);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(": Requested access to " +
                                  server.url(QStringLiteral("/logged")).toString().toUtf8()));
    EXPECT_TRUE(lines[1].isEmpty());
}

TEST(NetworkCipher, TheStoredUserNameCipher)
{
    QByteArray out;
    EXPECT_TRUE(CTqNetworkAccessManagerImpl::encrypt(QByteArray("abc"), out));
    EXPECT_EQ(out.toBase64(), QByteArray("np2c2Q=="));
    QByteArray back;
    EXPECT_TRUE(CTqNetworkAccessManagerImpl::decrypt(out, back));
    EXPECT_EQ(back, QByteArray("abc"));

    back = "kept";
    EXPECT_FALSE(CTqNetworkAccessManagerImpl::decrypt(QByteArray(), back));
    out[0] = char(out[0] ^ 1);
    EXPECT_FALSE(CTqNetworkAccessManagerImpl::decrypt(out, back));
    EXPECT_TRUE(back.isEmpty());
}

TEST_F(NetworkAccess, TheSettingsFileKeepsTheProxyButNeverItsPassword)
{
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy<1>.example"), 3128,
                        QStringLiteral("abc"), QStringLiteral("secret"));
    network.setProxy(proxy);
    const QString file = path(QStringLiteral("ProxyServerConfig.xml"));
    network.writeSettings(file);

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QByteArray("<proxy_config>"));
    EXPECT_EQ(lines[3], QByteArray("  <!-- type = 2 - No proxying is used -->"));
    EXPECT_EQ(lines[7], QByteArray("  <type>3</type>"));
    EXPECT_EQ(lines[8], QByteArray("  <host>proxy&lt;1&gt;.example</host>"));
    EXPECT_EQ(lines[9], QByteArray("  <port>3128</port>"));
    EXPECT_EQ(lines[10], QByteArray("  <user>np2c2Q==</user>"));
    EXPECT_EQ(lines[11], QByteArray("  <password></password>"));
    EXPECT_EQ(lines[12], QByteArray("</proxy_config>"));

    CTqNetworkAccessManagerImpl reader;
    reader.readSettings(file);
    EXPECT_EQ(reader.proxy().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(reader.proxy().hostName(), QStringLiteral("proxy<1>.example"));
    EXPECT_EQ(reader.proxy().port(), 3128);
    EXPECT_EQ(reader.proxy().user(), QStringLiteral("abc"));
    EXPECT_TRUE(reader.proxy().password().isEmpty());
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
}

TEST_F(NetworkAccess, SettingsFilesAreReadAsFarAsTheyGo)
{
    struct Case
    {
        const char* label;
        QByteArray text;
        QNetworkProxy::ProxyType type;
        QString host;
        quint16 port;
        QString user;
    };
    const Case cases[] = {
        {"plain user",
         "<proxy_config><type>1</type><host>h</host><port>80</port>"
         "<user>alice</user></proxy_config>",
         QNetworkProxy::Socks5Proxy, QStringLiteral("h"), 80, QStringLiteral("alice")},
        {"numbers that are none", "<proxy_config><type>x</type><port>y</port></proxy_config>",
         QNetworkProxy::NoProxy, QString(), 0, QString()},
        {"empty elements", "<proxy_config><type/><host></host><user/></proxy_config>",
         QNetworkProxy::NoProxy, QString(), 0, QString()},
        {"damaged", "<proxy_config><type>3</ty", QNetworkProxy::NoProxy, QString(), 0, QString()},
        {"empty", "", QNetworkProxy::NoProxy, QString(), 0, QString()},
    };
    // A damaged file is reported in a box; nobody is there to answer it.
    standin::kernel::setScriptedMode(true);
    for (const Case& c : cases)
    {
        const QString file = path(QStringLiteral("settings.xml"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text);
        out.close();
        CTqNetworkAccessManagerImpl reader;
        reader.readSettings(file);
        EXPECT_EQ(reader.proxy().type(), c.type) << c.label;
        EXPECT_EQ(reader.proxy().hostName(), c.host) << c.label;
        EXPECT_EQ(reader.proxy().port(), c.port) << c.label;
        EXPECT_EQ(reader.proxy().user(), c.user) << c.label;
    }
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
}

// A damaged proxy settings file is kept beside it and named in a warning, like the other
// files read at start, and the settings start with their defaults; text nested past the
// limit of every reader is refused at once. An empty file is no damage.
TEST_F(NetworkAccess, ADamagedSettingsFileIsKeptAndNamed)
{
    struct Case
    {
        const char* label;
        QByteArray text;
        bool damaged;
    };
    const Case cases[] = {
        {"cut short", "<proxy_config><type>3</type><host>proxy.exa", true},
        {"random bytes", QByteArray("\x01\xfe<\x00>&;\x7f", 8), true},
        {"nested 200,000 deep", "<proxy_config>" + QByteArray("<a>").repeated(200000), true},
        {"blank", "  \n", false},
    };
    standin::kernel::setScriptedMode(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const QString folder = path(QStringLiteral("user-%1").arg(&c - cases));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/ProxyServerConfig.xml");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text);
        out.close();
        standin::CallLog::clear();

        CTqNetworkAccessManagerImpl reader;
        reader.readSettings(file);

        EXPECT_EQ(reader.proxy().type(), QNetworkProxy::NoProxy);
        const QStringList kept =
            QDir(folder).entryList({QStringLiteral("ProxyServerConfig.xml.corrupt-*")}, QDir::Files);
        std::vector<std::string> said;
        for (const std::string& line : standin::CallLog::take("kernel"))
            if (line.rfind("messagebox ", 0) == 0)
                said.push_back(line);
        if (!c.damaged)
        {
            EXPECT_TRUE(kept.isEmpty());
            EXPECT_TRUE(said.empty());
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        QFile copy(QDir(folder).filePath(kept.front()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.text);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("The proxy settings file \"" + file.toStdString() +
                               "\" could not be read"),
                  std::string::npos)
            << said[0];
        EXPECT_NE(said[0].find(kept.front().toStdString()), std::string::npos) << said[0];
    }
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
}

