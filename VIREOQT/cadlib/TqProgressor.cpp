#include "cadlib/TqProgressor.h"

#include "app/TqAccess.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDateTime>

#include <climits>

namespace
{
qint64 secondsNow()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

CTqProgressor::CTqProgressor(int limit)
    : m_owner(QThread::currentThread()), m_clock(&secondsNow), m_limit(limit)
{
}

bool CTqProgressor::onMainThread() const
{
    const QCoreApplication* application = QCoreApplication::instance();
    return QThread::currentThread() == (application != nullptr ? application->thread() : m_owner);
}

void CTqProgressor::start(const OdString& displayString)
{
    if (!onMainThread())
        return;
    if (CTqStatusBar* bar = TqStatusBar())
        bar->StartProgressor(CTqString(displayString));
    m_startTime = m_clock();
    m_running = true;
}

void CTqProgressor::stop()
{
    if (!onMainThread())
        return;
    m_running = false;
    if (CTqStatusBar* bar = TqStatusBar())
        bar->StopProgressor();
}

void CTqProgressor::meterProgress()
{
    if (!onMainThread() || m_clock() <= m_startTime)
        return;
    const qint64 count = m_count;
    m_count = count + 1 > INT_MAX ? INT_MAX : int(count + 1);
    // Without a positive limit there is no percentage to show.
    if (m_limit <= 0)
        return;
    const qint64 before = count * 100 / m_limit;
    const qint64 after = (count + 1) * 100 / m_limit;
    if (before == after)
        return;
    if (CTqStatusBar* bar = TqStatusBar())
        bar->MeterProgress(double(after));
}

void CTqProgressor::setLimit(int max)
{
    m_limit = max;
    m_count = 0;
}
