#include "cadlib/TqProgressor.h"

CTqProgressor::CTqProgressor(int limit) : m_owner(QThread::currentThread()), m_limit(limit) {}

void CTqProgressor::start(const OdString&)
{
    if (!onOwnerThread())
        return;
    m_position = 0;
    m_running = true;
}

void CTqProgressor::stop()
{
    if (!onOwnerThread())
        return;
    m_running = false;
    m_position = 0;
}

void CTqProgressor::meterProgress()
{
    if (onOwnerThread() && m_running && m_position < m_limit)
        ++m_position;
}

void CTqProgressor::setLimit(int max)
{
    if (onOwnerThread())
        m_limit = max;
}
