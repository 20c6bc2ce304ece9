#pragma once
// The application-wide event filter: routes the document events (1257-1286) to the
// input-point manager of their document, runs posted expressions, turns a refused
// window close into the exit command and hands events to the innermost nested input
// loop of the document concerned. Owned by the application object, installed once the
// CAD library has started.

#include <QList>
#include <QObject>

class CTqDocument;
class CTqModalEventLoop;

class CTqEventFilter : public QObject
{
    Q_OBJECT

public:
    CTqEventFilter();
    ~CTqEventFilter() override;

    // True when the event is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Sends the oldest posted expression to the active document; nothing when none.
    void ProcessPosponedExpression();

    // Sends the active document two cancels and the exit command, which decides about
    // leaving once whatever runs is cancelled; nothing without a document bridge.
    static void SendExit();

    // The nested input loops, innermost last.
    const QList<CTqModalEventLoop*>& GetLoops() const { return m_loops; }

private:
    // Loops enter and leave the list themselves; the filter never changes it.
    friend class CTqModalEventLoop;

    // The event's document when it is still open, else null.
    static CTqDocument* FindOpenDocument(QEvent* event);
    static void UpdateTrackers(QEvent* event);
    bool PassToLoop(QObject* watched, QEvent* event, bool defaultAnswer);

    QList<CTqModalEventLoop*> m_loops;
};
