#pragma once
// A Qt event numbered 1257 to 1286 that carries the document it concerns and an
// optional payload. Whoever posts it allocates the payload; the handler of the
// event's number frees it (the event itself never does). Numbers without a
// document travel as plain QEvents.

#include <QEvent>

class CTqDocument;

class CTqCustomEvent : public QEvent
{
public:
    // The event numbers the program uses.
    enum Number
    {
        kFirst = 1257,
        kOrthoModeChanged = 1257,
        kInputPending = 1264,
        kInputLoopEntered = 1265,
        kInputLoopLeft = 1266,
        kRunPostedExpression = 1267,
        kCommandWindowShown = 1269,
        kSingleInstanceStarted = 1276,
        kOpenHandedOverDrawing = 1278,
        kStartup = 1279,
        kOpenDrawings = 1280,
        kCloseDocument = 1283,
        kExit = 1284,
        kUpdateUI = 1285,
        kOpenQueuedDrawings = 1286,
        kLast = 1286
    };

    CTqCustomEvent(int type, CTqDocument* document, void* payload = nullptr);
    ~CTqCustomEvent() override;

    CTqDocument* GetDocument() const { return m_document; }
    void* GetPayload() const { return m_payload; }

    static bool IsCustomNumber(int type) { return type >= kFirst && type <= kLast; }

private:
    CTqDocument* m_document;
    void* m_payload;
};
