#include "app/HTTPServices.h"
#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqNetworkAccessManager.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QUrl>

namespace
{
CTqStatusBar* downloadStatusBar()
{
    CTqMainFrame* frame = CTqSystemServicesImpl::RegisteredMainFrame();
    return frame != nullptr ? frame->GetStatusBar() : nullptr;
}

void showDownloadProgress(const QUrl& address)
{
    if (CTqStatusBar* bar = downloadStatusBar())
        bar->StartProgressor(
            CTqString(QCoreApplication::translate("HTTPServices", "Downloading file: %1")
                          .arg(address.toString())));
}

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

std::int32_t HTTPServices::GetFile(const CTqString& address, const CTqString& target)
{
    const QUrl url(address.toQString());
    if (!isWebAddress(url))
        return kFailed;
    m_data.clear();
    m_received = false;
    m_failed = false;
    m_redirects = 0;

    if (!Request(url))
        return kFailed;
    showDownloadProgress(url);
    // Events are handled, user input aside, until singleQueryDone has been sent;
    // each round sleeps until something happens.
    while (!m_received && !m_failed)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    if (CTqStatusBar* bar = downloadStatusBar())
        bar->StopProgressor();

    // A wait that ended without an answer has fetched nothing either.
    if (m_failed || !m_received)
        return kFailed;
    QFile file(target.toQString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return kFailed;
    const bool written = file.write(m_data) == m_data.size();
    file.close();
    return written ? 0 : kFailed;
}

void HTTPServices::finishedRequest(QNetworkReply* reply)
{
    if (reply == nullptr)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 301 || status == 302)
    {
        const QUrl next = reply->url().resolved(
            reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        // A server that keeps redirecting, or sends the download elsewhere than the
        // web, ends it.
        if (++m_redirects > kMaxRedirects || !isWebAddress(next) || !Request(next))
        {
            Fail();
            return;
        }
        showDownloadProgress(next);
        return;
    }
    if (status == 200)
    {
        m_data = reply->readAll();
        m_received = true;
        m_failed = false;
        emit singleQueryDone();
        return;
    }
    Fail();
}

void HTTPServices::downloadProgress(qint64 received, qint64 total)
{
    if (total <= 0)
        return;
    if (CTqStatusBar* bar = downloadStatusBar())
        bar->MeterProgress(double(received * 100 / total));
}

bool HTTPServices::Request(const QUrl& address)
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqNetworkAccessManager* manager =
        services != nullptr ? services->GetTqNetworkAccessManager() : nullptr;
    if (manager == nullptr)
        return false;
    CTqNetworkAccessManager::AccessData data;
    data.receiver = this;
    data.request.setUrl(address);
    data.request.setRawHeader("User-Agent", "Plan Viewer 1.0");
    // Redirections come back here, where they are counted and kept on the web.
    data.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager->get(data);
    if (reply == nullptr)
        return false;
    connect(reply, &QNetworkReply::downloadProgress, this, &HTTPServices::downloadProgress);
    return true;
}

void HTTPServices::Fail()
{
    m_failed = true;
    emit singleQueryDone();
}
