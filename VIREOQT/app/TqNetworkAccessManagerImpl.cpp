#include "app/TqNetworkAccessManagerImpl.h"
#include "app/TqAccess.h"
#include "app/TqSystemServicesImpl.h"

#include "app/TqNetworkReplyTimer.h"
#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIXmlFile.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqCryptLib.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqNetworkReply.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqDlgProxyDetail.h>

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <iterator>
#include <vector>

bool CTqNetworkAccessManagerImpl::s_bBlocked = false;
bool CTqNetworkAccessManagerImpl::s_bIgnoreAborts = false;

namespace
{
const char* const kNetworkAccessManagerImplContext = "CTqNetworkAccessManagerImpl";
// DEBUGMODE value that logs every requested address.
constexpr int kDebugModeLogRequests = 2048;
// Key under which the kernel's cipher may have stored proxy credentials: the current
// profile's "Network/CredentialKey" setting, this value when the profile has none.
const char* const kDefaultCipherKey = "{3C6A92B5-7E1D-4a08-B4F3-0D92E6A1C7B3}";

QByteArray cipherKey()
{
    const CTqString group(L"Network");
    const CTqString key(L"CredentialKey");
    const CTqSettingsImpl* settings = CTqProfileManagerImpl::CurrentSettings();
    if (settings != nullptr && settings->HasKey(group, key))
    {
        const QString stored = settings->Read<QString>(group, key);
        if (!stored.isEmpty())
            return stored.toUtf8();
    }
    return QByteArray(kDefaultCipherKey);
}

// Whether DEBUGMODE asks for every requested address to be logged.
bool loggingRequests()
{
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr && host->getDEBUGMODE() == kDebugModeLogRequests;
}

bool isRetriedError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::UnknownNetworkError ||
           error == QNetworkReply::OperationCanceledError;
}

// A stored credential: enciphered by the kernel's cipher, by the program's own, or
// plain text. Deciphered bytes count up to the first zero byte.
QString readCredential(const QString& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toUtf8(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
    {
        QByteArray plain;
        CTqCryptLib* cipher = GetCTqCryptLib();
        if ((cipher != nullptr && cipher->Decipher(*decoded, cipherKey(), plain)) ||
            CTqNetworkAccessManagerImpl::decrypt(*decoded, plain))
        {
            const qsizetype end = plain.indexOf('\0');
            return QString::fromLocal8Bit(end < 0 ? plain : plain.left(end));
        }
    }
    return text;
}
} // namespace

CTqNetworkAccessManagerImpl::CTqNetworkAccessManagerImpl() : m_pManager(new QNetworkAccessManager)
{
    connect(m_pManager, &QNetworkAccessManager::finished, this,
            &CTqNetworkAccessManagerImpl::finished);
    connect(m_pManager, &QNetworkAccessManager::authenticationRequired, this,
            &CTqNetworkAccessManagerImpl::authenticationRequired);
    connect(m_pManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &CTqNetworkAccessManagerImpl::proxyAuthenticationRequired);
}

CTqNetworkAccessManagerImpl::~CTqNetworkAccessManagerImpl()
{
    disconnect(m_pManager, nullptr, this, nullptr);
    for (auto& [reply, timer] : m_timers)
    {
        timer->disable();
        delete timer;
    }
    m_timers.clear();
    delete m_pManager;
    m_pManager = nullptr;
    m_requests.clear();
}

QNetworkReply* CTqNetworkAccessManagerImpl::getInternal(const AccessData& data)
{
    if (m_pManager == nullptr)
        return nullptr;
    if (loggingRequests())
        RecordUrl(data.request.url());
    return m_pManager->get(data.request);
}

QNetworkReply* CTqNetworkAccessManagerImpl::postInternal(const AccessData& data)
{
    if (m_pManager == nullptr)
        return nullptr;
    if (loggingRequests())
        RecordUrl(data.request.url());
    // Names and values are percent-encoded, so that an "&" or "=" inside a value
    // cannot split the form into other fields.
    QByteArray body;
    for (const Parameter& parameter : data.parameters)
    {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(parameter.name.toQString()) + '=' +
                QUrl::toPercentEncoding(QString::fromUtf8(parameter.value));
    }
    QNetworkRequest request = data.request;
    if (!request.header(QNetworkRequest::ContentTypeHeader).isValid())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
    return m_pManager->post(request, body);
}

