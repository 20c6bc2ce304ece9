#include "DbStubTable.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace
{

// Fibonacci hashing spreads the runs of neighbouring handles that files hold.
constexpr OdUInt64 kStubHashFactor = 0x9E3779B97F4A7C15ull;

} // namespace

static_assert(std::is_trivially_destructible_v<OdDbStub>, "segments are freed without a walk");

DbStubRecords::~DbStubRecords()
{
    for (OdDbStub* segment : m_segments)
        ::operator delete(segment);
}

OdDbStub& DbStubRecords::emplace_back(OdDbDatabase* pDb, const OdDbHandle& handle)
{
    const size_t n = m_size;
    size_t segment = 0;
    size_t offset = n;
    size_t capacity = kFirst;
    if (n >= kFirst)
    {
        const int top = std::bit_width(n) - 1;
        segment = size_t(top - kFirstBits + 1);
        offset = n - (size_t(1) << top);
        capacity = size_t(1) << top;
    }
    if (segment >= size_t(kSegments))
        throw std::length_error("too many objects in one drawing");
    if (!m_segments[segment])
        m_segments[segment] = static_cast<OdDbStub*>(::operator new(capacity * sizeof(OdDbStub)));
    OdDbStub* record = new (m_segments[segment] + offset) OdDbStub(pDb, handle);
    ++m_size;
    return *record;
}

size_t DbStubTable::slotOf(OdUInt64 handle) const
{
    return size_t((handle * kStubHashFactor) >> m_shift);
}

OdDbStub* DbStubTable::find(OdUInt64 handle)
{
    // Files hand out their handles rising: a handle past the largest one is new, and
    // is known so without a probe through the large index.
    if (handle == 0 || handle > m_maxHandle)
        return nullptr;
    if (m_pFound && OdUInt64(m_pFound->handle()) == handle)
        return m_pFound;
    if (handle < m_direct.size())
    {
        if (const std::uint32_t entry = m_direct[size_t(handle)])
            return m_pFound = &m_records[entry - 1];
    }
    if (m_hashed == 0)
        return nullptr;
    if (handle == m_missedHandle)
        return nullptr;
    if (handle < m_knownLimit && (m_known[handle >> 6] & (std::uint64_t(1) << (handle & 63))) == 0)
    {
        // Adding it looks for its free slot.
        m_missedHandle = handle;
        m_missedSlot = slotOf(handle);
        return nullptr;
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = slotOf(handle);; slot = (slot + 1) & mask)
    {
        const std::uint32_t entry = m_slots[slot];
        if (entry == 0)
        {
            // An object about to be added is looked for first: its record then goes
            // where this search ended, without a second probe through the index.
            m_missedHandle = handle;
            m_missedSlot = slot;
            return nullptr;
        }
        OdDbStub& record = m_records[entry - 1];
        if (OdUInt64(record.handle()) == handle)
            return m_pFound = &record;
    }
}

OdDbStub* DbStubTable::add(OdDbDatabase* pDb, OdUInt64 handle)
{
    // Record numbers are 32 bits wide; more objects than that cannot be indexed.
    if (m_records.size() >= 0xFFFFFFFEu)
        throw std::length_error("too many objects in one drawing");
    if (handle != 0 && (handle < m_direct.size() || reachDirect(handle)))
    {
        m_records.emplace_back(pDb, OdDbHandle(handle));
        m_direct[size_t(handle)] = std::uint32_t(m_records.size());
        return added(handle);
    }
    // At most seven eighths full: the handles of a file come in runs, which the
    // Fibonacci hash spreads evenly, so probe runs stay short even then, and the
    // index of a large drawing takes half the memory it would at three quarters.
    if ((m_hashed + 1) * 8 > m_slots.size() * 7)
        grow();
    m_records.emplace_back(pDb, OdDbHandle(handle));
    indexHashed(std::uint32_t(m_records.size()), handle);
    return added(handle);
}

void DbStubTable::indexHashed(std::uint32_t entry, OdUInt64 handle)
{
    ++m_hashed;
    const size_t mask = m_slots.size() - 1;
    size_t slot = handle != 0 && handle == m_missedHandle ? m_missedSlot : slotOf(handle);
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    if (handle >= m_knownLimit)
        growKnown(handle);
    if (handle < m_knownLimit)
        m_known[handle >> 6] |= std::uint64_t(1) << (handle & 63);
    m_slots[slot] = entry;
}

