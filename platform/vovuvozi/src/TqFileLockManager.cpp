#include <Tq/CTqFileLockManager.h>

#include <StandIn/CallLog.h>

CTqFileLockManager* CTqFileLockManager::Instance()
{
    static CTqFileLockManager manager;
    return &manager;
}

void CTqFileLockManager::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    standin::CallLog::add("kernel", "file locks initialize");
}

void CTqFileLockManager::uninitialize()
{
    if (!m_initialized)
        return;
    m_initialized = false;
    standin::CallLog::add("kernel", "file locks uninitialize");
}
