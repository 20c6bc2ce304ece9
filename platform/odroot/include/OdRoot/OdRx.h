#pragma once
// Small shared enumerations of the run-time class system.

// Passed to smart-pointer constructors that adopt a reference instead of adding one.
enum OdRxObjMod
{
    kOdRxObjAttach
};

namespace OdRx
{
// Iteration order of an OdRxDictionary iterator.
enum DictIterType
{
    kDictCollated = 0, // insertion order
    kDictSorted = 1    // by key
};

// Result of OdRxObject::comparedTo.
enum Ordering
{
    kLessThan = -1,
    kEqual = 0,
    kGreaterThan = 1,
    kNotOrderable = 2
};
} // namespace OdRx