void CTqNetworkAccessManagerImpl::Forget(const CTqNetworkReply* receiver)
{
    if (receiver == nullptr)
        return;
    std::vector<QNetworkReply*> stopped;
    for (auto it = m_requests.begin(); it != m_requests.end();)
    {
        if (it->second.data.receiver == receiver)
        {
            stopped.push_back(it->first);
            it = m_requests.erase(it);
        }
        else
            ++it;
    }
    // Out of the table first: the abort finishes the reply at once, and finished
    // then has nothing to retry or tell.
    for (QNetworkReply* reply : stopped)
    {
        if (const auto timer = m_timers.find(reply); timer != m_timers.end())
            timer->second->disable();
        if (reply->isRunning())
            reply->abort();
    }
}

void CTqNetworkAccessManagerImpl::track(QNetworkReply* reply, const AccessData& data, bool retried)
{
    m_requests[reply] = Request{data, retried};
    if (CTqNetworkReplyTimer*& timer = m_timers[reply]; timer == nullptr)
        timer = new CTqNetworkReplyTimer(reply);
}

void CTqNetworkAccessManagerImpl::waitFor(QNetworkReply* reply)
{
    // Each round sleeps until something happens. Unlike a nested event loop this
    // also waits after the application was asked to quit, so that a request sent on
    // the way out still ends; the reply's watchdog bounds the wait.
    while (reply != nullptr && reply->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QNetworkReply* CTqNetworkAccessManagerImpl::send(const AccessData& data, bool isGet)
{
    AccessData copy = data;
    copy.isGet = isGet;
    QNetworkReply* reply = isGet ? getInternal(copy) : postInternal(copy);
    if (reply == nullptr)
        return nullptr;
    track(reply, copy, false);
    if (!copy.wait)
        return reply;
    waitFor(reply);
    if (!isRetriedError(reply->error()) || m_bProxyPromptRefused)
        return reply;
    const QNetworkProxy before = proxy();
    if (!setUpProxy(copy))
        return reply;
    QNetworkReply* again = isGet ? getInternal(copy) : postInternal(copy);
    if (again == nullptr)
        return reply;
    track(again, copy, true);
    waitFor(again);
    if (again->error() != QNetworkReply::NoError)
    {
        applyProxy(before);
        showWarning();
    }
    return again;
}

QNetworkReply* CTqNetworkAccessManagerImpl::post(const AccessData& data)
{
    return send(data, false);
}

QNetworkReply* CTqNetworkAccessManagerImpl::get(const AccessData& data)
{
    return send(data, true);
}

QNetworkProxy CTqNetworkAccessManagerImpl::proxy() const
{
    return m_pManager != nullptr ? m_pManager->proxy() : QNetworkProxy();
}

void CTqNetworkAccessManagerImpl::setProxy(const QNetworkProxy& proxy)
{
    if (m_pManager != nullptr)
        applyProxy(proxy);
}

void CTqNetworkAccessManagerImpl::applyProxy(const QNetworkProxy& proxy)
{
    m_pManager->setProxy(proxy);
    QNetworkProxy::setApplicationProxy(proxy);
}

bool CTqNetworkAccessManagerImpl::setUpProxy(const AccessData& data)
{
    // The system answers "no proxy" when it has none for the address: nothing to
    // retry through then.
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(data.request.url(), QNetworkProxyQuery::UrlRequest));
    if (proxies.isEmpty() || proxies.first().type() == QNetworkProxy::NoProxy)
        return false;
    applyProxy(proxies.first());
    return true;
}

void CTqNetworkAccessManagerImpl::finished(QNetworkReply* reply)
{
    const auto found = m_requests.find(reply);
    if (found == m_requests.end())
        return;
    const Request request = found->second;
    auto disableTimer = [this](QNetworkReply* r)
    {
        if (const auto timer = m_timers.find(r); timer != m_timers.end())
            timer->second->disable();
    };
    if (!request.data.wait)
    {
        if (isRetriedError(reply->error()) && !request.retried)
        {
            m_savedProxy = proxy();
            if (!m_bProxyPromptRefused && setUpProxy(request.data))
            {
                m_requests.erase(found);
                disableTimer(reply);
                QNetworkReply* again =
                    request.data.isGet ? getInternal(request.data) : postInternal(request.data);
                if (again != nullptr)
                    track(again, request.data, true);
                return;
            }
        }
        else if (reply->error() != QNetworkReply::NoError && request.retried)
        {
            applyProxy(m_savedProxy);
        }
        // Without a retry the receiver hears of this reply, failed or not.
        if (request.data.receiver != nullptr)
            request.data.receiver->finishedRequest(reply);
    }
    m_requests.erase(reply);
    disableTimer(reply);
}

bool CTqNetworkAccessManagerImpl::findProxyServer()
{
    if (m_pManager == nullptr)
        return false;
    const QNetworkProxy before = proxy();
    const CTqResources* resources = GetTqResources();
    AccessData data;
    data.request.setUrl(
        QUrl(QStringLiteral("http://%1/")
                 .arg(resources != nullptr ? resources->GetWebHostName().toQString() : QString())));
    data.request.setRawHeader("User-Agent", "Plan Viewer 1.0");
    auto attempt = [this](const AccessData& request)
    {
        QNetworkReply* reply = m_pManager->get(request.request);
        CTqNetworkReplyTimer* timer = new CTqNetworkReplyTimer(reply);
        m_timers[reply] = timer;
        waitFor(reply);
        timer->disable();
        return reply->error() == QNetworkReply::NoError;
    };
    if (attempt(data))
        return true;
    if (!m_bProxyPromptRefused && setUpProxy(data) && attempt(data))
        return true;
    applyProxy(before);
    showWarning();
    return false;
}

int CTqNetworkAccessManagerImpl::proxyChoiceOf(QNetworkProxy::ProxyType type)
{
    switch (type)
    {
    case QNetworkProxy::Socks5Proxy:
        return CTqDlgProxyDetail::kSocks5;
    case QNetworkProxy::HttpProxy:
        return CTqDlgProxyDetail::kHttp;
    case QNetworkProxy::HttpCachingProxy:
        return CTqDlgProxyDetail::kHttpCaching;
    case QNetworkProxy::FtpCachingProxy:
        return CTqDlgProxyDetail::kFtpCaching;
    default:
        return CTqDlgProxyDetail::kNoProxy;
    }
}

QNetworkProxy::ProxyType CTqNetworkAccessManagerImpl::proxyTypeOf(int choice)
{
    static constexpr QNetworkProxy::ProxyType kTypes[] = {
        QNetworkProxy::NoProxy, QNetworkProxy::Socks5Proxy, QNetworkProxy::HttpProxy,
        QNetworkProxy::HttpCachingProxy, QNetworkProxy::FtpCachingProxy};
    return choice >= 0 && choice < int(std::size(kTypes)) ? kTypes[choice]
                                                          : QNetworkProxy::NoProxy;
}

void CTqNetworkAccessManagerImpl::fillProxyDialog(CTqDlgProxyDetail& dialog,
                                                  const QNetworkProxy& proxy)
{
    dialog.setWindowTitle(
        QCoreApplication::translate(kNetworkAccessManagerImplContext, "Proxy Authentication Required"));
    dialog.SetDescription(
        QCoreApplication::translate(kNetworkAccessManagerImplContext, "Connect to proxy server"));
    dialog.SetHost(proxy.hostName());
    dialog.SetPort(proxy.port());
    dialog.SetUserName(proxy.user());
    dialog.SetProxyChoice(proxyChoiceOf(proxy.type()));
}

QNetworkProxy CTqNetworkAccessManagerImpl::proxyFromDialog(const CTqDlgProxyDetail& dialog)
{
    return QNetworkProxy(proxyTypeOf(dialog.GetProxyChoice()), dialog.GetHost(),
                         quint16(dialog.GetPort()), dialog.GetUserName(), dialog.GetPassword());
}

short CTqNetworkAccessManagerImpl::showDialog()
{
    CTqDlgProxyDetail dialog(CTqDlgProxyDetail::kProxy, getParent());
    fillProxyDialog(dialog, proxy());
    if (dialog.exec() != QDialog::Accepted)
        return kDialogCancelled;
    if (m_pManager != nullptr)
        applyProxy(proxyFromDialog(dialog));
    return kDialogConfirmed;
}

void CTqNetworkAccessManagerImpl::proxyAuthenticationRequired(const QNetworkProxy& proxy,
                                                              QAuthenticator* authenticator)
{
    s_bIgnoreAborts = true;
    if (!s_bBlocked && !proxy.password().isEmpty() && !proxy.user().isEmpty())
    {
        authenticator->setUser(proxy.user());
        authenticator->setPassword(proxy.password());
        s_bBlocked = true;
        s_bIgnoreAborts = false;
        return;
    }
    CTqDlgProxyDetail dialog(CTqDlgProxyDetail::kProxy, getParent());
    fillProxyDialog(dialog, proxy);
    if (dialog.exec() == QDialog::Accepted)
    {
        authenticator->setUser(dialog.GetUserName());
        authenticator->setPassword(dialog.GetPassword());
        if (m_pManager != nullptr)
            applyProxy(proxyFromDialog(dialog));
    }
    else
    {
        m_bProxyPromptRefused = true;
    }
    s_bBlocked = false;
    s_bIgnoreAborts = false;
}

void CTqNetworkAccessManagerImpl::authenticationRequired(QNetworkReply* reply,
                                                         QAuthenticator* authenticator)
{
    if (const auto found = m_requests.find(reply);
        found != m_requests.end() && found->second.data.noCredentialsPrompt)
        return;
    s_bIgnoreAborts = true;
    CTqDlgProxyDetail dialog(CTqDlgProxyDetail::kCredentials, getParent());
    dialog.setWindowTitle(
        QCoreApplication::translate(kNetworkAccessManagerImplContext, "Authentication Required"));
    dialog.SetDescription(QCoreApplication::translate(kNetworkAccessManagerImplContext,
                                                      "Specify username and password for \"%1\".")
                              .arg(reply->url().toString().toHtmlEscaped()));
    if (dialog.exec() == QDialog::Accepted)
    {
        authenticator->setUser(dialog.GetUserName());
        authenticator->setPassword(dialog.GetPassword());
    }
    s_bIgnoreAborts = false;
}

QString CTqNetworkAccessManagerImpl::getConfigFilename()
{
    const QString folder =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, true, false)
            .toQString();
    if (folder.isEmpty())
        return QString();
    return folder + QDir::separator() + QStringLiteral("ProxyServerConfig.xml");
}

