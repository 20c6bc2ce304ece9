#pragma once
// The proxy-details dialog: asks for a proxy's host, port and type and for the user
// name and password that a proxy or a web server wants. Made on the stack by the
// network access manager and the proxy watcher for each credentials prompt.

#include <Tq/CTqDialog.h>

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class CTqDlgProxyDetail : public CTqDialog
{
    Q_OBJECT
public:
    // What the dialog asks for: a proxy (host, port, type and credentials) or only
    // the credentials a server or proxy wants.
    enum Mode
    {
        kProxy = 0,
        kCredentials = 1,
    };
    // Proxy choices, in the order of the type list.
    enum Choice
    {
        kNoProxy = 0,
        kSocks5 = 1,
        kHttp = 2,
        kHttpCaching = 3,
        kFtpCaching = 4,
    };

    explicit CTqDlgProxyDetail(int mode, QWidget* parent = nullptr);

    int GetMode() const { return m_mode; }

    void SetDescription(const QString& text);
    QString GetDescription() const;

    void SetHost(const QString& host);
    QString GetHost() const;
    void SetPort(int port);
    int GetPort() const;
    void SetUserName(const QString& name);
    QString GetUserName() const;
    void SetPassword(const QString& password);
    QString GetPassword() const;
    // One of Choice; out-of-range values select no proxy.
    void SetProxyChoice(int choice);
    int GetProxyChoice() const;

    // In scripted mode the stand-in's test hook fills the fields first.
    int exec() override;

private:
    int m_mode;
    QLabel* m_description;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QComboBox* m_type;
    QLineEdit* m_user;
    QLineEdit* m_password;
};
