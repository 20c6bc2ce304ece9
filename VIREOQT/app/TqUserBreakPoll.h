#pragma once
// Lets a long computation that holds the event loop (a LISP evaluation) hear the user:
// asked now and then through the services' user-break test, it lets the window
// system's waiting events in, turns Escape, Ctrl+C and Ctrl+Break into a break and
// drops the rest of the user's input, so that nothing else starts meanwhile. Closing
// the main window goes on as always (it flags the break); the exit it posts, like the
// program's other own events, waits until the computation has ended. Used by
// CTqSystemServicesImpl::userBreak.

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <vector>

class CTqDocument;

class CTqUserBreakPoll : public QObject
{
public:
    // True when a break key was pressed since the last poll. Polls at most every
    // few tens of milliseconds (less often when the last poll took long), only on
    // the GUI thread of a GUI application and never inside itself; false otherwise.
    static bool BreakKeyPressed();
    // Whether an event of this type is the person's input other than a key press
    // (mouse, wheel, key release, shortcut, tablet, touch, drag): what a wait that
    // takes no input drops.
    static bool IsUserInput(QEvent::Type type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One of the program's own events, held back from the poll.
    struct Deferred
    {
        QPointer<QObject> target;
        int type;
        bool custom;
        CTqDocument* document;
        void* payload;
    };

    bool m_breakKey = false;
    std::vector<Deferred> m_deferred;
};
