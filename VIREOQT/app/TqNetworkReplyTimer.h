#pragma once
// The watchdog of one network reply: aborts the reply when it still runs 20 seconds
// after it was sent. While a credentials dialog is open it waits another 20 seconds;
// after stored proxy credentials were handed over it lets the reply run. Made and
// owned by CTqNetworkAccessManagerImpl, one per reply, disabled when the reply ends.

#include <QObject>
#include <QPointer>

class QNetworkReply;

class CTqNetworkReplyTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeout = 20000;
    // The wait before an abort, kTimeout unless a test shortens it.
    static int interval() { return s_interval; }
    static void setInterval(int milliseconds) { s_interval = milliseconds; }

    explicit CTqNetworkReplyTimer(QNetworkReply* reply);

    void disable() { m_enabled = false; }
    bool isEnabled() const { return m_enabled; }

public slots:
    void timeout();

private:
    static inline int s_interval = kTimeout;
    QPointer<QNetworkReply> m_reply;
    bool m_enabled = true;
};
