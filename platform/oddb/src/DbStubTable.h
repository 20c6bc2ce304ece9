#pragma once
// The id records of one database and their index by handle. Owned by the
// database's private state; the database adds and finds records through it, and
// walks them all when it closes.
//
// Records live in segments that double in size, so their addresses hold while more
// are added and record n is reached with one bit scan; the index is an open-addressing
// table of record numbers, a few bytes per object.

#include <OdDb/OdDbStub.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

// Records in order of addition. Segment 0 holds records 0-255, segment k > 0 records
// 2^(k+7) to 2^(k+8)-1: a search through the index reads a record with no more than
// the short list of segments beside it, and a small database takes one small segment.
class DbStubRecords
{
public:
    DbStubRecords() = default;
    DbStubRecords(const DbStubRecords&) = delete;
    DbStubRecords& operator=(const DbStubRecords&) = delete;
    ~DbStubRecords();

    size_t size() const { return m_size; }
    OdDbStub& operator[](size_t n) const
    {
        if (n < kFirst)
            return m_segments[0][n];
        const int top = std::bit_width(n) - 1;
        return m_segments[top - kFirstBits + 1][n - (size_t(1) << top)];
    }
    OdDbStub& back() const { return (*this)[m_size - 1]; }
    OdDbStub& emplace_back(OdDbDatabase* pDb, const OdDbHandle& handle);

    template <class Stub>
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OdDbStub;
        using difference_type = std::ptrdiff_t;
        using pointer = Stub*;
        using reference = Stub&;

        Iterator() = default;
        Iterator(const DbStubRecords* pRecords, size_t n) : m_pRecords(pRecords), m_n(n) {}
        reference operator*() const { return (*m_pRecords)[m_n]; }
        pointer operator->() const { return &(*m_pRecords)[m_n]; }
        Iterator& operator++()
        {
            ++m_n;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_n;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_n == other.m_n; }
        bool operator!=(const Iterator& other) const { return m_n != other.m_n; }

    private:
        const DbStubRecords* m_pRecords = nullptr;
        size_t m_n = 0;
    };
    using iterator = Iterator<OdDbStub>;
    using const_iterator = Iterator<const OdDbStub>;
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, m_size); }

private:
    static constexpr int kFirstBits = 8;
    static constexpr size_t kFirst = size_t(1) << kFirstBits;
    // Records are numbered in 32 bits (the index keeps them so).
    static constexpr int kSegments = 34 - kFirstBits;

    OdDbStub* m_segments[kSegments] = {};
    size_t m_size = 0;
};

class DbStubTable
{
public:
    using Records = DbStubRecords;

    // The record of a handle, or null. Handle 0 has none.
    OdDbStub* find(OdUInt64 handle);
    // A new record for a handle that has none yet.
    OdDbStub* add(OdDbDatabase* pDb, OdUInt64 handle);
    // Whether pStub is one of these records, without reading through it. The index of
    // record addresses behind it is made on the first question and kept from then on,
    // so tables that are never asked carry no cost.
    bool owns(const OdDbStub* pStub) const;
    // Gives the record of handle the free handle newHandle: ids that hold the record
    // keep its object, and handle is free for another. Null when handle has no record
    // or newHandle has one.
    OdDbStub* rehandle(OdUInt64 handle, OdUInt64 newHandle);
    // Largest handle with a record (or, after a record was given another handle, at
    // least that); 0 when there are none.
    OdUInt64 maxHandle() const { return m_maxHandle; }

    size_t size() const { return m_records.size(); }
    Records::iterator begin() { return Records::iterator(&m_records, 0); }
    Records::iterator end() { return Records::iterator(&m_records, m_records.size()); }
    Records::const_iterator begin() const { return Records::const_iterator(&m_records, 0); }
    Records::const_iterator end() const
    {
        return Records::const_iterator(&m_records, m_records.size());
    }

private:
    size_t slotOf(OdUInt64 handle) const;
    void grow();
    // Makes the table by position reach handle, when that is not too far; false when
    // the record goes to the index.
    bool reachDirect(OdUInt64 handle);
    // Puts record number entry - 1 into the index under handle.
    void indexHashed(std::uint32_t entry, OdUInt64 handle);
    // Bookkeeping of the record just added with handle.
    OdDbStub* added(OdUInt64 handle);
    // Makes the bits of known handles reach past handle, when that is not too far.
    void growKnown(OdUInt64 handle);

    Records m_records;
    // Record number + 1 per handle below its size, 0 for none: the handles of a file
    // mostly run densely from 1, and are found here by position, in the order they
    // are added, without a probe through the index. A handle joins it when added.
    std::vector<std::uint32_t> m_direct;
    // The other records: record number + 1 per slot, 0 for a free slot; the size is a
    // power of two.
    std::vector<std::uint32_t> m_slots;
    // Records in the index.
    size_t m_hashed = 0;
    int m_shift = 64;
    OdUInt64 m_maxHandle = 0;
    // The handle last looked for in vain (0: none) and the free slot its search ended
    // at; any change to the index forgets it.
    OdUInt64 m_missedHandle = 0;
    size_t m_missedSlot = 0;
    // The record last found: a file names one owner for long runs of objects. Records
    // never move nor go, so it stays right.
    OdDbStub* m_pFound = nullptr;
    // One bit per handle below m_knownLimit, set when it has a record: a new object's
    // handle, usually below the largest (files name objects further on), is known to
    // be free without a search through the index. Kept to a few bits per record.
    std::vector<std::uint64_t> m_known;
    OdUInt64 m_knownLimit = 0;
    mutable std::unordered_set<const OdDbStub*> m_addresses;
    mutable bool m_addressesMade = false;
};