void CTqNetworkAccessManagerImpl::loadSettings()
{
    if (m_pManager != nullptr)
        readSettings(getConfigFilename());
}

void CTqNetworkAccessManagerImpl::saveSettings()
{
    // A damaged file of which no copy could be kept stays as it is.
    if (m_pManager != nullptr && !m_bKeepSettingsFile)
        writeSettings(getConfigFilename());
}

void CTqNetworkAccessManagerImpl::readSettings(const QString& fileName)
{
    if (m_pManager == nullptr)
        return;
    QFile file(fileName);
    if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        QNetworkProxy proxy(QNetworkProxy::NoProxy);
        QDomDocument document;
        QString message;
        int line = 0;
        int column = 0;
        const QByteArray bytes = file.readAll();
        file.close();
        // A damaged file counts as one without elements: no proxy rather than half
        // of one. What it held is kept, and the user told, as for the other files read
        // at start; an empty file simply holds no settings.
        if (!CTqXmlDocumentReader::Parse(document, bytes, false, &message, &line, &column))
        {
            document.clear();
            if (message.endsWith(QLatin1Char('.')))
                message.chop(1);
            if (!bytes.trimmed().isEmpty())
                keepUnreadableSettings(fileName, QStringLiteral("%1, line %2, column %3")
                                                     .arg(message)
                                                     .arg(line)
                                                     .arg(column));
        }
        QString text;
        bool ok = false;
        if (readItem(document, QStringLiteral("type"), text))
        {
            const int type = text.toInt(&ok);
            if (ok)
                proxy.setType(QNetworkProxy::ProxyType(type));
        }
        if (readItem(document, QStringLiteral("host"), text))
            proxy.setHostName(text);
        if (readItem(document, QStringLiteral("port"), text))
        {
            const int port = text.toInt(&ok);
            if (ok)
                proxy.setPort(quint16(port));
        }
        if (readItem(document, QStringLiteral("user"), text))
            proxy.setUser(readCredential(text));
        if (readItem(document, QStringLiteral("password"), text))
            proxy.setPassword(readCredential(text));
        applyProxy(proxy);
    }
    auto* cache = new QNetworkDiskCache(m_pManager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    m_pManager->setCache(cache);
}

