#include "app/TqNetworkReplyTimer.h"

#include "app/TqNetworkAccessManagerImpl.h"

#include <QNetworkReply>
#include <QTimer>

CTqNetworkReplyTimer::CTqNetworkReplyTimer(QNetworkReply* reply) : m_reply(reply)
{
    QTimer::singleShot(s_interval, this, &CTqNetworkReplyTimer::timeout);
}

void CTqNetworkReplyTimer::timeout()
{
    if (CTqNetworkAccessManagerImpl::s_bIgnoreAborts)
    {
        QTimer::singleShot(s_interval, this, &CTqNetworkReplyTimer::timeout);
        return;
    }
    if (m_enabled && m_reply != nullptr && m_reply->isRunning() &&
        !CTqNetworkAccessManagerImpl::s_bBlocked)
        m_reply->abort();
}
