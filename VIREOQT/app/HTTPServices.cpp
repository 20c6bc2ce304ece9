#include "app/HTTPServices.h"
#include "app/TqAccess.h"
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
#include <QSaveFile>
#include <QUrl>

namespace
{
void showDownloadProgress(const QUrl& address)
{
    if (CTqStatusBar* bar = TqStatusBar())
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
    m_received = false;
    m_failed = false;
    m_tooLarge = false;
    m_redirects = 0;
    m_written = 0;
    m_streamed = nullptr;
    // Written aside and put in place only when the whole body is there.
    QSaveFile file(target.toQString());
    if (!file.open(QIODevice::WriteOnly))
        return kFailed;
    m_file = &file;

    if (!Request(url))
    {
        m_file = nullptr;
        file.cancelWriting();
        return kFailed;
    }
    showDownloadProgress(url);
    // Events are handled, user input aside, until singleQueryDone has been sent;
    // each round sleeps until something happens.
    while (!m_received && !m_failed)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    if (CTqStatusBar* bar = TqStatusBar())
        bar->StopProgressor();
    m_file = nullptr;
    m_streamed = nullptr;

    if (m_tooLarge)
        qWarning("The download of %s was stopped: it is larger than %lld bytes",
                 qUtf8Printable(url.toString()), static_cast<long long>(m_sizeLimit));
    // A wait that ended without an answer has fetched nothing either.
    if (m_failed || !m_received)
    {
        file.cancelWriting();
        return kFailed;
    }
    return file.commit() ? 0 : kFailed;
}

bool HTTPServices::Take(QNetworkReply* reply)
{
    if (m_file == nullptr)
        return false;
    const QByteArray chunk = reply->read(qMax<qint64>(0, m_sizeLimit - m_written + 1));
    m_written += chunk.size();
    if (m_written > m_sizeLimit)
    {
        m_tooLarge = true;
        return false;
    }
    return m_file->write(chunk) == chunk.size();
}

void HTTPServices::ReadyRead(QNetworkReply* reply)
{
    if (reply == nullptr || m_file == nullptr || m_failed || m_tooLarge)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
    {
        // The body of a redirection or an error is no part of the file.
        reply->readAll();
        return;
    }
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > m_sizeLimit)
        m_tooLarge = true;
    else
    {
        m_streamed = reply;
        if (Take(reply))
            return;
    }
    reply->abort();
}

void HTTPServices::finishedRequest(QNetworkReply* reply)
{
    if (reply == nullptr)
        return;
    reply->deleteLater();
    if (m_tooLarge)
    {
        Fail();
        return;
    }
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
    if (status == 200 && reply->error() == QNetworkReply::NoError && m_file != nullptr)
    {
        // A reply made again by the network manager (through a proxy) starts the body
        // over.
        if (m_streamed != nullptr && m_streamed != reply)
        {
            m_file->resize(0);
            m_file->seek(0);
            m_written = 0;
        }
        m_streamed = reply;
        if (!Take(reply) || reply->bytesAvailable() > 0)
        {
            Fail();
            return;
        }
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
    if (CTqStatusBar* bar = TqStatusBar())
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
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { ReadyRead(reply); });
    return true;
}

void HTTPServices::Fail()
{
    m_failed = true;
    emit singleQueryDone();
}