void CTqNetworkAccessManagerImpl::keepUnreadableSettings(const QString& fileName,
                                                         const QString& error)
{
    const auto tr = [](const char* text)
    { return QCoreApplication::translate(kNetworkAccessManagerImplContext, text); };
    const QString keptAs = CTqUIXmlFile::SetAside(fileName);
    QString text = tr("The proxy settings file \"%1\" could not be read: %2.")
                       .arg(QDir::toNativeSeparators(fileName), error);
    if (keptAs.isEmpty())
    {
        // Without a copy the file is all there is of the user's settings.
        m_bKeepSettingsFile = true;
        text += QLatin1Char(' ') + tr("No copy of it could be kept, so it is left as it is; "
                                      "no proxy is used meanwhile.");
    }
    else
    {
        text += QLatin1Char(' ') + tr("It was kept as \"%1\", and the proxy settings start "
                                      "with their defaults.")
                                       .arg(QDir::toNativeSeparators(keptAs));
    }
    CTqMessageBox::warning(getParent(), tr("Proxy Settings"), text);
}

void CTqNetworkAccessManagerImpl::writeSettings(const QString& fileName) const
{
    if (m_pManager == nullptr || fileName.isEmpty())
        return;
    const QNetworkProxy current = proxy();
    QByteArray user;
    encrypt(current.user().toLocal8Bit(), user);
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << "<proxy_config>\n"
        << "  <!-- type = 0 - Proxy is determined based on the application proxy set using "
           "setApplicationProxy() -->\n"
        << "  <!-- type = 1 - Socks5 proxying is used -->\n"
        << "  <!-- type = 2 - No proxying is used -->\n"
        << "  <!-- type = 3 - HTTP transparent proxying is used -->\n"
        << "  <!-- type = 4 - Proxying for HTTP requests only -->\n"
        << "  <!-- type = 5 - Proxying for FTP requests only -->\n"
        << "  <type>" << int(current.type()) << "</type>\n"
        << "  <host>" << current.hostName().toHtmlEscaped() << "</host>\n"
        << "  <port>" << current.port() << "</port>\n"
        << "  <user>" << QString::fromLatin1(user.toBase64())
        << "</user>\n"
        // The password is never written.
        << "  <password></password>\n"
        << "</proxy_config>\n";
    out.flush();
    if (out.status() != QTextStream::Ok)
        return;
    // Written at every quit; put in place whole, and only when it says something new.
    CTqUIXmlFile::WriteBytes(fileName, bytes);
}

