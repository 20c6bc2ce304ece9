#include <Tq/CTqIncrementalTimer.h>

#include <algorithm>

namespace
{

struct TimerState
{
    bool enabled = false;
    std::vector<CTqIncrementalTimerManager::Total> totals;
};

TimerState& timers()
{
    static TimerState s;
    return s;
}

} // namespace

CTqIncrementalTimerHelper::CTqIncrementalTimerHelper(const CTqString& name, bool, bool, bool)
    : m_name(name), m_recording(CTqIncrementalTimerManager::isEnabled())
{
    if (m_recording)
        m_timer.start();
}

CTqIncrementalTimerHelper::~CTqIncrementalTimerHelper()
{
    if (!m_recording || !CTqIncrementalTimerManager::isEnabled())
        return;
    const qint64 elapsed = m_timer.nsecsElapsed();
    auto& totals = timers().totals;
    auto it = std::find_if(totals.begin(), totals.end(),
                           [this](const auto& total) { return total.name == m_name; });
    if (it == totals.end())
    {
        totals.push_back({m_name, 0, 0});
        it = totals.end() - 1;
    }
    it->nanoseconds += elapsed;
    ++it->count;
}

void CTqIncrementalTimerManager::enable(bool enabled)
{
    timers().enabled = enabled;
}

bool CTqIncrementalTimerManager::isEnabled()
{
    return timers().enabled;
}

std::vector<CTqIncrementalTimerManager::Total> CTqIncrementalTimerManager::totals()
{
    return timers().totals;
}

void CTqIncrementalTimerManager::clear()
{
    timers().totals.clear();
}
