#pragma once
// The Qt application base of the program's application object: the hand-over of a
// second start's arguments to the running instance, the activation window and the
// class-wide "open a file on start-up" flag. Only CTqApplication derives from it;
// main decides who sends and who listens.
//
// Transport: a per-user local socket named after the id, in a folder only the user can
// reach (the runtime folder, else one in the user's cache) and open to the owner only;
// one connection carries one message (a 32-bit message number, a 32-bit byte count,
// then the text in UTF-8). Without such a folder every start runs on its own.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLocalServer;
class QLocalSocket;

class CTqSingleApplication : public QApplication
{
    Q_OBJECT

public:
    CTqSingleApplication(const QString& id, int& argc, char** argv, bool gui = true);
    ~CTqSingleApplication() override;

    const QString& id() const { return m_id; }

    void setActivationWindow(QWidget* window);
    QWidget* activationWindow() const { return m_activationWindow; }

    // Starts listening for messages of later starts; with activate, every message
    // also brings the activation window to the front. A socket left behind by an
    // instance that no longer runs is replaced.
    void initialize(bool activate);
    // True when an instance listens under this id.
    bool isRunning() const;

    // Where the listening socket lies for an id: a folder only this user can reach and
    // the id; empty when there is no such folder.
    static QString socketPath(const QString& id);

    // The hand-over text of arguments: each in double quotes followed by a blank, a
    // double quote inside one doubled so that no name splits where it holds quotes.
    static QString messageText(const QStringList& arguments);
    // Splits a hand-over text back into the arguments it was built from. A quote not
    // doubled, nor followed by a blank or the end, is taken as it stands.
    static QStringList messageArguments(const QString& message);

    bool event(QEvent* event) override;

    // Set when the system asked to open a file; the application's Startup reads and
    // clears it.
    static bool m_bOpenFileOnStartUp;

public slots:
    // True when the running instance took the whole message within the time-out
    // (whole seconds of timeout, remainder dropped).
    bool sendMessage(const QString& message, int timeout);
    bool sendMessage(const QString& message) { return sendMessage(message, 5000); }
    // Brings the activation window to the front; nothing without one.
    virtual void activateWindow();

signals:
    // A connected handler sets result to true when it dealt with the message.
    void messageReceived(const QString& message, bool& result);

private:
    void sysInit();
    void sysCleanup();
    void acceptConnections();
    void readMessage(QLocalSocket* socket);

    QString m_id;
    QPointer<QWidget> m_activationWindow;
    std::unique_ptr<QLocalServer> m_server;
    quint32 m_messageCounter = 0;
};
