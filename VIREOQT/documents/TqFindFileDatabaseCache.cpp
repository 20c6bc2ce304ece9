/*
 * Holds a single heap object for its whole life and answers the stack interface with constants, so
 * callers can use Top without testing IsEmpty.
 */
#include "documents/TqFindFileDatabaseCache.h"

CTqFindFileDatabaseCache::CTqFindFileDatabaseCache() : m_data(new CTqFindFileDatabaseData) {}

CTqFindFileDatabaseCache::~CTqFindFileDatabaseCache()
{
    delete m_data;
}

bool CTqFindFileDatabaseCache::IsEmpty()
{
    return false;
}

CTqHistoryItem* CTqFindFileDatabaseCache::Top()
{
    return m_data;
}

void CTqFindFileDatabaseCache::Pop() {}

void CTqFindFileDatabaseCache::Push(CTqHistoryItem&) {}

int CTqFindFileDatabaseCache::GetStackDepth()
{
    return 1;
}
