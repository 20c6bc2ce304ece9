#include "app/HTTPServices.h"
#include "app/TqAccess.h"
#include "app/TqNetworkAccessManagerImpl.h"
#include "app/TqNetworkReplyTimer.h"
#include "app/TqSystemServicesImpl.h"
#include "app/TqUserBreakPoll.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqNetworkAccessManager.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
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

QString httpTr(const char* text)
{
    return QCoreApplication::translate("HTTPServices", text);
}

CTqNetworkAccessManager* networkAccessManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetTqNetworkAccessManager() : nullptr;
}
} // namespace

HTTPServices::~HTTPServices()
{
    // A request the network manager would retry after this object has gone must not
    // come back to it.
    if (auto* manager = dynamic_cast<CTqNetworkAccessManagerImpl*>(networkAccessManager()))
        manager->Forget(this);
}

std::int32_t HTTPServices::GetFile(const CTqString& address, const CTqString& target)
{
    m_failure.clear();
    m_cancelled = false;
    const QUrl url(address.toQString());
    if (!isWebAddress(url))
    {
        m_failure = httpTr("it is no http or https address");
        return kFailed;
    }
    m_received = false;
    m_failed = false;
    m_tooLarge = false;
    m_redirects = 0;
    m_written = 0;
    m_streamed = nullptr;
    // Written aside and put in place only when the whole body is there.
    QSaveFile file(target.toQString());
    if (!file.open(QIODevice::WriteOnly))
    {
        m_failure = httpTr("it cannot be written to %1: %2").arg(target.toQString(), file.errorString());
        return kFailed;
    }
    m_file = &file;

    if (!Request(url))
    {
        m_file = nullptr;
        file.cancelWriting();
        m_failure = httpTr("the program has no network access");
        return kFailed;
    }
    showDownloadProgress(url);
    // Events are handled until singleQueryDone has been sent, each round sleeping
    // until something happens; of the user's input only Escape counts, which stops
    // the download.
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(this);
    while (!m_received && !m_failed)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    application->removeEventFilter(this);
    if (CTqStatusBar* bar = TqStatusBar())
        bar->StopProgressor();
    m_file = nullptr;
    m_streamed = nullptr;

    // A wait that ended without an answer has fetched nothing either.
    if (m_failed || !m_received)
    {
        file.cancelWriting();
        if (m_failure.isEmpty())
            m_failure = httpTr("no answer came");
        return kFailed;
    }
    if (!file.commit())
    {
        m_failure = httpTr("it cannot be written to %1: %2").arg(target.toQString(), file.errorString());
        return kFailed;
    }
    return 0;
}

void HTTPServices::Cancel()
{
    if (m_file == nullptr || m_received || m_failed)
        return;
    m_cancelled = true;
    // Forgotten first: a cancelled reply is neither retried nor told here.
    if (auto* manager = dynamic_cast<CTqNetworkAccessManagerImpl*>(networkAccessManager()))
        manager->Forget(this);
    Fail(httpTr("the download was cancelled"));
}

bool HTTPServices::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    {
        Cancel();
        return true;
    }
    // What the person does while a download runs waits for it, Escape aside.
    if (event->type() == QEvent::KeyPress || CTqUserBreakPoll::IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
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
    // Forgotten before it stops, so that the network manager does not send it again.
    if (auto* manager = dynamic_cast<CTqNetworkAccessManagerImpl*>(networkAccessManager()))
        manager->Forget(this);
    if (reply->isRunning())
        reply->abort();
    Fail(m_tooLarge ? httpTr("it is larger than %1 bytes").arg(m_sizeLimit)
                    : httpTr("it cannot be written to the temporary file"));
}

void HTTPServices::finishedRequest(QNetworkReply* reply)
{
    if (reply == nullptr)
        return;
    reply->deleteLater();
    if (m_cancelled || m_failed || m_received)
        return;
    if (m_tooLarge)
    {
        Fail(httpTr("it is larger than %1 bytes").arg(m_sizeLimit));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 301 || status == 302)
    {
        const QUrl next = reply->url().resolved(
            reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        // A server that keeps redirecting, or sends the download elsewhere than the
        // web, ends it.
        if (++m_redirects > kMaxRedirects)
            Fail(httpTr("the server sent it on more than %1 times").arg(kMaxRedirects));
        else if (!isWebAddress(next))
            Fail(httpTr("the server sent it on to %1, which is no web address")
                     .arg(next.toString()));
        else if (!Request(next))
            Fail(httpTr("the program has no network access"));
        if (m_failed)
            return;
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
            Fail(m_tooLarge ? httpTr("it is larger than %1 bytes").arg(m_sizeLimit)
                            : httpTr("it cannot be written to the temporary file"));
            return;
        }
        m_received = true;
        m_failed = false;
        emit singleQueryDone();
        return;
    }
    if (status > 0)
    {
        const QString phrase =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        Fail(httpTr("the server answered %1").arg(phrase.isEmpty()
                                                      ? QString::number(status)
                                                      : QString::number(status) + QLatin1Char(' ') + phrase));
    }
    // The network manager's watchdog ends a reply that takes too long this way.
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        Fail(httpTr("no answer came within %1 seconds")
                 .arg(CTqNetworkReplyTimer::interval() / 1000.0));
    // Qt names the web host where the proxy could not be reached: the proxy is named.
    else if (reply->error() >= QNetworkReply::ProxyConnectionRefusedError &&
             reply->error() < QNetworkReply::ContentAccessDenied)
    {
        const QNetworkProxy proxy =
            reply->manager() != nullptr ? reply->manager()->proxy() : QNetworkProxy();
        Fail(httpTr("the proxy server %1:%2 cannot be used (%3)")
                 .arg(proxy.hostName())
                 .arg(proxy.port())
                 .arg(reply->errorString()));
    }
    else
        Fail(reply->errorString());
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
    CTqNetworkAccessManager* manager = networkAccessManager();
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

void HTTPServices::Fail(const QString& reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
    m_failed = true;
    emit singleQueryDone();
}
