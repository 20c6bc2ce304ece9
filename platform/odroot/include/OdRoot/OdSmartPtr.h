#pragma once
// Reference-holding pointer to a run-time object. Built from a T* it adds a
// reference (or adopts one with kOdRxObjAttach); built from any other run-time
// object it casts through queryX(T::desc()) and raises OdError_NotThatKindOfClass
// (63) when the object is not a T.

#include <OdRoot/OdRxObject.h>

#include <cstddef>
#include <type_traits>
#include <utility>

[[noreturn]] void odrxThrowNotThatKindOfClass(const OdRxClass* pObjectClass,
                                              const OdRxClass* pWantedClass);

template <class T> class OdSmartPtr
{
public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    OdSmartPtr(const T* p, OdRxObjMod) : m_p(const_cast<T*>(p)) {}
    OdSmartPtr(const T* p) : m_p(const_cast<T*>(p)) { addRefHeld(); }
    OdSmartPtr(const OdRxObject* p, OdRxObjMod) requires(!std::is_same_v<T, OdRxObject>)
    {
        queryFrom(p);
        if (p)
            const_cast<OdRxObject*>(p)->release();
    }
    OdSmartPtr(const OdRxObject* p) requires(!std::is_same_v<T, OdRxObject>) { queryFrom(p); }
    OdSmartPtr(const OdSmartPtr& other) : m_p(other.m_p) { addRefHeld(); }
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U> OdSmartPtr(const OdSmartPtr<U>& other) { assignFrom(other.get()); }
    template <class U> OdSmartPtr(OdSmartPtr<U>&& other)
    {
        if constexpr (std::is_convertible_v<U*, T*>)
            m_p = other.detach();
        else
            assignFrom(other.get());
    }
    ~OdSmartPtr() { releaseHeld(); }

    OdSmartPtr& operator=(const OdSmartPtr& other)
    {
        if (this != &other)
            reset(other.m_p);
        return *this;
    }
    OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
    {
        // Take first: other may live inside the object that releaseHeld() frees.
        T* taken = std::exchange(other.m_p, nullptr);
        releaseHeld();
        m_p = taken;
        return *this;
    }
    template <class U> OdSmartPtr& operator=(const OdSmartPtr<U>& other)
    {
        OdSmartPtr tmp(other);
        return *this = std::move(tmp);
    }
    OdSmartPtr& operator=(const T* p)
    {
        reset(const_cast<T*>(p));
        return *this;
    }
    OdSmartPtr& operator=(const OdRxObject* p) requires(!std::is_same_v<T, OdRxObject>)
    {
        OdSmartPtr tmp(p);
        return *this = std::move(tmp);
    }
    OdSmartPtr& operator=(std::nullptr_t)
    {
        release();
        return *this;
    }

    // Adopts p's reference without adding one.
    void attach(const T* p)
    {
        releaseHeld();
        m_p = const_cast<T*>(p);
    }
    // Gives up the held reference to the caller.
    T* detach() { return std::exchange(m_p, nullptr); }
    // Drops the held reference.
    void release()
    {
        releaseHeld();
        m_p = nullptr;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    operator T*() const { return m_p; }
    bool isNull() const { return m_p == nullptr; }

    bool operator==(const T* p) const { return m_p == p; }
    bool operator!=(const T* p) const { return m_p != p; }
    // Exact for a plain pointer, so that comparing with one is not ambiguous with the
    // built-in comparison through operator T*.
    bool operator==(T* p) const { return m_p == p; }
    bool operator!=(T* p) const { return m_p != p; }
    template <class U> bool operator==(const OdSmartPtr<U>& other) const
    {
        return static_cast<const void*>(m_p) == static_cast<const void*>(other.get());
    }
    template <class U> bool operator!=(const OdSmartPtr<U>& other) const
    {
        return !(*this == other);
    }

private:
    void addRefHeld()
    {
        if (m_p)
            static_cast<OdRxObject*>(m_p)->addRef();
    }
    void releaseHeld()
    {
        if (m_p)
            static_cast<OdRxObject*>(m_p)->release();
    }
    void reset(T* p)
    {
        if (p)
            static_cast<OdRxObject*>(p)->addRef();
        releaseHeld();
        m_p = p;
    }
    void queryFrom(const OdRxObject* p)
    {
        m_p = nullptr;
        if (!p)
            return;
        OdRxObject* found = p->queryX(T::desc());
        if (!found)
            odrxThrowNotThatKindOfClass(p->isA(), T::desc());
        m_p = static_cast<T*>(found);
    }
    template <class U> void assignFrom(U* p)
    {
        if constexpr (std::is_convertible_v<U*, T*>)
        {
            m_p = p;
            addRefHeld();
        }
        else
            queryFrom(p);
    }

    T* m_p = nullptr;
};
