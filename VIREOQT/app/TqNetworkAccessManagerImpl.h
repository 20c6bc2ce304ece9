#pragma once
// The program's one gateway to the network: GET and POST requests, waited for or
// told to a receiver, each under a watchdog; a request that timed out or failed
// without a specific cause goes once more through the system's proxy for its
// address; the proxy settings file is read at the CAD-library start and written at
// its stop. Created, loaded, saved and destroyed by the services object; modules
// reach it through GetTqNetworkAccessManager.

#include <Tq/CTqNetworkAccessManager.h>

#include <QNetworkProxy>
#include <QString>

#include <map>

class CTqDlgProxyDetail;
class CTqNetworkReplyTimer;
class QAuthenticator;
class QDomDocument;
class QNetworkAccessManager;
class QUrl;
class QWidget;

class CTqNetworkAccessManagerImpl : public CTqNetworkAccessManager
{
    Q_OBJECT
public:
    CTqNetworkAccessManagerImpl();
    ~CTqNetworkAccessManagerImpl() override;

    QNetworkReply* post(const AccessData& data) override;
    QNetworkReply* get(const AccessData& data) override;
    QNetworkProxy proxy() const override;
    void setProxy(const QNetworkProxy& proxy) override;
    bool findProxyServer() override;
    // Asks for the proxy in the proxy-details dialog; a confirmed dialog puts it in
    // force (the settings file is written at the CAD library's stop).
    short showDialog() override;
    static constexpr short kDialogConfirmed = 5100;
    static constexpr short kDialogCancelled = -5002;

    // The proxy settings file of the per-user version folder, read and written.
    void loadSettings();
    void saveSettings();
    static QString getConfigFilename();
    // The same for a given file.
    void readSettings(const QString& fileName);
    void writeSettings(const QString& fileName) const;

    // The text of the first element named tag anywhere in the document; false when
    // there is none or it has no child.
    static bool readItem(const QDomDocument& document, const QString& tag, QString& text);
    // The program's keyless cipher of the stored user name: the bytes and their sum
    // modulo 256, every byte inverted. decrypt fails on empty input and on a wrong
    // sum (output cleared then).
    static bool encrypt(const QByteArray& input, QByteArray& output);
    static bool decrypt(const QByteArray& input, QByteArray& output);
    // One line per request in "net_access.txt" of the profile's temporary folder.
    static void RecordUrl(const QUrl& address);
    // Grants the owner the access asked for on path. Group and others gain reading
    // and running, never writing: the program's files stay writable by their owner
    // alone.
    static void setAccessibleForAll(const QString& path, bool read, bool write, bool execute);

    // The proxy-details dialog's choice for a proxy type, and the type for a choice.
    static int proxyChoiceOf(QNetworkProxy::ProxyType type);
    static QNetworkProxy::ProxyType proxyTypeOf(int choice);

    // Whether the user cancelled a proxy credentials prompt; no request is retried
    // through the system proxy after that.
    bool IsProxyPromptRefused() const { return m_bProxyPromptRefused; }
    // Requests sent and not yet finished.
    std::size_t GetPendingCount() const { return m_requests.size(); }
    // Stops the requests whose receiver is receiver and forgets them: neither retried
    // nor told to it any more. A receiver calls it before it goes.
    void Forget(const CTqNetworkReply* receiver);

    // Set after stored proxy credentials were handed over, until a proxy credentials
    // prompt closes: watchdogs then let their replies run.
    static bool s_bBlocked;
    // Set while a credentials prompt is about to open or open: watchdogs wait on.
    static bool s_bIgnoreAborts;

private slots:
    void finished(QNetworkReply* reply);
    void authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void proxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
    struct Request
    {
        AccessData data;
        bool retried = false;
    };

    QNetworkReply* send(const AccessData& data, bool isGet);
    QNetworkReply* getInternal(const AccessData& data);
    QNetworkReply* postInternal(const AccessData& data);
    // Enters the reply in both tables.
    void track(QNetworkReply* reply, const AccessData& data, bool retried);
    // Puts the system's proxy for the request's address in force; false when the
    // system names none for it.
    bool setUpProxy(const AccessData& data);
    void applyProxy(const QNetworkProxy& proxy);
    static void waitFor(QNetworkReply* reply);
    static void fillProxyDialog(CTqDlgProxyDetail& dialog, const QNetworkProxy& proxy);
    static QNetworkProxy proxyFromDialog(const CTqDlgProxyDetail& dialog);
    static QWidget* getParent();
    static void showWarning();
    // Keeps a copy of a settings file that could not be read and says so; without a
    // copy the file is not written over at the end.
    void keepUnreadableSettings(const QString& fileName, const QString& error);

    QNetworkAccessManager* m_pManager = nullptr;
    QNetworkProxy m_savedProxy;
    std::map<QNetworkReply*, Request> m_requests;
    std::map<QNetworkReply*, CTqNetworkReplyTimer*> m_timers;
    bool m_bProxyPromptRefused = false;
    bool m_bKeepSettingsFile = false;
};