OdDbStub* DbStubTable::rehandle(OdUInt64 handle, OdUInt64 newHandle)
{
    OdDbStub* pStub = find(handle);
    if (!pStub || newHandle == 0 || find(newHandle))
        return nullptr;
    // The index grows first, while it holds the record under its old handle.
    const bool direct = newHandle < m_direct.size() || reachDirect(newHandle);
    if (!direct && (m_hashed + 1) * 8 > m_slots.size() * 7)
        grow();
    m_missedHandle = 0;
    std::uint32_t entry = 0;
    if (handle < m_direct.size() && m_direct[size_t(handle)] != 0)
    {
        entry = m_direct[size_t(handle)];
        m_direct[size_t(handle)] = 0;
    }
    else
    {
        // Taken out of the index; the records after it in its run move up, so that
        // every search still finds its record before a free slot.
        const size_t mask = m_slots.size() - 1;
        size_t slot = slotOf(handle);
        while (&m_records[m_slots[slot] - 1] != pStub)
            slot = (slot + 1) & mask;
        entry = m_slots[slot];
        size_t hole = slot;
        for (size_t next = (hole + 1) & mask; m_slots[next] != 0; next = (next + 1) & mask)
        {
            const size_t home = slotOf(OdUInt64(m_records[m_slots[next] - 1].handle()));
            // A record whose home lies cyclically in (hole, next] stays where it is.
            const bool stays =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays)
                continue;
            m_slots[hole] = m_slots[next];
            hole = next;
        }
        m_slots[hole] = 0;
        --m_hashed;
    }
    if (handle < m_knownLimit)
        m_known[handle >> 6] &= ~(std::uint64_t(1) << (handle & 63));
    // The record keeps its place, its object and its state: ids that hold it hold it still.
    OdDbStub moved(pStub->database(), OdDbHandle(newHandle));
    moved.setObject(pStub->object());
    moved.setFlag(OdDbStub::kErased, pStub->flag(OdDbStub::kErased));
    moved.setFlag(OdDbStub::kNewObject, pStub->flag(OdDbStub::kNewObject));
    *pStub = moved;
    if (direct)
        m_direct[size_t(newHandle)] = entry;
    else
        indexHashed(entry, newHandle);
    // The largest handle may have gone with the old one; kept as a bound, it only
    // makes a search of a handle past the rest look through the index.
    if (newHandle > m_maxHandle)
        m_maxHandle = newHandle;
    return pStub;
}

OdDbStub* DbStubTable::added(OdUInt64 handle)
{
    m_missedHandle = 0;
    if (handle > m_maxHandle)
        m_maxHandle = handle;
    if (m_addressesMade)
        m_addresses.insert(&m_records.back());
    return &m_records.back();
}

bool DbStubTable::reachDirect(OdUInt64 handle)
{
    // Up to four slots per record (and a small floor): a file whose handles are
    // scattered far apart keeps them in the index instead. The table grows by half
    // at a time, so that it overshoots the handles in use by little.
    const size_t most = std::max<size_t>(size_t(1) << 16, (m_records.size() + 1) * 4);
    if (handle >= most)
        return false;
    const size_t size = std::min(most, std::max({m_direct.size() + m_direct.size() / 2,
                                                 size_t(1024), size_t(handle) + 1}));
    m_direct.resize(size, 0);
    return true;
}

void DbStubTable::grow()
{
    m_missedHandle = 0;
    const size_t size = m_slots.empty() ? 64 : m_slots.size() * 2;
    m_slots.assign(size, 0);
    m_shift = 64;
    for (size_t s = size; s > 1; s >>= 1)
        --m_shift;
    const size_t mask = size - 1;
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        // Records found by position are not in the index.
        const OdUInt64 handle = OdUInt64(m_records[i].handle());
        if (handle != 0 && handle < m_direct.size() && m_direct[size_t(handle)] == i + 1)
            continue;
        size_t slot = slotOf(handle);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = std::uint32_t(i + 1);
    }
}

void DbStubTable::growKnown(OdUInt64 handle)
{
    // Up to 16 bits per record (and a small floor): far fewer than the index takes, so
    // scattered large handles cost nothing here and are found through the index alone.
    // The bits at least double when they grow, so that they are laid out again rarely.
    const OdUInt64 most = std::max<OdUInt64>(OdUInt64(1) << 16, OdUInt64(m_records.size()) * 16);
    OdUInt64 limit = std::max<OdUInt64>(m_knownLimit * 2, 1024);
    while (limit <= handle && limit <= most)
        limit *= 2;
    if (limit > most)
        return;
    m_known.assign(size_t(limit / 64), 0);
    m_knownLimit = limit;
    for (const OdDbStub& record : m_records)
    {
        const OdUInt64 h = OdUInt64(record.handle());
        if (h < m_knownLimit)
            m_known[h >> 6] |= std::uint64_t(1) << (h & 63);
    }
}

bool DbStubTable::owns(const OdDbStub* pStub) const
{
    if (!m_addressesMade)
    {
        m_addresses.reserve(m_records.size());
        for (const OdDbStub& record : m_records)
            m_addresses.insert(&record);
        m_addressesMade = true;
    }
    return m_addresses.count(pStub) != 0;
}
