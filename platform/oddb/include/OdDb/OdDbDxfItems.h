#pragma once
// An ordered list of DXF items, with the interface of a vector. Every loaded object
// holds one, and a drawing holds a million of them; most of their items are the same
// few texts over and over (the subclass markers, the layer, line type and text style
// names). Such an item is kept once for the whole process, and a list keeps only a
// four-byte reference to it where it stands; the rest are kept in the list's own block.
//
// Reading never changes the list, so several threads may read one list. Items are
// read-only through operator[], front, back and iteration; they change through set
// (which keeps the list small) and the modifiers. itemForUpdate gives a writable item
// by first turning every reference into an item of the list's own.

#include <OdDb/OdDbDxfItem.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>

// The items kept once for all lists, in segments of 256 that never move or go.
namespace OdDbDxfShared
{
constexpr unsigned kSegmentBits = 8;
constexpr unsigned kSegments = 256;
extern std::atomic<OdDbDxfItem*> g_segments[kSegments];
} // namespace OdDbDxfShared

// The item a shared reference stands for; ids come from dxfSharedItemId.
inline const OdDbDxfItem& dxfSharedItem(OdUInt16 id)
{
    using namespace OdDbDxfShared;
    return g_segments[id >> kSegmentBits].load(std::memory_order_acquire)[id & ((1u << kSegmentBits) - 1)];
}

class OdDbDxfItems
{
public:
    using value_type = OdDbDxfItem;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = OdDbDxfItem&;
    using const_reference = const OdDbDxfItem&;
    using pointer = OdDbDxfItem*;
    using const_pointer = const OdDbDxfItem*;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = OdDbDxfItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const OdDbDxfItem*;
        using reference = const OdDbDxfItem&;

        const_iterator() = default;
        const_iterator(const OdDbDxfItems* pList, std::size_t pos)
            : m_pList(pList), m_pos(pos), m_ref(pList->refsBefore(pos))
        {
        }

