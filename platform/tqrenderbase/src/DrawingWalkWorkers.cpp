#include "DrawingWalkWorkers.h"

#include <algorithm>
#include <new>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tqrenderbase
{

namespace
{
// More threads than this gain nothing on the display's work: it is bound by memory.
constexpr int kMostThreads = 8;
} // namespace

DrawingWorkers::DrawingWorkers(int threads)
{
    // A thread that cannot be started (memory or the process's thread limit spent) is
    // done without: the work is shared among those that did start, or runs on the
    // calling thread alone. Letting the failure leave the constructor would destroy
    // the wake condition under the threads already waiting on it, which never returns.
    for (int i = 1; i < threads; ++i)
    {
        try
        {
            m_threads.emplace_back([this] { Serve(); });
        }
        catch (const std::system_error&)
        {
            break;
        }
        catch (const std::bad_alloc&)
        {
            break;
        }
    }
}

DrawingWorkers::~DrawingWorkers()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int DrawingWorkers::UsableProcessors()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

DrawingWorkers& DrawingWorkers::Shared()
{
    static DrawingWorkers workers(std::min(UsableProcessors(), kMostThreads));
    return workers;
}

void DrawingWorkers::Run(int parts, const std::function<void(int)>& work)
{
    if (parts <= 0)
        return;
    if (m_threads.empty() || parts == 1)
    {
        // As with workers: every part runs, the first failure is passed on.
        std::exception_ptr error;
        for (int part = 0; part < parts; ++part)
        {
            try
            {
                work(part);
            }
            catch (...)
            {
                if (!error)
                    error = std::current_exception();
            }
        }
        if (error)
            std::rethrow_exception(error);
        return;
    }
    std::lock_guard<std::mutex> caller(m_callers);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_work = &work;
    m_parts = parts;
    m_nextPart = 0;
    m_error = nullptr;
    m_wake.notify_all();
    TakeParts(lock);
    m_done.wait(lock, [this] { return m_nextPart >= m_parts && m_busy == 0; });
    m_work = nullptr;
    const std::exception_ptr error = m_error;
    m_error = nullptr;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

void DrawingWorkers::TakeParts(std::unique_lock<std::mutex>& lock)
{
    while (m_work != nullptr && m_nextPart < m_parts)
    {
        const int part = m_nextPart++;
        const std::function<void(int)>* work = m_work;
        ++m_busy;
        lock.unlock();
        std::exception_ptr error;
        try
        {
            (*work)(part);
        }
        catch (...)
        {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !m_error)
            m_error = error;
        --m_busy;
    }
    if (m_busy == 0)
        m_done.notify_all();
}

void DrawingWorkers::Serve()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_stop || (m_work != nullptr && m_nextPart < m_parts); });
        if (m_stop)
            return;
        TakeParts(lock);
    }
}

} // namespace tqrenderbase
