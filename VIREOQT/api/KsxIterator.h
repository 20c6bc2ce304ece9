#pragma once
// A cursor over one symbol table or dictionary for the interface's "next record" walks.
// Owned by value in the table utilities' cursor maps; it keeps only ids (and, for a
// symbol table, where its record stood last), so it survives any change to the
// container between two steps.

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>

#include <algorithm>
#include <cstddef>
#include <vector>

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
    // Where current stood in the container when last found: a hint only, checked
    // before use.
    std::size_t place = 0;

private:
    static Iterator makeIterator(const OdDbObjectId& containerId);
    static OdDbObjectId idOf(const Iterator& it);
    static void advance(Iterator& it);
};

// A step through a symbol table goes on from where its record stood, so that a walk
// costs in proportion to the table rather than to its square; the table is searched
// only when it changed there. An erased record ends the walk, as the table's own
// iterator (which skips erased records) would.
template <> inline void CKsxIterator<OdDbSymbolTableIteratorPtr>::next()
{
    const OdDbObjectId was = current;
    current = OdDbObjectId::kNull;
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(container.openObject(OdDb::kForRead).get());
    if (table.isNull() || was.isNull() || was.isErased())
        return;
    const std::vector<OdDbObjectId>& ids = table->recordIds();
    if (place >= ids.size() || ids[place] != was)
        place = std::size_t(std::find(ids.begin(), ids.end(), was) - ids.begin());
    if (place >= ids.size())
        return;
    for (++place; place < ids.size(); ++place)
        if (!ids[place].isErased())
        {
            current = ids[place];
            return;
        }
}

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
