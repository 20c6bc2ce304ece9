/*
 * Keeps a list of DXF items in one pool block: a head, then references, then the list's own items.
 * Short texts under a few codes are held once in a process-wide store, and the list records just
 * their position and 16-bit id; its other items lie in order without gaps. An item at position p
 * that is no reference is thus own item p minus the references before p: with references at 0 and
 * 3, position 4 is own item 2. Inserting, erasing and replacing must keep both parts in step. A
 * list growing past 65535 items takes in copies of its shared items and drops its references.
 */
#include <OdDb/OdDbDxfItems.h>

#include <atomic>
#include <cwchar>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>

namespace
{

// Texts that repeat across a drawing's objects and are few in any drawing: the
// subclass markers and the names of layers, line types and text styles. Free texts
// (a text's contents, say) are never shared: the store only grows.
bool sharedCode(int code)
{
    // 100 is the subclass marker, 8 the layer, 6 the line type and 7 the text style. A code with
    // ever-changing texts added here would use up the ids.
    return code == 100 || code == 8 || code == 6 || code == 7;
}
constexpr int kLongestShared = 64;

using OdDbDxfShared::g_segments;
using OdDbDxfShared::kSegmentBits;
using OdDbDxfShared::kSegments;
constexpr unsigned kSegmentSize = 1u << kSegmentBits;
// Ids are 16 bits; the last is never given.
constexpr unsigned kMostShared = kSegments * kSegmentSize - 1;

struct SharedKey
{
    int code;
    std::wstring_view text;
    bool operator==(const SharedKey& other) const { return code == other.code && text == other.text; }
};
struct SharedKeyHash
{
    std::size_t operator()(const SharedKey& key) const
    {
        // The code takes part because one name can serve several codes: the same text under 6 and
        // 8 gives hashes 2 apart.
        return std::hash<std::wstring_view>()(key.text) * 31u + std::size_t(key.code);
    }
};

// Made once and never taken down: lists may still go after static destruction. Items
// never move once made (segments are never given back), so a list's reference reads
// its item without the lock.
struct SharedStore
{
    std::mutex lock;
    // Keys view the text of their own item, which no one changes.
    std::unordered_map<SharedKey, OdUInt16, SharedKeyHash> ids;
    // Ids given so far, and so also the next id; read and raised under the lock.
    unsigned count = 0;
};

SharedStore& sharedStore()
{
    static SharedStore* s_store = new SharedStore;
    return *s_store;
}

// The last few shared items this thread looked up: a drawing's objects name the same
// few, one after another.
struct RecentShared
{
    // A plain pointer is enough, as the store's items neither move nor go away.
    const OdDbDxfItem* item = nullptr;
    OdUInt16 id = 0;
};
constexpr int kRecent = 8;
thread_local RecentShared t_recent[kRecent];

} // namespace

// Constant-initialised (no guard to pass on each read), never taken down.
std::atomic<OdDbDxfItem*> OdDbDxfShared::g_segments[OdDbDxfShared::kSegments] = {};

