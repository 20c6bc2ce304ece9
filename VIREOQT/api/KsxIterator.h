#pragma once
// A cursor over one symbol table or dictionary for the interface's "next record" walks.
// Owned by value in the table utilities' cursor maps; it keeps only ids, so it survives
// any change to the container between two steps.

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>

template <class Iterator>
class CKsxIterator
{
public:
    CKsxIterator() = default;
    CKsxIterator(const OdDbObjectId& containerId, const OdDbObjectId& currentId)
        : container(containerId), current(currentId)
    {
    }

    void rewind()
    {
        current = OdDbObjectId::kNull;
        Iterator it = makeIterator(container);
        if (!it.isNull() && !it->done())
            current = idOf(it);
    }

    void next()
    {
        Iterator it = GetCurrentIterator(container, current);
        current = OdDbObjectId::kNull;
        if (it.isNull() || it->done())
            return;
        advance(it);
        if (!it->done())
            current = idOf(it);
    }

    // A fresh iterator standing on current, or at its end when current is gone.
    static Iterator GetCurrentIterator(const OdDbObjectId& containerId, const OdDbObjectId& currentId)
    {
        Iterator it = makeIterator(containerId);
        while (!it.isNull() && !it->done() && idOf(it) != currentId)
            advance(it);
        return it;
    }

    OdDbObjectId container;
    OdDbObjectId current;

private:
    static Iterator makeIterator(const OdDbObjectId& containerId);
    static OdDbObjectId idOf(const Iterator& it);
    static void advance(Iterator& it);
};

template <>
inline OdDbSymbolTableIteratorPtr
CKsxIterator<OdDbSymbolTableIteratorPtr>::makeIterator(const OdDbObjectId& containerId)
{
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(containerId.openObject(OdDb::kForRead).get());
    return table.isNull() ? OdDbSymbolTableIteratorPtr() : table->newIterator(true, true);
}
template <>
inline OdDbObjectId CKsxIterator<OdDbSymbolTableIteratorPtr>::idOf(const OdDbSymbolTableIteratorPtr& it)
{
    return it->getRecordId();
}
template <>
inline void CKsxIterator<OdDbSymbolTableIteratorPtr>::advance(OdDbSymbolTableIteratorPtr& it)
{
    it->step(true, true);
}

template <>
inline OdDbDictionaryIteratorPtr
CKsxIterator<OdDbDictionaryIteratorPtr>::makeIterator(const OdDbObjectId& containerId)
{
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(containerId.openObject(OdDb::kForRead).get());
    return dictionary.isNull() ? OdDbDictionaryIteratorPtr()
                               : dictionary->newIterator(OdRx::kDictSorted);
}
template <>
inline OdDbObjectId CKsxIterator<OdDbDictionaryIteratorPtr>::idOf(const OdDbDictionaryIteratorPtr& it)
{
    return it->objectId();
}
template <>
inline void CKsxIterator<OdDbDictionaryIteratorPtr>::advance(OdDbDictionaryIteratorPtr& it)
{
    it->next();
}
