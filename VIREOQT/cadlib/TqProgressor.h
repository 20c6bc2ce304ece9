#pragma once
// The host's progress meter: the one meter that the host services hand to the CAD
// library for every long operation. It shows the operation in the main window's
// status bar by whole percent, and not within the first second. Calls from threads
// other than the application's are dropped: widgets live on the GUI thread.

#include <OdDb/OdDbHostAppProgressMeter.h>

#include <QThread>

class CTqProgressor : public OdDbHostAppProgressMeter
{
public:
    // Seconds since the epoch; replaceable so that the first-second rule can be tested.
    using Clock = qint64 (*)();

    explicit CTqProgressor(int limit);

    void start(const OdString& displayString = OdString::kEmpty) override;
    void stop() override;
    void meterProgress() override;
    // Also restarts the count: limits hold per setLimit, not per start.
    void setLimit(int max) override;

    bool IsRunning() const { return m_running; }
    int GetPosition() const { return m_count; }
    int GetLimit() const { return m_limit; }
    void SetClock(Clock clock) { m_clock = clock; }

private:
    bool onMainThread() const;

    QThread* m_owner;
    Clock m_clock;
    int m_limit;
    int m_count = 0;
    qint64 m_startTime = 0;
    bool m_running = false;
};