// Finds or makes the shared item for a text and gives its id. On false, id is left alone and the
// caller has to keep the item itself: the code or length does not qualify, or the store is full.
bool dxfSharedItemId(const OdDbDxfItem& item, OdUInt16& id)
{
    if (item.kind() != OdDbDxfItem::kString || !sharedCode(item.code()))
        return false;
    const OdString& text = item.text();
    if (text.getLength() > kLongestShared)
        return false;
    const OdChar* chars = text.c_str();
    const int length = text.getLength();
    for (int i = 0; i < kRecent; ++i)
    {
        const RecentShared& recent = t_recent[i];
        if (!recent.item || recent.item->code() != item.code())
            continue;
        const OdString& known = recent.item->text();
        const OdChar* knownChars = known.c_str();
        if (knownChars == chars ||
            (known.getLength() == length && std::wmemcmp(knownChars, chars, size_t(length)) == 0))
        {
            // Read before the swap below, which puts another entry into the slot that recent
            // refers to.
            id = recent.id;
            // The one found first next time.
            if (i > 0)
                std::swap(t_recent[i], t_recent[0]);
            return true;
        }
    }
    SharedStore& store = sharedStore();
    const OdDbDxfItem* pShared = nullptr;
    {
        // Looking up and adding happen under one lock, so two threads with the same new text
        // cannot both make an item for it.
        const std::lock_guard<std::mutex> guard(store.lock);
        const auto found =
            store.ids.find(SharedKey{item.code(), std::wstring_view(text.c_str(), size_t(text.getLength()))});
        if (found != store.ids.end())
        {
            id = found->second;
            pShared = &dxfSharedItem(id);
        }
        else
        {
            if (store.count >= kMostShared)
                return false;
            // The high bits of the id choose the segment and the low bits the slot. If
            // kSegmentBits were 8, id 300 would be slot 44 of segment 1.
            const unsigned segment = store.count >> kSegmentBits;
            OdDbDxfItem* pItems = g_segments[segment].load(std::memory_order_relaxed);
            if (!pItems)
            {
                pItems = new OdDbDxfItem[kSegmentSize];
                // Release order makes the constructed items visible before the pointer to them,
                // for a thread that loads it with acquire.
                g_segments[segment].store(pItems, std::memory_order_release);
            }
            OdDbDxfItem& made = pItems[store.count & (kSegmentSize - 1)];
            made = OdDbDxfItem(item.code(), text);
            id = OdUInt16(store.count++);
            store.ids.emplace(SharedKey{made.code(), std::wstring_view(made.text().c_str(),
                                                                        size_t(made.text().getLength()))},
                              id);
            pShared = &made;
        }
    }
    // The newest goes first; the oldest drops out.
    std::move_backward(t_recent, t_recent + kRecent - 1, t_recent + kRecent);
    t_recent[0] = RecentShared{pShared, id};
    return true;
}

OdDbDxfItems::OdDbDxfItems(const OdDbDxfItems& other)
{
    // An exact copy of other's block; a copy that fails half way leaves nothing behind.
    try
    {
        appendRange(other, 0, other.size());
    }
    catch (...)
    {
        // No destructor runs for an object whose constructor throws, so the block has to be given
        // back here.
        reset();
        throw;
    }
}

OdDbDxfItems& OdDbDxfItems::operator=(const OdDbDxfItems& other)
{
    if (this != &other)
    {
        // The copy is made in full before the swap, so a failure leaves this list as it was; the
        // old block goes with the temporary.
        OdDbDxfItems copy(other);
        swap(copy);
    }
    return *this;
}

void OdDbDxfItems::reset() noexcept
{
    if (!m_p)
        return;
    clear();
    // The pool is told the size the block was allocated with, so capacity and refRoom must stay
    // unchanged for as long as the block lives.
    OdDbBlockPool::release(m_p, blockBytes(m_p->capacity, m_p->refRoom));
    m_p = nullptr;
}

void OdDbDxfItems::clear() noexcept
{
    if (!m_p)
        return;
    OdDbDxfItem* items = stored();
    for (OdUInt32 i = 0; i < m_p->size; ++i)
        items[i].~OdDbDxfItem();
    // The block stays for reuse. References need no destruction, since their items belong to the
    // store.
    m_p->size = 0;
    m_p->refCount = 0;
}

void OdDbDxfItems::appendRange(const OdDbDxfItems& from, std::size_t b, std::size_t e)
{
    if (b >= e)
        return;
    if (!empty() || &from == this)
    {
        // Positions b to e stay put even when the list is appended to itself, because new items go
        // behind them. Each item is copied before insertAt can replace the block.
        for (std::size_t i = b; i < e; ++i)
            insertAt(size(), OdDbDxfItem(from.at(i)));
        return;
    }
    const std::size_t kb = from.refsBefore(b);
    const std::size_t ke = from.refsBefore(e);
    const std::size_t refCount = ke - kb;
    const std::size_t storedCount = (e - b) - refCount;
    reset();
    regrow(storedCount, refCount);
    // For b = 2, e = 6 and references at 0 and 3: kb = 1 and ke = 2, so three own items are copied
    // starting from own item 1, and the reference at 3 lands at 1.
    const OdDbDxfItem* source = from.stored() + (b - kb);
    // The size rises with each item built, so that reset destroys exactly those if a copy throws.
    for (; m_p->size < storedCount; ++m_p->size)
        new (stored() + m_p->size) OdDbDxfItem(source[m_p->size]);
    Ref* r = refs();
    for (std::size_t k = kb; k < ke; ++k)
        r[k - kb] = Ref{OdUInt16(from.refs()[k].pos - b), from.refs()[k].id};
    m_p->refCount = OdUInt16(refCount);
}

