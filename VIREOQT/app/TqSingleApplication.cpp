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
#include <QFile>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// Whether the folder is one only this user can reach: a folder itself (not a link to
// one), owned by the user and closed to everybody else. With tighten, a folder of the
// user's own that others may enter is closed first.
bool singleApplicationPrivateFolder(const QString& folder, bool tighten)
{
    if (folder.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(folder);
    struct stat info = {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return true;
    return tighten && ::chmod(name.constData(), S_IRWXU) == 0 &&
           ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The folder of the hand-over socket: the session's runtime folder when it is private,
// else a folder of the user's own cache made for it; empty when there is neither. Never
// a shared folder such as the temporary one, where another user could listen first
// under the same name and receive every later start's drawings.
QString singleApplicationSocketFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        singleApplicationPrivateFolder(runtime, false))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    const QString folder = cache + QStringLiteral("/instance");
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QString();
    return singleApplicationPrivateFolder(folder, true) ? folder : QString();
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
    const QString folder = singleApplicationSocketFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + id;
}

QString CTqSingleApplication::messageText(const QStringList& arguments)
{
    QString text;
    for (const QString& argument : arguments)
    {
        QString quoted = argument;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text += QLatin1Char('"') + quoted + QStringLiteral("\" ");
    }
    return text;
}

QStringList CTqSingleApplication::messageArguments(const QString& message)
{
    const QChar quote(QLatin1Char('"'));
    const QChar blank(QLatin1Char(' '));
    QStringList arguments;
    qsizetype at = 0;
    const qsizetype size = message.size();
    while (at < size)
    {
        // Blanks between arguments, and whatever stands outside quotes, are no part of
        // any argument.
        while (at < size && message.at(at) != quote)
            ++at;
        if (at >= size)
            break;
        ++at;
        QString argument;
        while (at < size)
        {
            const QChar c = message.at(at);
            if (c != quote)
            {
                argument += c;
                ++at;
                continue;
            }
            if (at + 1 < size && message.at(at + 1) == quote)
            {
                argument += quote;
                at += 2;
                continue;
            }
            if (at + 1 >= size || message.at(at + 1) == blank)
                break;
            argument += c;
            ++at;
        }
        ++at;
        arguments << argument;
    }
    return arguments;
}

bool CTqSingleApplication::isRunning() const
{
    const QString path = socketPath(m_id);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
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
    // Without a private folder this start runs on its own: no later start hands over.
    const QString path = socketPath(m_id);
    if (path.isEmpty())
        return;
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
    const QString path = socketPath(m_id);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(waitMs))
        return false;
    // The arguments name the user's drawings: only an instance of the same user gets them.
    if (!peerIsSameUser(&socket))
    {
        socket.abort();
        return false;
    }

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
        QString text = messageText({applicationFilePath(), open->file()});
        // The request's text has no blank at its end.
        text.chop(1);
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
