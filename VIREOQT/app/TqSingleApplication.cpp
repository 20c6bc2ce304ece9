#include "app/TqSingleApplication.h"

#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "app/TqEventFilter.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdString.h>

#include <QDataStream>
#include <QDir>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

bool CTqSingleApplication::m_bOpenFileOnStartUp = false;

namespace
{

// Message number and byte count in front of the text.
const qint64 kHeaderSize = 8;
// Arguments of a start never come near this; anything longer is not a message.
const quint32 kMaxMessageBytes = 1u << 20;

// Only processes of the same user may hand over: the socket's folder and file are the
// user's own, and the peer's credentials are checked as well.
bool peerIsSameUser(const QLocalSocket* socket)
{
    struct ucred credentials = {};
    socklen_t size = sizeof(credentials);
    const int descriptor = int(socket->socketDescriptor());
    if (descriptor < 0 || getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

CTqSingleApplication::CTqSingleApplication(const QString& id, int& argc, char** argv, bool)
    : QApplication(argc, argv), m_id(id)
{
    sysInit();
}

CTqSingleApplication::~CTqSingleApplication()
{
    sysCleanup();
}

void CTqSingleApplication::sysInit()
{
    // Announces the instance; nothing in the program handles it.
    postEvent(this, new QEvent(QEvent::Type(CTqCustomEvent::kSingleInstanceStarted)));
}

void CTqSingleApplication::sysCleanup()
{
    if (m_server)
        m_server->close();
    m_server.reset();
}

void CTqSingleApplication::setActivationWindow(QWidget* window)
{
    m_activationWindow = window;
}

QString CTqSingleApplication::socketPath(const QString& id)
{
    // The runtime folder is the user's own (mode 0700); Qt creates one below the
    // temporary folder when the session names none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + id;
}

QStringList CTqSingleApplication::messageArguments(const QString& message)
{
    QString text = message;
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first >= 0)
        text.remove(first, 1);
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    if (last >= 0)
        text.remove(last, 1);
    return text.split(QStringLiteral("\" \""), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool CTqSingleApplication::isRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(m_id));
    const bool running = socket.waitForConnected(1000);
    socket.abort();
    return running;
}

void CTqSingleApplication::initialize(bool activate)
{
    if (m_server)
        return;
    // A live instance keeps the name: with access options Qt would put a new socket
    // in place of its socket. A file nobody answers on is what a killed instance
    // leaves behind, and is replaced.
    if (isRunning())
        return;
    const QString path = socketPath(m_id);
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path))
        return;
    m_server = std::move(server);
    connect(m_server.get(), &QLocalServer::newConnection, this,
            &CTqSingleApplication::acceptConnections);
    if (activate)
        connect(this, &CTqSingleApplication::messageReceived, this,
                &CTqSingleApplication::activateWindow);
}

void CTqSingleApplication::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection())
    {
        if (!peerIsSameUser(socket))
        {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket);
    }
}

void CTqSingleApplication::readMessage(QLocalSocket* socket)
{
    if (socket->property("tqDone").toBool() || socket->bytesAvailable() < kHeaderSize)
        return;
    QByteArray header = socket->peek(kHeaderSize);
    QDataStream stream(header);
    quint32 number = 0;
    quint32 length = 0;
    stream >> number >> length;
    if (length > kMaxMessageBytes)
    {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + qint64(length))
        return;
    socket->read(kHeaderSize);
    const QString text = QString::fromUtf8(socket->read(length));
    // The sender waits for the close to know that the message arrived.
    socket->setProperty("tqDone", true);
    socket->disconnectFromServer();
    bool result = false;
    emit messageReceived(text, result);
}

bool CTqSingleApplication::sendMessage(const QString& message, int timeout)
{
    const int waitMs = (timeout / 1000) * 1000;
    QLocalSocket socket;
    socket.connectToServer(socketPath(m_id));
    if (!socket.waitForConnected(waitMs))
        return false;

    const QByteArray text = message.toUtf8();
    QByteArray data;
    {
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream << ++m_messageCounter << quint32(text.size());
    }
    data += text;
    if (socket.write(data) != data.size())
        return false;
    while (socket.bytesToWrite() > 0)
    {
        if (!socket.waitForBytesWritten(waitMs))
            return false;
    }
    // The receiver closes the connection once it has read the whole message.
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(waitMs);
}

bool CTqSingleApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen)
    {
        const auto* open = static_cast<QFileOpenEvent*>(event);
        const QString text =
            QStringLiteral("\"%1\" \"%2\"").arg(applicationFilePath(), open->file());
        m_bOpenFileOnStartUp = true;
        bool result = false;
        emit messageReceived(text, result);
        return result;
    }
    if (event->type() == QEvent::Close)
    {
        // Leaving is the exit command's business, after whatever runs is cancelled.
        CTqEventFilter::SendExit();
        return false;
    }
    return QApplication::event(event);
}

void CTqSingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->activateWindow();
    m_activationWindow->raise();
}
