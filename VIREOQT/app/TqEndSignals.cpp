#include "app/TqEndSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace
{
// The two ends of the socket pair: the handler writes the signal's number into the
// second, the event loop reads it from the first.
int s_endSignalSockets[2] = {-1, -1};

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT};

// Set by the first ending signal, which alone is handed to the event loop.
volatile sig_atomic_t s_endSignalPending = 0;
// The second of the steady clock when the first signal came or the program last showed
// that it works on; a later signal that finds it this many seconds old finds a hung
// program. A save of a large drawing shows it all along, so the time only runs while
// nothing happens.
volatile sig_atomic_t s_lastSignOfWork = 0;
constexpr long kHangSeconds = 5;

long steadySeconds()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec);
}

extern "C" void tqEndSignalHandler(int signal)
{
    // Only async-signal-safe calls here, and errno as it was. The handler runs with the
    // other ending signals blocked: the second of two at once always finds the first
    // recorded.
    const int saved = errno;
    const long now = steadySeconds();
    if (s_endSignalPending != 0)
    {
        if (now - long(s_lastSignOfWork) >= kHangSeconds)
        {
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        }
        errno = saved;
        return;
    }
    s_lastSignOfWork = sig_atomic_t(now);
    s_endSignalPending = 1;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (s_endSignalSockets[1] >= 0)
        static_cast<void>(::write(s_endSignalSockets[1], &number, 1));
    errno = saved;
}
} // namespace

void CTqEndSignals::StillWorking()
{
    if (s_endSignalPending != 0)
        s_lastSignOfWork = sig_atomic_t(steadySeconds());
}

bool CTqEndSignals::Install(std::function<void(int)> received)
{
    if (s_endSignalSockets[0] >= 0)
        return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, s_endSignalSockets) !=
        0)
    {
        s_endSignalSockets[0] = s_endSignalSockets[1] = -1;
        return false;
    }
    m_received = std::move(received);
    m_notifier = new QSocketNotifier(s_endSignalSockets[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { Read(); });
    bool installed = true;
    for (const int signal : kEndSignals)
    {
        // A signal ignored from the start (nohup, a background job) stays ignored.
        struct sigaction previous = {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        m_installed.push_back(signal);
        struct sigaction action = {};
        action.sa_handler = tqEndSignalHandler;
        sigemptyset(&action.sa_mask);
        for (const int other : kEndSignals)
            sigaddset(&action.sa_mask, other);
        // A slow system call the signal breaks goes on by itself.
        action.sa_flags = SA_RESTART;
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    }
    return installed;
}

CTqEndSignals::~CTqEndSignals()
{
    if (m_notifier == nullptr)
        return;
    for (const int signal : m_installed)
    {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
    delete m_notifier;
    m_notifier = nullptr;
    ::close(s_endSignalSockets[0]);
    ::close(s_endSignalSockets[1]);
    s_endSignalSockets[0] = s_endSignalSockets[1] = -1;
}

void CTqEndSignals::TakePending()
{
    // The flag spares a read of the socket for each call while no signal came.
    if (s_endSignalPending != 0 && m_notifier != nullptr)
        Read();
}

void CTqEndSignals::Read()
{
    unsigned char number = 0;
    while (::read(s_endSignalSockets[0], &number, 1) == 1)
        if (m_received)
        {
            StillWorking();
            m_received(int(number));
            // What follows (the program's end) counts from here.
            StillWorking();
        }
}
