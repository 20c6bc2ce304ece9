#include "app/TqProxyWatcher.h"
#include "app/TqAccess.h"
#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqDlgProxyDetail.h>

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace
{
const char* const kProxyWatcherContext = "CTqProxyWatcher";

QWidget* proxyWatcherParent()
{
    CTqMainFrame* frame = TqMainFrame();
    return frame != nullptr ? frame->GetQWidget() : nullptr;
}

// The dialog answers the authenticator only when confirmed.
void askProxyWatcherCredentials(const QString& title, const QString& description,
                                const QString& user, QAuthenticator* authenticator)
{
    QWidget* parent = proxyWatcherParent();
    CTqDlgProxyDetail dialog(parent != nullptr ? CTqDlgProxyDetail::kCredentials
                                               : CTqDlgProxyDetail::kProxy,
                             parent);
    dialog.setWindowTitle(title);
    dialog.SetDescription(description);
    dialog.SetUserName(user);
    if (dialog.exec() != QDialog::Accepted || authenticator == nullptr)
        return;
    authenticator->setUser(dialog.GetUserName());
    authenticator->setPassword(dialog.GetPassword());
}
} // namespace

CTqProxyWatcher* CTqProxyWatcher::get()
{
    // A function-local static: made once even when two threads ask first.
    static CTqProxyWatcher s_watcher;
    return &s_watcher;
}

void CTqProxyWatcher::onProxyAuthenticationRequired(const QNetworkProxy& proxy,
                                                    QAuthenticator* authenticator)
{
    askProxyWatcherCredentials(
        QCoreApplication::translate(kProxyWatcherContext, "Proxy Authentication Required"),
        QCoreApplication::translate(kProxyWatcherContext, "Connect to proxy \"%1\" using:")
            .arg(proxy.hostName().toHtmlEscaped()),
        proxy.user(), authenticator);
}

void CTqProxyWatcher::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    const QString address =
        reply != nullptr ? reply->url().toString().toHtmlEscaped() : QString();
    // The realm names what the server protects, when it says; else its address.
    const QString realm = authenticator != nullptr && !authenticator->realm().isEmpty()
                              ? authenticator->realm().toHtmlEscaped()
                              : address;
    askProxyWatcherCredentials(
        QCoreApplication::translate(kProxyWatcherContext, "Authentication Required"),
        QCoreApplication::translate(kProxyWatcherContext, "Enter username and password for \"%1\" at %2")
            .arg(realm, address),
        QString(), authenticator);
}