        // Walking one step at a time keeps the count of references passed, so that
        // reading the next item looks at one reference, not all of them.
        reference operator*() const { return m_pList->itemAt(m_pos, m_ref); }
        pointer operator->() const { return &m_pList->itemAt(m_pos, m_ref); }
        reference operator[](difference_type n) const { return m_pList->at(m_pos + n); }
        const_iterator& operator++()
        {
            if (m_pList->isRefAt(m_pos, m_ref))
                ++m_ref;
            ++m_pos;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--()
        {
            --m_pos;
            if (m_ref > 0 && m_pList->isRefAt(m_pos, m_ref - 1))
                --m_ref;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type n)
        {
            m_pos += n;
            m_ref = m_pList->refsBefore(m_pos);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return difference_type(a.m_pos) - difference_type(b.m_pos);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_pos == b.m_pos; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.m_pos != b.m_pos; }
        friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.m_pos < b.m_pos; }
        friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.m_pos > b.m_pos; }
        friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.m_pos <= b.m_pos; }
        friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.m_pos >= b.m_pos; }

        std::size_t position() const { return m_pos; }
        // The item is one kept once for all lists (its address tells it apart).
        bool isShared() const { return m_pList->isRefAt(m_pos, m_ref); }

    private:
        friend class OdDbDxfItems;
        const OdDbDxfItems* m_pList = nullptr;
        std::size_t m_pos = 0;
        std::size_t m_ref = 0;
    };
    // Iteration only reads: items change through set, itemForUpdate and the modifiers.
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    OdDbDxfItems() noexcept = default;
    OdDbDxfItems(const OdDbDxfItems& other);
    OdDbDxfItems(OdDbDxfItems&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    OdDbDxfItems(std::initializer_list<OdDbDxfItem> items) { append(items.begin(), items.end()); }
    explicit OdDbDxfItems(size_type count) { resize(count); }
    OdDbDxfItems(size_type count, const OdDbDxfItem& item) { insert(cend(), count, item); }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    OdDbDxfItems(It first, It last)
    {
        append(first, last);
    }
    ~OdDbDxfItems() { reset(); }

    OdDbDxfItems& operator=(const OdDbDxfItems& other);
    OdDbDxfItems& operator=(OdDbDxfItems&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            m_p = other.m_p;
            other.m_p = nullptr;
        }
        return *this;
    }
    OdDbDxfItems& operator=(std::initializer_list<OdDbDxfItem> items)
    {
        clear();
        append(items.begin(), items.end());
        return *this;
    }
    template <class It> void assign(It first, It last)
    {
        OdDbDxfItems made(first, last);
        swap(made);
    }

    void swap(OdDbDxfItems& other) noexcept { std::swap(m_p, other.m_p); }
    friend void swap(OdDbDxfItems& a, OdDbDxfItems& b) noexcept { a.swap(b); }

    size_type size() const { return m_p ? m_p->size + m_p->refCount : 0; }
    // Calls visit(item, shared) for the items from position from on, in order, until it
    // returns false, shared telling an item kept once for all lists; returns the
    // position it stopped at, size() when it never did. A walk without an iterator's
    // bookkeeping, for the searches every field read makes.
    template <class Visit> size_type visitFrom(size_type from, Visit&& visit) const
    {
        const size_type count = size();
        if (from >= count)
            return count;
        const Ref* r = refs();
        const std::size_t refCount = m_p->refCount;
        std::size_t ref = refsBefore(from);
        const OdDbDxfItem* own = stored();
        for (size_type pos = from; pos < count; ++pos)
        {
            if (ref < refCount && r[ref].pos == pos)
            {
                if (!visit(dxfSharedItem(r[ref].id), true))
                    return pos;
                ++ref;
            }
            else if (!visit(own[pos - ref], false))
                return pos;
        }
        return count;
    }
    bool empty() const { return size() == 0; }
    size_type max_size() const { return size_type(0xFFFFFFFFu); }
    size_type capacity() const { return m_p ? m_p->capacity + m_p->refCount : 0; }
    void reserve(size_type count);
    void shrink_to_fit();
    // Keeps the block, as a vector keeps its room (a list filled again and again).
    void clear() noexcept;
    void resize(size_type count);
    void resize(size_type count, const OdDbDxfItem& item);

    // Reading.
    const OdDbDxfItem& at(size_type pos) const
    {
        if (!m_p->refCount)
            return stored()[pos];
        return atReferenced(pos);
    }
    const OdDbDxfItem& operator[](size_type pos) const { return at(pos); }
    const OdDbDxfItem& front() const { return at(0); }
    const OdDbDxfItem& back() const { return at(size() - 1); }
    const_iterator begin() const { return const_iterator(this, size_type(0)); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const_reverse_iterator crbegin() const { return rbegin(); }
    const_reverse_iterator crend() const { return rend(); }

    // Writing in place: the list's own item at pos (references made items first, see
    // above). Reading through a non-const list stays const, so that only a real change
    // pays for it.
    OdDbDxfItem& itemForUpdate(size_type pos) { return own()[pos]; }

    // Replaces the item at pos, keeping the list small (no reference is made an item).
    void set(size_type pos, const OdDbDxfItem& item);
    void set(size_type pos, OdDbDxfItem&& item);

    // Adding and removing. Positions count every item, references included.
    void push_back(const OdDbDxfItem& item) { insertAt(size(), OdDbDxfItem(item)); }
    void push_back(OdDbDxfItem&& item) { insertAt(size(), std::move(item)); }
    // Returns nothing: a reference to the new item would make the list's references items.
    template <class... Args> void emplace_back(Args&&... args)
    {
        insertAt(size(), OdDbDxfItem(std::forward<Args>(args)...));
    }
    void pop_back() { eraseAt(size() - 1, size()); }
    void insertAt(size_type pos, OdDbDxfItem item);
    void eraseAt(size_type first, size_type last);

    const_iterator insert(const_iterator pos, const OdDbDxfItem& item)
    {
        insertAt(pos.position(), OdDbDxfItem(item));
        return const_iterator(this, pos.position());
    }
    const_iterator insert(const_iterator pos, OdDbDxfItem&& item)
    {
        insertAt(pos.position(), std::move(item));
        return const_iterator(this, pos.position());
    }
    const_iterator insert(const_iterator pos, size_type count, const OdDbDxfItem& item)
    {
        for (size_type i = 0; i < count; ++i)
            insertAt(pos.position() + i, OdDbDxfItem(item));
        return const_iterator(this, pos.position());
    }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    const_iterator insert(const_iterator pos, It first, It last)
    {
        // Copied aside first: the range may be this list's own.
        OdDbDxfItems made(first, last);
        size_type at = pos.position();
        for (size_type i = 0; i < made.size(); ++i)
            insertAt(at + i, OdDbDxfItem(std::as_const(made).at(i)));
        return const_iterator(this, at);
    }
    const_iterator insert(const_iterator pos, std::initializer_list<OdDbDxfItem> items)
    {
        return insert(pos, items.begin(), items.end());
    }
    template <class... Args> const_iterator emplace(const_iterator pos, Args&&... args)
    {
        insertAt(pos.position(), OdDbDxfItem(std::forward<Args>(args)...));
        return const_iterator(this, pos.position());
    }
    const_iterator erase(const_iterator pos)
    {
        eraseAt(pos.position(), pos.position() + 1);
        return const_iterator(this, pos.position());
    }
    const_iterator erase(const_iterator first, const_iterator last)
    {
        eraseAt(first.position(), last.position());
        return const_iterator(this, first.position());
    }
    bool operator==(const OdDbDxfItems& other) const;
    bool operator!=(const OdDbDxfItems& other) const { return !(*this == other); }

    // How many items are references to shared ones (for tests and measurements).
    size_type sharedCount() const { return m_p ? m_p->refCount : 0; }

private:
    // One block: this head, the references in position order, then the list's own items.
    struct Ref
    {
        OdUInt16 pos;
        OdUInt16 id;
    };
    struct Head
    {
        OdUInt32 size;     // own items
        OdUInt32 capacity; // room for own items
        OdUInt16 refCount;
        OdUInt16 refRoom;
    };

    static std::size_t itemsOffset(std::size_t refRoom)
    {
        return (sizeof(Head) + refRoom * sizeof(Ref) + 7) & ~std::size_t(7);
    }
    static std::size_t blockBytes(std::size_t capacity, std::size_t refRoom)
    {
        return itemsOffset(refRoom) + capacity * sizeof(OdDbDxfItem);
    }
    Ref* refs() const { return reinterpret_cast<Ref*>(m_p + 1); }
    OdDbDxfItem* stored() const
    {
        return m_p ? reinterpret_cast<OdDbDxfItem*>(reinterpret_cast<char*>(m_p) + itemsOffset(m_p->refRoom))
                   : nullptr;
    }

    const OdDbDxfItem& atReferenced(size_type pos) const { return itemAt(pos, refsBefore(pos)); }
    // How many references stand before pos.
    std::size_t refsBefore(std::size_t pos) const
    {
        if (!m_p || !m_p->refCount)
            return 0;
        const Ref* r = refs();
        const std::size_t count = m_p->refCount;
        if (count <= 8)
        {
            std::size_t k = 0;
            while (k < count && r[k].pos < pos)
                ++k;
            return k;
        }
        return std::size_t(std::lower_bound(r, r + count, pos,
                                            [](const Ref& a, std::size_t p) { return a.pos < p; }) -
                           r);
    }
    bool isRefAt(std::size_t pos, std::size_t ref) const
    {
        return m_p && ref < m_p->refCount && refs()[ref].pos == pos;
    }
    // The item at pos, ref being refsBefore(pos).
    const OdDbDxfItem& itemAt(std::size_t pos, std::size_t ref) const
    {
        if (isRefAt(pos, ref))
            return dxfSharedItem(refs()[ref].id);
        return stored()[pos - ref];
    }
    // Own items only, in order (references made items); null for an empty list.
    OdDbDxfItem* own();
    // A new block with this room holding the current items and references.
    void regrow(std::size_t capacity, std::size_t refRoom);
    void reset() noexcept;
    template <class It> void append(It first, It last)
    {
        if constexpr (std::is_same_v<It, const_iterator>)
            appendRange(*first.m_pList, first.m_pos, last.m_pos);
        else if constexpr (std::is_same_v<It, std::move_iterator<const_iterator>>)
            appendRange(*first.base().m_pList, first.base().m_pos, last.base().m_pos);
        else
        {
            for (; first != last; ++first)
                insertAt(size(), OdDbDxfItem(*first));
            // Room grows by doubling while items come; a made list keeps only what it holds.
            shrink_to_fit();
        }
    }
    // Appends items [b, e) of another list, sharing what it shares; an empty list takes
    // a block of the exact size.
    void appendRange(const OdDbDxfItems& from, std::size_t b, std::size_t e);

    Head* m_p = nullptr;
};

// The id under which an item of this code and text is kept once for all lists, made on
// first use; false for items not kept so (other codes or kinds, long texts, or when the
// store is full).
bool dxfSharedItemId(const OdDbDxfItem& item, OdUInt16& id);
