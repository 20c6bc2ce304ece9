#pragma once
// The host's progress meter: the one meter that the host services hand to the CAD
// library for every long operation. It belongs to the thread that made it (the GUI
// thread); a stop from another thread does nothing.

#include <OdDb/OdDbHostAppProgressMeter.h>

#include <QThread>

class CTqProgressor : public OdDbHostAppProgressMeter
{
public:
    explicit CTqProgressor(int limit);

    void start(const OdString& displayString = OdString::kEmpty) override;
    void stop() override;
    void meterProgress() override;
    void setLimit(int max) override;

    bool IsRunning() const { return m_running; }
    int GetPosition() const { return m_position; }
    int GetLimit() const { return m_limit; }

private:
    bool onOwnerThread() const { return QThread::currentThread() == m_owner; }

    QThread* m_owner;
    int m_limit;
    int m_position = 0;
    bool m_running = false;
};
