#pragma once
// The program's one gateway to the network (implemented by the program's
// CTqNetworkAccessManagerImpl, reached through the services object). Modules send
// GET and POST requests through it, waiting for the reply or told by a receiver.
// Slot order after QObject's: post, get, proxy, setProxy, findProxyServer,
// showDialog.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <QByteArray>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QObject>

#include <vector>

class CTqNetworkReply;
class QNetworkReply;

class VOVUVOZI_EXPORT CTqNetworkAccessManager : public QObject
{
    Q_OBJECT
public:
    // One form field of a POST.
    struct Parameter
    {
        CTqString name;
        QByteArray value;
    };

    // One request. The default has no receiver, an empty address, no parameters
    // and all flags false.
    struct AccessData
    {
        CTqNetworkReply* receiver = nullptr; // told when an asynchronous request ends
        QNetworkRequest request;
        std::vector<Parameter> parameters;
        bool wait = false;  // synchronous
        bool isGet = false; // set by get/post on their own copy
        bool noCredentialsPrompt = false;
    };

    explicit CTqNetworkAccessManager(QObject* parent = nullptr) : QObject(parent) {}
    ~CTqNetworkAccessManager() override = default;

    virtual QNetworkReply* post(const AccessData& data) = 0;
    virtual QNetworkReply* get(const AccessData& data) = 0;
    virtual QNetworkProxy proxy() const = 0;
    virtual void setProxy(const QNetworkProxy& proxy) = 0;
    // Whether the web can be reached.
    virtual bool findProxyServer() = 0;
    // 5100 confirmed, -5002 cancelled.
    virtual short showDialog() = 0;
};
