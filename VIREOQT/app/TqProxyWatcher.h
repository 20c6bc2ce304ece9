#pragma once
// Asks the user for the credentials a proxy or a web server wants, for modules that
// run a network manager of their own: they connect that manager's
// proxyAuthenticationRequired and authenticationRequired signals to these slots.
// One object per process, made at the first get() and gone at exit.

#include <QObject>

class QAuthenticator;
class QNetworkProxy;
class QNetworkReply;

class CTqProxyWatcher : public QObject
{
    Q_OBJECT
public:
    static CTqProxyWatcher* get();

public slots:
    void onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);

private:
    CTqProxyWatcher() = default;
};
