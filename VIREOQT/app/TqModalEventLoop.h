#pragma once
// A Qt event loop for one waiting input request of a document. It enters the
// application event filter's loop list when constructed and leaves it when
// destroyed; the filter hands it the events of its document. Created on the stack
// by the user-input wait.

#include <QEventLoop>

class CTqDocument;

class CTqModalEventLoop : public QEventLoop
{
    Q_OBJECT

public:
    explicit CTqModalEventLoop(CTqDocument* document, QObject* parent = nullptr);
    ~CTqModalEventLoop() override;

    CTqDocument* GetDocument() const { return m_document; }

    // Event 1264 takes the next input token and ends the loop once that gave a
    // result; other events are passed on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTqDocument* m_document;
};
