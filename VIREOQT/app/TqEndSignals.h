#pragma once
// The signals that end the program from outside: a hang-up (a logout, a closed
// terminal), a termination request (kill) and an interrupt (Ctrl+C in the terminal).
// The handler does no more than wake the event loop through a socket pair; the
// receiver's work (saving what can be saved, then ending in order) runs there.

#include <QObject>

#include <functional>
#include <vector>

class QSocketNotifier;

class CTqEndSignals : public QObject
{
public:
    // Signals that come after the first while it waits for the loop, while a save
    // finishes or while the copies are written are the same request and change nothing
    // (a logout sends SIGTERM and SIGHUP at once, a closed terminal's shell forwards
    // its own). Only a program that has shown no sign of work for several seconds
    // since the first (it hangs) is ended by a later one as the signal's default would.
    // Installs the handlers for SIGHUP, SIGTERM and SIGINT (one that is ignored when
    // the program starts stays ignored); each arrival calls
    // received with the signal's number from the event loop. False when the socket
    // pair or a handler could not be set up.
    bool Install(std::function<void(int)> received);
    ~CTqEndSignals() override;
    // Work that holds the event loop (a script's lines run one after another) calls
    // received here, at a point where ending is safe, for a signal that came meanwhile.
    void TakePending();
    // A sign that the program works on after an ending signal came (a save writing,
    // the copies being written): a later signal waits again the full time before it
    // counts the program as hung. Cheap, and nothing at all while no signal came.
    static void StillWorking();

private:
    void Read();

    std::function<void(int)> m_received;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<int> m_installed;
};
