#pragma once
// Copy-on-write array of the CAD library. Copies share one buffer, counted
// atomically, until one of them is changed; the changing copy then takes a buffer of
// its own. OdObjectsAllocator runs constructors and destructors; OdMemoryAllocator
// copies bytes and is for trivially copyable types only.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace odroot::detail
{
// Raises the CAD library's invalid-index error.
[[noreturn]] void throwInvalidIndex();
} // namespace odroot::detail

template <class T> class OdObjectsAllocator
{
public:
    static void construct(T* p, const T& value) { ::new (static_cast<void*>(p)) T(value); }
    static void construct(T* p) { ::new (static_cast<void*>(p)) T(); }
    static void destroy(T* p) { p->~T(); }
};

template <class T> class OdMemoryAllocator
{
    static_assert(std::is_trivially_copyable_v<T>, "OdMemoryAllocator copies bytes");

public:
    static void construct(T* p, const T& value)
    {
        std::memcpy(static_cast<void*>(p), &value, sizeof(T));
    }
    static void construct(T* p) { std::memset(static_cast<void*>(p), 0, sizeof(T)); }
    static void destroy(T*) {}
};

template <class T, class A = OdObjectsAllocator<T>> class OdArray
{
public:
    using size_type = unsigned int;
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    explicit OdArray(size_type physicalLength = 0, int growLength = 8) : m_growLength(growLength)
    {
        if (physicalLength > 0)
            m_buffer = Buffer::create(physicalLength);
    }
    OdArray(const OdArray& other) : m_buffer(other.m_buffer), m_growLength(other.m_growLength)
    {
        if (m_buffer)
            m_buffer->refs.fetch_add(1, std::memory_order_relaxed);
    }
    OdArray(OdArray&& other) noexcept : m_buffer(other.m_buffer), m_growLength(other.m_growLength)
    {
        other.m_buffer = nullptr;
    }
    ~OdArray() { Buffer::release(m_buffer); }

    OdArray& operator=(const OdArray& other)
    {
        if (other.m_buffer)
            other.m_buffer->refs.fetch_add(1, std::memory_order_relaxed);
        Buffer::release(m_buffer);
        m_buffer = other.m_buffer;
        return *this;
    }
    OdArray& operator=(OdArray&& other) noexcept
    {
        std::swap(m_buffer, other.m_buffer);
        return *this;
    }

    size_type size() const { return m_buffer ? m_buffer->logical : 0; }
    size_type length() const { return size(); }
    size_type logicalLength() const { return size(); }
    size_type physicalLength() const { return m_buffer ? m_buffer->physical : 0; }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return size() == 0; }

    const T* asArrayPtr() const { return m_buffer ? m_buffer->data() : nullptr; }

    const_iterator begin() const { return asArrayPtr(); }
    const_iterator end() const { return asArrayPtr() + size(); }
    iterator begin() { return unshared(); }
    iterator end() { return unshared() + size(); }

    const T& operator[](size_type index) const { return at(index); }
    T& operator[](size_type index) { return at(index); }
    const T& at(size_type index) const
    {
        checkIndex(index);
        return m_buffer->data()[index];
    }
    T& at(size_type index)
    {
        checkIndex(index);
        return unshared()[index];
    }

    const T& first() const { return at(0); }
    T& first() { return at(0); }
    const T& last() const { return at(size() - 1); }
    T& last() { return at(size() - 1); }

    // Appends a copy of value and returns its index.
    size_type append(const T& value)
    {
        insertAt(size(), value);
        return size() - 1;
    }
    OdArray& append(const OdArray& other)
    {
        const OdArray keep(other);
        reserveUnshared(size() + keep.size());
        for (const T& value : keep)
        {
            A::construct(m_buffer->data() + m_buffer->logical, value);
            ++m_buffer->logical;
        }
        return *this;
    }
    void push_back(const T& value) { insertAt(size(), value); }

    // Inserts before index; index equal to the length appends.
    OdArray& insertAt(size_type index, const T& value)
    {
        const size_type n = size();
        if (index > n)
            odroot::detail::throwInvalidIndex();
        const T copy(value);
        reserveUnshared(n + 1);
        T* data = m_buffer->data();
        if (index == n)
            A::construct(data + n, copy);
        else
        {
            A::construct(data + n, data[n - 1]);
            std::move_backward(data + index, data + n - 1, data + n);
            data[index] = copy;
        }
        ++m_buffer->logical;
        return *this;
    }

    OdArray& removeAt(size_type index)
    {
        checkIndex(index);
        T* data = unshared();
        std::move(data + index + 1, data + size(), data + index);
        A::destroy(data + --m_buffer->logical);
        return *this;
    }
    OdArray& removeLast() { return removeAt(size() - 1); }

    // True when value occurs at or after start; index receives its first position.
    bool find(const T& value, size_type& index, size_type start = 0) const
    {
        for (size_type i = start; i < size(); ++i)
            if (m_buffer->data()[i] == value)
            {
                index = i;
                return true;
            }
        return false;
    }
    bool contains(const T& value, size_type start = 0) const
    {
        size_type index = 0;
        return find(value, index, start);
    }

    OdArray& resize(size_type logicalLength)
    {
        setLength(logicalLength, nullptr);
        return *this;
    }
    OdArray& resize(size_type logicalLength, const T& value)
    {
        const T copy(value);
        setLength(logicalLength, &copy);
        return *this;
    }
    OdArray& setLogicalLength(size_type logicalLength) { return resize(logicalLength); }

    // Changes the capacity; a capacity below the length shortens the array.
    OdArray& setPhysicalLength(size_type physicalLength)
    {
        if (physicalLength == 0)
            return clear();
        if (physicalLength < size())
            setLength(physicalLength, nullptr);
        reallocate(physicalLength);
        return *this;
    }

    OdArray& clear()
    {
        Buffer::release(m_buffer);
        m_buffer = nullptr;
        return *this;
    }

    bool operator==(const OdArray& other) const
    {
        return size() == other.size() && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const OdArray& other) const { return !(*this == other); }

