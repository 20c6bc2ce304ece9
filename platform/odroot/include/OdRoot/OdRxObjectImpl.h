#pragma once
// Reference counting for a run-time class T: a 32-bit atomic count that starts at 1
// when createObject() makes the object (the first smart pointer adopts that
// reference); release() to 0 deletes the object through the CAD library's heap.

#include <OdRoot/OdRxObject.h>

#include <atomic>
#include <cstdint>
#include <utility>

template <class T, class TInterface = T> class OdRxObjectImpl : public T
{
public:
    template <class... Args>
    explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    void addRef() override { ++m_nRefCounter; }
    void release() override
    {
        if (--m_nRefCounter == 0)
            delete this;
    }
    long numRefs() const override { return m_nRefCounter.load(); }

    static OdSmartPtr<TInterface> createObject()
    {
        return OdSmartPtr<TInterface>(static_cast<TInterface*>(new OdRxObjectImpl<T, TInterface>),
                                      kOdRxObjAttach);
    }

private:
    std::atomic<std::int32_t> m_nRefCounter{1};
};
