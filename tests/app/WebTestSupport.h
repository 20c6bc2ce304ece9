#pragma once
// A web server on the local machine and the request helpers the network tests share.

#include <Tq/CTqNetworkReply.h>
#include <Tq/CTqNetworkAccessManager.h>

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <string>

namespace webtest
{

// Reads each request whole (its head up to the blank line, then as many body bytes
// as its Content-Length says), keeps it and answers with what the handler returns;
// an empty answer leaves the connection silent. A server told to hang up closes the
// connection after each answer.
class LocalWebServer : public QObject
{
public:
    using Handler = std::function<QByteArray(const QByteArray& head)>;
    enum class After
    {
        KeepOpen,
        HangUp
    };

    explicit LocalWebServer(Handler handler, After after = After::KeepOpen)
        : m_handler(std::move(handler)), m_after(after)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this,
                [this]
                {
                    QTcpSocket* socket = m_server.nextPendingConnection();
                    auto* pending = new QByteArray;
                    connect(socket, &QObject::destroyed, this, [pending] { delete pending; });
                    connect(socket, &QTcpSocket::readyRead, this,
                            [this, socket, pending]
                            {
                                *pending += socket->readAll();
                                while (answerOne(socket, *pending))
                                {
                                }
                            });
                });
    }
    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
    }

    QList<QByteArray> heads;  // blank line included
    QList<QByteArray> bodies; // one for each head, empty without a body

private:
    // Answers the first request in pending once it is all there; false while it is not.
    bool answerOne(QTcpSocket* socket, QByteArray& pending)
    {
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = pending.left(end + 4);
        const qsizetype at = head.toLower().indexOf("content-length:");
        const int length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
        if (pending.size() < head.size() + length)
            return false;
        heads << head;
        bodies << pending.mid(head.size(), length);
        pending.remove(0, head.size() + length);
        const QByteArray answer = m_handler(head);
        if (answer.isEmpty())
            return true;
        socket->write(answer);
        if (m_after == After::KeepOpen)
            return true;
        socket->disconnectFromHost();
        return false;
    }

    QTcpServer m_server;
    Handler m_handler;
    After m_after;
};

// A whole answer with the status ("200 OK"), extra head lines (each ending in
// "\r\n") and the body.
inline QByteArray answer(const char* status, const QByteArray& body,
                         const QByteArray& extra = QByteArray())
{
    return QByteArray("HTTP/1.1 ") + status +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extra + "\r\n" +
           body;
}

// Handles events until done answers true or the time is up. Event loops of their own
// would return at once in a process whose application was asked to quit.
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(20);
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Keeps the replies it is told of.
class RecordingReceiver : public CTqNetworkReply
{
public:
    QList<QNetworkReply*> told;
    void finishedRequest(QNetworkReply* reply) override { told << reply; }
};

inline CTqNetworkAccessManager::AccessData request(const QUrl& url, bool wait)
{
    CTqNetworkAccessManager::AccessData data;
    data.request.setUrl(url);
    data.wait = wait;
    return data;
}

// How often the user was told that requests cannot reach the web.
inline int unreachableWarnings()
{
    int count = 0;
    for (const std::string& line : standin::CallLog::peek("kernel"))
        count += line.find("Unable to send requests to the web") != std::string::npos;
    return count;
}

} // namespace webtest
