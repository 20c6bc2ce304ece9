/*
 * Keeps two stacks of coordinate system records and works on the one that fits the active space.
 * The stack operations run validate first, so the newest record is repaired before it is read,
 * compared, counted or removed.
 */
#include "documents/TqUCSHistory.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqUtils.h>

CTqUCSHistory::CTqUCSHistory(CTqDatabase* database) : m_database(database)
{
    if (m_database)
        m_database->addReactor(this);
}

CTqUCSHistory::~CTqUCSHistory()
{
    if (m_database)
        m_database->removeReactor(this);
}

std::deque<CTqCCSInfo>& CTqUCSHistory::current()
{
    return CTqUtils::IsModelModeActive(m_database) ? m_model : m_paper;
}

void CTqUCSHistory::validate()
{
    std::deque<CTqCCSInfo>& stack = current();
    // Only the newest record is checked; older ones wait until they reach the back.
    while (!stack.empty())
    {
        CTqCCSInfo& newest = stack.back();
        // A null id means the record refers to no named system, so there is nothing that could
        // have been erased.
        if (newest.GetNamedCCS().isNull() || !newest.GetNamedCCS().isErased())
            return;
        newest.Validate();
    }
}

bool CTqUCSHistory::IsEmpty()
{
    validate();
    return current().empty();
}

CTqHistoryItem* CTqUCSHistory::Top()
{
    validate();
    std::deque<CTqCCSInfo>& stack = current();
    return stack.empty() ? nullptr : &stack.back();
}

void CTqUCSHistory::Pop()
{
    validate();
    std::deque<CTqCCSInfo>& stack = current();
    if (!stack.empty())
        stack.pop_back();
}

void CTqUCSHistory::Push(CTqHistoryItem& item)
{
    validate();
    const CTqCCSInfo* info = dynamic_cast<const CTqCCSInfo*>(&item);
    if (!info)
        return;
    const CTqCCSInfo copy(*info);
    std::deque<CTqCCSInfo>& stack = current();
    // Only neighbours are compared: pushing A, A, B, A leaves A, B, A.
    if (!stack.empty() && stack.back() == copy)
        return;
    stack.push_back(copy);
}

int CTqUCSHistory::GetStackDepth()
{
    validate();
    return int(current().size());
}

void CTqUCSHistory::headerSysVarWillChange(const OdDbDatabase*, const OdString&) {}