bool CTqNetworkAccessManagerImpl::readItem(const QDomDocument& document, const QString& tag,
                                           QString& text)
{
    const QDomNode element = document.elementsByTagName(tag).item(0);
    if (element.isNull() || !element.hasChildNodes())
        return false;
    text = element.firstChild().nodeValue();
    return true;
}

bool CTqNetworkAccessManagerImpl::encrypt(const QByteArray& input, QByteArray& output)
{
    unsigned sum = 0;
    for (const char byte : input)
        sum += static_cast<unsigned char>(byte);
    output = input;
    output.append(char(sum % 256));
    for (char& byte : output)
        byte = char(~static_cast<unsigned char>(byte));
    return true;
}

bool CTqNetworkAccessManagerImpl::decrypt(const QByteArray& input, QByteArray& output)
{
    if (input.isEmpty())
        return false;
    QByteArray plain = input;
    for (char& byte : plain)
        byte = char(~static_cast<unsigned char>(byte));
    const unsigned char checksum = static_cast<unsigned char>(plain.back());
    plain.chop(1);
    unsigned sum = 0;
    for (const char byte : plain)
        sum += static_cast<unsigned char>(byte);
    if (sum % 256 != checksum)
    {
        output.clear();
        return false;
    }
    output = plain;
    return true;
}

void CTqNetworkAccessManagerImpl::RecordUrl(const QUrl& address)
{
    QString folder;
    CTqProfile* profile = TqCurrentProfile();
    if (CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr)
        folder = files->GetTempPath().toQString();
    QFile file(folder.isEmpty() ? QStringLiteral("net_access.txt")
                                : QDir(folder).filePath(QStringLiteral("net_access.txt")));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream(&file) << QDateTime::currentDateTime().toString() << ": Requested access to "
                       << address.toString() << '\n';
}

void CTqNetworkAccessManagerImpl::setAccessibleForAll(const QString& path, bool read, bool write,
                                                      bool execute)
{
    if (!read && !write && !execute)
        return;
    QFile::Permissions permissions = QFile::permissions(path);
    if (read)
        permissions |= QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    if (write)
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    if (execute)
        permissions |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(path, permissions);
}

QWidget* CTqNetworkAccessManagerImpl::getParent()
{
    CTqMainFrame* frame = TqMainFrame();
    return frame != nullptr ? frame->GetQWidget() : nullptr;
}

void CTqNetworkAccessManagerImpl::showWarning()
{
    CTqMessageBox::warning(
        getParent(), QCoreApplication::translate(kNetworkAccessManagerImplContext, "Network Access Manager"),
        QCoreApplication::translate(
            kNetworkAccessManagerImplContext,
            "Warning: Unable to send requests to the web. This can be caused by a proxy server "
            "or your firewall. If you are using a proxy server, you can adjust the details in "
            "Options -> System Options -> General -> Proxy server settings."),
        QMessageBox::Ok);
}
