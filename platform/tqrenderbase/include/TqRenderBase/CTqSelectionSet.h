#pragma once
// A selection set as the kernel, the program and the C-level interface hold it: a
// reference-counted object of the CAD library (OdSmartPtr, result buffers of type
// 5007). Its operations live in the render base's implementation; ss_impl reaches it.

#include <OdRoot/OdRxObject.h>

#include <atomic>

class CTqSelectionSetImplPrivate;

class CTqSelectionSet : public OdRxObject
{
public:
    void addRef() override;
    // Deletes the set when the last holder lets go.
    void release() override;
    long numRefs() const override;

protected:
    // A new set holds one reference (attach it, kOdRxObjAttach).
    CTqSelectionSet() = default;

private:
    std::atomic<long> m_refs{1};
};

// Every selection set of this library is a CTqSelectionSetImplPrivate; null stays null.
CTqSelectionSetImplPrivate* ss_impl(CTqSelectionSet* set);
const CTqSelectionSetImplPrivate* ss_impl(const CTqSelectionSet* set);