// Moves the list into a new block, larger or smaller. The capacity must cover the own items and
// refRoom the references. Allocation comes first, so its failure leaves the list untouched.
void OdDbDxfItems::regrow(std::size_t capacity, std::size_t refRoom)
{
    const OdUInt32 size = m_p ? m_p->size : 0;
    const OdUInt16 refCount = m_p ? m_p->refCount : 0;
    void* block = OdDbBlockPool::allocate(blockBytes(capacity, refRoom));
    Head* p = new (block) Head{size, OdUInt32(capacity), refCount, OdUInt16(refRoom)};
    if (m_p)
    {
        // The items start behind the room for references, so even a change of refRoom alone means
        // moving them all.
        OdDbDxfItem* to = reinterpret_cast<OdDbDxfItem*>(static_cast<char*>(block) + itemsOffset(refRoom));
        OdDbDxfItem* from = stored();
        for (OdUInt32 i = 0; i < size; ++i)
        {
            new (to + i) OdDbDxfItem(std::move(from[i]));
            from[i].~OdDbDxfItem();
        }
        std::copy(refs(), refs() + refCount, reinterpret_cast<Ref*>(p + 1));
        OdDbBlockPool::release(m_p, blockBytes(m_p->capacity, m_p->refRoom));
    }
    m_p = p;
}

void OdDbDxfItems::reserve(size_type count)
{
    if (count <= capacity())
        return;
    const std::size_t refCount = m_p ? m_p->refCount : 0;
    // Items held as references take no own slot: a count of 10 with 3 references needs 7.
    regrow(count - refCount, m_p ? m_p->refRoom : 0);
}

void OdDbDxfItems::shrink_to_fit()
{
    if (!m_p)
        return;
    if (empty())
        reset();
    else if (m_p->capacity != m_p->size || m_p->refRoom != m_p->refCount)
        regrow(m_p->size, m_p->refCount);
}

void OdDbDxfItems::resize(size_type count)
{
    resize(count, OdDbDxfItem());
}

void OdDbDxfItems::resize(size_type count, const OdDbDxfItem& item)
{
    if (count < size())
        eraseAt(count, size());
    // Going through insertAt lets a shareable item become a reference and keeps to the position
    // limit.
    while (size() < count)
        insertAt(size(), OdDbDxfItem(item));
}

// Turns the list into one plain array of its own items, in list order, copying the shared ones in.
// Null if there is no block. Pointers into the old block end here unless it had no references.
OdDbDxfItem* OdDbDxfItems::own()
{
    if (!m_p)
        return nullptr;
    if (!m_p->refCount)
        return stored();
    const std::size_t total = size();
    void* block = OdDbBlockPool::allocate(blockBytes(total, 0));
    Head* p = new (block) Head{0, OdUInt32(total), 0, 0};
    OdDbDxfItem* to = reinterpret_cast<OdDbDxfItem*>(static_cast<char*>(block) + itemsOffset(0));
    OdDbDxfItem* from = stored();
    const Ref* r = refs();
    std::size_t k = 0;
    std::size_t s = 0;
    try
    {
        // The new block's size doubles as the list position; k walks the references and s the own
        // items. The old block stays until all is built.
        for (; p->size < total; ++p->size)
        {
            if (k < m_p->refCount && r[k].pos == p->size)
                new (to + p->size) OdDbDxfItem(dxfSharedItem(r[k++].id));
            else
                new (to + p->size) OdDbDxfItem(std::move(from[s++]));
        }
    }
    catch (...)
    {
        // Only the copy of a shared item can fail: move the own items back.
        std::size_t back = 0;
        k = 0;
        for (std::size_t i = 0; i < p->size; ++i)
        {
            if (k < m_p->refCount && r[k].pos == i)
                ++k;
            else
                from[back++] = std::move(to[i]);
            to[i].~OdDbDxfItem();
        }
        OdDbBlockPool::release(block, blockBytes(total, 0));
        throw;
    }
    reset();
    m_p = p;
    return stored();
}