private:
    struct alignas(std::max_align_t) Buffer
    {
        std::atomic<int> refs;
        size_type physical;
        size_type logical;

        T* data() { return reinterpret_cast<T*>(this + 1); }

        static Buffer* create(size_type physical)
        {
            void* memory = std::malloc(sizeof(Buffer) + sizeof(T) * std::size_t(physical));
            if (!memory)
                throw std::bad_alloc();
            Buffer* buffer = ::new (memory) Buffer;
            buffer->refs.store(1, std::memory_order_relaxed);
            buffer->physical = physical;
            buffer->logical = 0;
            return buffer;
        }
        static void release(Buffer* buffer)
        {
            if (!buffer || buffer->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
                return;
            for (size_type i = 0; i < buffer->logical; ++i)
                A::destroy(buffer->data() + i);
            buffer->~Buffer();
            std::free(buffer);
        }
    };

    void checkIndex(size_type index) const
    {
        if (index >= size())
            odroot::detail::throwInvalidIndex();
    }

    // A buffer of this array's own, copied from a shared one if need be.
    T* unshared()
    {
        if (m_buffer && m_buffer->refs.load(std::memory_order_acquire) > 1)
            reallocate(m_buffer->physical);
        return m_buffer ? m_buffer->data() : nullptr;
    }

    void reserveUnshared(size_type needed)
    {
        const size_type physical = physicalLength();
        if (needed <= physical)
        {
            unshared();
            return;
        }
        // A positive grow length is the least step; long arrays grow by half again, so that
        // appending element by element stays linear however long the array gets.
        const size_type step =
            m_growLength > 0 ? std::max<size_type>(size_type(m_growLength), physical / 2)
                             : std::max<size_type>(1, physical * size_type(-m_growLength) / 100);
        reallocate(std::max(needed, physical + step));
    }

    void reallocate(size_type physical)
    {
        Buffer* fresh = Buffer::create(physical);
        const size_type n = std::min(size(), physical);
        try
        {
            for (; fresh->logical < n; ++fresh->logical)
                A::construct(fresh->data() + fresh->logical, m_buffer->data()[fresh->logical]);
        }
        catch (...)
        {
            Buffer::release(fresh);
            throw;
        }
        Buffer::release(m_buffer);
        m_buffer = fresh;
    }

    void setLength(size_type length, const T* value)
    {
        const size_type n = size();
        if (length == n)
            return;
        if (length < n)
        {
            T* data = unshared();
            while (m_buffer->logical > length)
                A::destroy(data + --m_buffer->logical);
            return;
        }
        reserveUnshared(length);
        T* data = m_buffer->data();
        for (; m_buffer->logical < length; ++m_buffer->logical)
        {
            if (value)
                A::construct(data + m_buffer->logical, *value);
            else
                A::construct(data + m_buffer->logical);
        }
    }

    Buffer* m_buffer = nullptr;
    int m_growLength = 8;
};
