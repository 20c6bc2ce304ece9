#pragma once
// Downloads one file from a web address into a local file through the program's
// network access manager, showing the download in the main window's status bar.
// The file search makes one for each web reference it fetches and drops it after.

#include <Tq/CTqNetworkReply.h>
#include <Tq/CTqString.h>

#include <QByteArray>
#include <QObject>

#include <cstdint>

class QUrl;

class HTTPServices : public QObject, public CTqNetworkReply
{
    Q_OBJECT
public:
    static constexpr std::int32_t kFailed = std::int32_t(0x80004005);
    // Redirections followed before a download is given up.
    static constexpr int kMaxRedirects = 10;

    HTTPServices() = default;
    ~HTTPServices() override = default;

    // Fetches address (http or https) and writes the body of its 200 answer to
    // target, replacing what is there. 0 on success, kFailed otherwise; the target is
    // not touched unless the download succeeded.
    std::int32_t GetFile(const CTqString& address, const CTqString& target);

    void finishedRequest(QNetworkReply* reply) override;
    // Sets the status bar's meter; a total of 0 or less changes nothing.
    void downloadProgress(qint64 received, qint64 total);

signals:
    void singleQueryDone();

private:
    bool Request(const QUrl& address);
    void Fail();

    QByteArray m_data;
    bool m_received = false;
    bool m_failed = false;
    int m_redirects = 0;
};
