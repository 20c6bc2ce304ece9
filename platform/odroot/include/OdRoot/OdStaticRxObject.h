#pragma once
// A run-time object whose lifetime is not counted: addRef/release do nothing and
// numRefs is 1. Used for singletons and for objects held as members.

#include <OdRoot/OdRxObject.h>

#include <utility>

template <class T> class OdStaticRxObject : public T
{
public:
    template <class... Args>
    explicit OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }
};
