#include "commands/TqCommandFiber.h"

#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

#include <exception>

namespace
{
// As much as the thread's own stack usually has: commands, LISP programs and nested
// prompts run on it. Only the pages used are ever taken from memory.
constexpr std::size_t kCommandFiberStack = std::size_t(16) << 20;

thread_local CTqCommandFiber* t_currentFiber = nullptr;
thread_local CTqCommandFiber* t_startingFiber = nullptr;

std::size_t commandFiberPage()
{
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? std::size_t(page) : std::size_t(4096);
}
} // namespace

CTqCommandFiber::CTqCommandFiber(std::function<void()> body) : m_body(std::move(body)) {}

CTqCommandFiber::~CTqCommandFiber()
{
    if (m_running)
    {
        qWarning("A command run's own stack was freed while in use");
        std::terminate();
    }
    if (m_stack != nullptr)
        munmap(m_stack, kCommandFiberStack);
}

CTqCommandFiber* CTqCommandFiber::Current()
{
    return t_currentFiber;
}

void CTqCommandFiber::Entry()
{
    CTqCommandFiber* self = t_startingFiber;
    t_startingFiber = nullptr;
    try
    {
        self->m_body();
    }
    catch (const std::exception& error)
    {
        qWarning("A command run ended by an error: %s", error.what());
    }
    catch (...)
    {
        qWarning("A command run ended by an unknown error");
    }
    self->m_finished = true;
    // Never comes back: a finished fiber is not entered again.
    swapcontext(&self->m_own, &self->m_caller);
}

bool CTqCommandFiber::Enter()
{
    if (m_finished || m_running)
        return false;
    if (!m_started)
    {
        void* stack = mmap(nullptr, kCommandFiberStack, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (stack == MAP_FAILED)
            return false;
        // The lowest page stays unmapped for use: a run that overflows its stack stops
        // there instead of writing over other memory.
        mprotect(stack, commandFiberPage(), PROT_NONE);
        m_stack = stack;
        if (getcontext(&m_own) != 0)
            return false;
        m_own.uc_stack.ss_sp = m_stack;
        m_own.uc_stack.ss_size = kCommandFiberStack;
        m_own.uc_link = nullptr;
        makecontext(&m_own, &CTqCommandFiber::Entry, 0);
        m_started = true;
        t_startingFiber = this;
    }
    m_enteredFrom = t_currentFiber;
    t_currentFiber = this;
    m_running = true;
    swapcontext(&m_caller, &m_own);
    m_running = false;
    t_currentFiber = m_enteredFrom;
    return true;
}

void CTqCommandFiber::Leave()
{
    if (t_currentFiber != this)
        return;
    t_currentFiber = m_enteredFrom;
    m_running = false;
    swapcontext(&m_own, &m_caller);
    // Entered again: Enter has marked it running.
}
