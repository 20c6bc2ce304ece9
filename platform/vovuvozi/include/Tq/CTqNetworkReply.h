#pragma once
// Receiver of an asynchronous request sent through the network access manager:
// told when the reply has finished.

class QNetworkReply;

class CTqNetworkReply
{
public:
    virtual ~CTqNetworkReply() = default;

    virtual void finishedRequest(QNetworkReply* reply) = 0;
};