// Puts the item before position pos, which may be size() to append. Taking it by value keeps it
// valid when the block is replaced.
void OdDbDxfItems::insertAt(size_type pos, OdDbDxfItem item)
{
    const std::size_t n = size();
    // References keep 16-bit positions: a list that grows past them keeps its own items.
    if (m_p && m_p->refCount && n + 1 > 0xFFFF)
        own();
    OdUInt16 id = 0;
    const bool shared = n + 1 <= 0xFFFF && dxfSharedItemId(item, id);
    if (shared)
    {
        // Only the part that is full doubles: references go 2, 4, 8 and own items 1, 2, 4.
        if (!m_p || m_p->refCount == m_p->refRoom)
            regrow(m_p ? m_p->capacity : 0, m_p ? std::max<std::size_t>(2 * m_p->refRoom, 2) : 2);
    }
    else if (!m_p || m_p->size == m_p->capacity)
        regrow(m_p ? std::max<std::size_t>(2 * m_p->capacity, 2) : 1, m_p ? m_p->refRoom : 0);

    // Fetched only now, since own and regrow may have replaced the block.
    Ref* r = refs();
    const std::size_t k = refsBefore(pos);
    // References at or after pos move up by one: inserting at 2 with references at 0 and 2 turns
    // the latter into 3.
    for (std::size_t j = k; j < m_p->refCount; ++j)
        ++r[j].pos;
    if (shared)
    {
        std::copy_backward(r + k, r + m_p->refCount, r + m_p->refCount + 1);
        r[k] = Ref{OdUInt16(pos), id};
        ++m_p->refCount;
        return;
    }
    OdDbDxfItem* items = stored();
    const std::size_t s = pos - k;
    const std::size_t size = m_p->size;
    if (s == size)
        new (items + size) OdDbDxfItem(std::move(item));
    else
    {
        // The slot past the end is raw memory, so the last item is constructed there; the others
        // move by assignment.
        new (items + size) OdDbDxfItem(std::move(items[size - 1]));
        std::move_backward(items + s, items + size - 1, items + size);
        items[s] = std::move(item);
    }
    ++m_p->size;
}

void OdDbDxfItems::eraseAt(size_type first, size_type last)
{
    if (first >= last || !m_p)
        return;
    Ref* r = refs();
    // Erasing 1 to 4 of seven items with references at 0, 3 and 5 gives kb = 1 and ke = 2: the
    // reference at 3 goes, the one at 5 becomes 2, and own items 0 and 1 are dropped.
    const std::size_t kb = refsBefore(first);
    const std::size_t ke = refsBefore(last);
    const std::size_t gone = last - first;
    std::copy(r + ke, r + m_p->refCount, r + kb);
    m_p->refCount = OdUInt16(m_p->refCount - (ke - kb));
    for (std::size_t j = kb; j < m_p->refCount; ++j)
        r[j].pos = OdUInt16(r[j].pos - gone);
    OdDbDxfItem* items = stored();
    const std::size_t sb = first - kb;
    const std::size_t se = last - ke;
    if (sb < se)
    {
        std::move(items + se, items + m_p->size, items + sb);
        const std::size_t size = m_p->size - (se - sb);
        for (std::size_t i = size; i < m_p->size; ++i)
            items[i].~OdDbDxfItem();
        m_p->size = OdUInt32(size);
    }
    if (empty())
        reset();
}

void OdDbDxfItems::set(size_type pos, const OdDbDxfItem& item)
{
    set(pos, OdDbDxfItem(item));
}

// pos must be below size(), as neither it nor the block is checked.
void OdDbDxfItems::set(size_type pos, OdDbDxfItem&& item)
{
    Ref* r = refs();
    const std::size_t k = m_p->refCount ? refsBefore(pos) : 0;
    const bool isRef = k < m_p->refCount && r[k].pos == pos;
    OdUInt16 id = 0;
    const bool shared = size() <= 0xFFFF && dxfSharedItemId(item, id);
    if (isRef && shared)
        r[k].id = id;
    else if (!isRef && !shared)
        stored()[pos - k] = std::move(item);
    else
    {
        // Taken out first, because eraseAt releases the block when this was the only item, and
        // item may lie in it.
        OdDbDxfItem keep(std::move(item));
        eraseAt(pos, pos + 1);
        insertAt(pos, std::move(keep));
    }
}

bool OdDbDxfItems::operator==(const OdDbDxfItems& other) const
{
    const std::size_t n = size();
    if (n != other.size())
        return false;
    // Compared by value through at, so a list with references can equal one that holds its own
    // copies.
    for (std::size_t i = 0; i < n; ++i)
    {
        if (at(i) != other.at(i))
            return false;
    }
    return true;
}
