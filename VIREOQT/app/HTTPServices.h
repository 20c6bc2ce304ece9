#pragma once
// Downloads one file from a web address into a local file through the program's
// network access manager, showing the download in the main window's status bar. The
// body goes to the file as it arrives, up to a size limit; it is never held whole.
// The file search makes one for each web reference it fetches and drops it after.

#include <Tq/CTqNetworkReply.h>
#include <Tq/CTqString.h>

#include <QObject>

#include <cstdint>

class QNetworkReply;
class QSaveFile;
class QUrl;

class HTTPServices : public QObject, public CTqNetworkReply
{
    Q_OBJECT
public:
    static constexpr std::int32_t kFailed = std::int32_t(0x80004005);
    // Redirections followed before a download is given up.
    static constexpr int kMaxRedirects = 10;
    // Bytes a download may have before it is given up.
    static constexpr qint64 kDefaultSizeLimit = qint64(256) * 1024 * 1024;

    HTTPServices() = default;
    ~HTTPServices() override;

    // Fetches address (http or https) and writes the body of its 200 answer to
    // target, replacing what is there. 0 on success, kFailed otherwise; the target is
    // not touched unless the download succeeded. A body larger than the size limit
    // fails the download, and so does Escape pressed while it runs (the rest of the
    // user's input meanwhile is dropped).
    std::int32_t GetFile(const CTqString& address, const CTqString& target);
    void SetSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    // Why the last download failed, in words for the user; empty after a success.
    QString FailureText() const { return m_failure; }
    // Stops the download that runs, as Escape does.
    void Cancel();

    void finishedRequest(QNetworkReply* reply) override;
    // Sets the status bar's meter; a total of 0 or less changes nothing.
    void downloadProgress(qint64 received, qint64 total);

signals:
    void singleQueryDone();

private:
    bool Request(const QUrl& address);
    // Ends the download as failed, for the reason given unless one was given before.
    void Fail(const QString& reason);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Body bytes of a 200 answer go to the target as they arrive.
    void ReadyRead(QNetworkReply* reply);
    // Appends what the reply holds to the target; false past the size limit or when
    // the write fails.
    bool Take(QNetworkReply* reply);

    QSaveFile* m_file = nullptr;
    // The reply whose body has been streamed so far.
    QNetworkReply* m_streamed = nullptr;
    qint64 m_written = 0;
    qint64 m_sizeLimit = kDefaultSizeLimit;
    bool m_tooLarge = false;
    bool m_received = false;
    bool m_failed = false;
    bool m_cancelled = false;
    QString m_failure;
    int m_redirects = 0;
};
