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
    // A second ending signal that comes before the loop took the first ends the
    // program as the signal's default would (a hung program still ends on kill).
    // Installs the handlers for SIGHUP, SIGTERM and SIGINT (one that is ignored when
    // the program starts stays ignored); each arrival calls
    // received with the signal's number from the event loop. False when the socket
    // pair or a handler could not be set up.
    bool Install(std::function<void(int)> received);
    ~CTqEndSignals() override;
    // Work that holds the event loop (a script's lines run one after another) calls
    // received here, at a point where ending is safe, for a signal that came meanwhile.
    void TakePending();

private:
    void Read();

    std::function<void(int)> m_received;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<int> m_installed;
};
