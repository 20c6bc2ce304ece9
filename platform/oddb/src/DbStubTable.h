#pragma once
// The id records of one database and their index by handle. Owned by the
// database's private state; the database adds and finds records through it, and
// walks them all when it closes.
//
// Records live in a deque, so their addresses hold while more are added; the index
// is an open-addressing table of record numbers, a few bytes per object.

#include <OdDb/OdDbStub.h>

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

class DbStubTable
{
public:
    using Records = std::deque<OdDbStub>;

    // The record of a handle, or null. Handle 0 has none.
    OdDbStub* find(OdUInt64 handle);
    // A new record for a handle that has none yet.
    OdDbStub* add(OdDbDatabase* pDb, OdUInt64 handle);
    // Whether pStub is one of these records, without reading through it. The index of
    // record addresses behind it is made on the first question and kept from then on,
    // so tables that are never asked carry no cost.
    bool owns(const OdDbStub* pStub) const;
    // Largest handle with a record; 0 when there are none.
    OdUInt64 maxHandle() const { return m_maxHandle; }

    size_t size() const { return m_records.size(); }
    Records::iterator begin() { return m_records.begin(); }
    Records::iterator end() { return m_records.end(); }
    Records::const_iterator begin() const { return m_records.begin(); }
    Records::const_iterator end() const { return m_records.end(); }

private:
    size_t slotOf(OdUInt64 handle) const;
    void grow();

    Records m_records;
    // Record number + 1 per slot, 0 for a free slot; the size is a power of two.
    std::vector<std::uint32_t> m_slots;
    int m_shift = 64;
    OdUInt64 m_maxHandle = 0;
    // The handle last looked for in vain (0: none) and the free slot its search ended
    // at; any change to the index forgets it.
    OdUInt64 m_missedHandle = 0;
    size_t m_missedSlot = 0;
    mutable std::unordered_set<const OdDbStub*> m_addresses;
    mutable bool m_addressesMade = false;
};
