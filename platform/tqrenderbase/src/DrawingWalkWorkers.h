#pragma once
// Threads that share out the display's work on a large drawing (measuring entities,
// placing a picture's boxes) with the thread that asks: as many in all as the
// processors the program may run on. Work handed to them reads nothing another thread
// writes meanwhile; what opens objects or touches caches stays on the asking thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tqrenderbase
{

class DrawingWorkers
{
public:
    // threads: how many run a job in all, the caller included (at least one).
    explicit DrawingWorkers(int threads);
    ~DrawingWorkers();
    DrawingWorkers(const DrawingWorkers&) = delete;
    DrawingWorkers& operator=(const DrawingWorkers&) = delete;

    // The program's workers, one thread per processor it may run on.
    static DrawingWorkers& Shared();
    // How many processors this process may run on.
    static int UsableProcessors();

    int Threads() const { return int(m_threads.size()) + 1; }

    // Runs work(part) for every part in [0, parts) on the workers and the calling
    // thread; returns when all are done. An exception of a part is passed on to the
    // caller once all are done (the first one, when several throw).
    void Run(int parts, const std::function<void(int)>& work);

private:
    void Serve();
    // Takes parts of the current job until none is left.
    void TakeParts(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Serialises callers: one job at a time.
    std::mutex m_callers;
    const std::function<void(int)>* m_work = nullptr;
    int m_parts = 0;
    int m_nextPart = 0;
    int m_busy = 0;
    unsigned m_job = 0;
    bool m_stop = false;
    std::exception_ptr m_error;
};

} // namespace tqrenderbase
