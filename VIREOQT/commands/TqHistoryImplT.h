#pragma once
// A list of values with a cursor for walking it back and forth: one per history of
// a document (command names, and the values given at each kind of prompt). The
// command history owns them; the command input line walks them. Only the newest
// kMaxEntries values are kept, so a long session does not grow without end.

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>

#include <cstddef>
#include <deque>

template <class T> struct predicate;

template <> struct predicate<CTqString>
{
    static bool compare(const CTqString& a, const CTqString& b) { return a.compare(b) == 0; }
};

template <> struct predicate<OdResBufPtr>
{
    static bool compare(const OdResBufPtr& a, const OdResBufPtr& b)
    {
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        return *a == *b;
    }
};

template <class T, class P> class CTqHistoryImplT
{
public:
    // Far more than anyone walks back with the Up key.
    static constexpr std::size_t kMaxEntries = 500;

    // A value equal to the newest entry is not added again; the oldest entry goes
    // when the list is full.
    void Add(const T& value)
    {
        if (!m_entries.empty() && P::compare(m_entries.back(), value))
            return;
        if (m_entries.size() >= kMaxEntries)
            m_entries.pop_front();
        m_entries.push_back(value);
        m_cursor = m_entries.size();
    }

    // Steps back; stays on the oldest entry.
    bool GetPrevHistory(T& out) const
    {
        out = T();
        if (m_entries.empty())
            return false;
        if (m_cursor > 0)
            --m_cursor;
        out = m_entries[m_cursor];
        return true;
    }

    // Steps forward; false once past the newest entry.
    bool GetNextHistory(T& out) const
    {
        out = T();
        if (m_entries.empty())
            return false;
        if (m_cursor < m_entries.size())
            ++m_cursor;
        if (m_cursor >= m_entries.size())
            return false;
        out = m_entries[m_cursor];
        return true;
    }

    void ResetCursor() const { m_cursor = m_entries.size(); }
    void Clear()
    {
        m_entries.clear();
        m_cursor = 0;
    }
    std::size_t GetCursor() const { return m_cursor; }
    void SetCursor(std::size_t cursor) const { m_cursor = cursor; }
    const std::deque<T>& GetEntries() const { return m_entries; }

private:
    std::deque<T> m_entries;
    mutable std::size_t m_cursor = 0;
};
