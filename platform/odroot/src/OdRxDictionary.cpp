#include <OdRoot/OdRxDictionary.h>

#include <OdRoot/OdRxObjectImpl.h>

#include "RxInternals.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
struct Entry
{
    OdString key;
    OdRxObjectPtr object;
};

// Iterator over a copy of the entries taken when it was made, so that changes of
// the dictionary during a walk neither invalidate it nor show up in it.
class DictionaryIterator : public OdRxDictionaryIterator
{
public:
    explicit DictionaryIterator(std::vector<std::pair<OdUInt32, Entry>> entries)
        : m_entries(std::move(entries))
    {
    }

    bool done() const override { return m_pos >= m_entries.size(); }
    bool next() override
    {
        if (m_pos < m_entries.size())
            ++m_pos;
        return !done();
    }
    OdRxObjectPtr object() const override
    {
        return done() ? OdRxObjectPtr() : m_entries[m_pos].second.object;
    }
    OdString getKey() const override { return done() ? OdString() : m_entries[m_pos].second.key; }
    OdUInt32 id() const override { return done() ? OdUInt32(-1) : m_entries[m_pos].first; }

private:
    std::vector<std::pair<OdUInt32, Entry>> m_entries;
    std::size_t m_pos = 0;
};

// Entries in insertion order with an index by (possibly folded) key.
class Dictionary : public OdRxDictionary
{
public:
    explicit Dictionary(bool ignoreCase) : m_ignoreCase(ignoreCase) {}

    OdRxObjectPtr getAt(const OdString& key) const override
    {
        const int i = indexOf(key);
        return i < 0 ? OdRxObjectPtr() : m_entries[std::size_t(i)].object;
    }

    OdRxObjectPtr putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pRetId) override
    {
        OdRxObjectPtr previous;
        int i = indexOf(key);
        if (i >= 0)
        {
            previous = m_entries[std::size_t(i)].object;
            m_entries[std::size_t(i)].object = pObject;
        }
        else
        {
            i = int(m_entries.size());
            m_entries.push_back(Entry{key, OdRxObjectPtr(pObject)});
            m_index[lookupKey(key)] = std::size_t(i);
        }
        if (pRetId)
            *pRetId = OdUInt32(i);
        return previous;
    }

    OdRxObjectPtr remove(const OdString& key) override
    {
        const int i = indexOf(key);
        if (i < 0)
            return OdRxObjectPtr();
        OdRxObjectPtr removed = m_entries[std::size_t(i)].object;
        m_entries.erase(m_entries.begin() + i);
        m_index.clear();
        for (std::size_t n = 0; n < m_entries.size(); ++n)
            m_index[lookupKey(m_entries[n].key)] = n;
        return removed;
    }

    bool has(const OdString& key) const override { return indexOf(key) >= 0; }
    OdUInt32 numEntries() const override { return OdUInt32(m_entries.size()); }

    OdRxDictionaryIteratorPtr newIterator(OdRx::DictIterType type) override
    {
        std::vector<std::pair<OdUInt32, Entry>> entries;
        entries.reserve(m_entries.size());
        for (std::size_t n = 0; n < m_entries.size(); ++n)
            entries.emplace_back(OdUInt32(n), m_entries[n]);
        if (type == OdRx::kDictSorted)
        {
            // Each key is folded once, not at every comparison: a sorted walk of the
            // class dictionary starts every drawing read.
            std::vector<std::pair<std::wstring, std::size_t>> order;
            order.reserve(entries.size());
            for (std::size_t n = 0; n < entries.size(); ++n)
                order.emplace_back(lookupKey(entries[n].second.key), n);
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::pair<OdUInt32, Entry>> sorted;
            sorted.reserve(entries.size());
            for (const auto& [key, n] : order)
                sorted.push_back(std::move(entries[n]));
            entries = std::move(sorted);
        }
        return OdRxDictionaryIteratorPtr(
            new OdRxObjectImpl<DictionaryIterator, OdRxDictionaryIterator>(std::move(entries)),
            kOdRxObjAttach);
    }

private:
    std::wstring lookupKey(const OdString& key) const
    {
        std::wstring k(key.c_str());
        if (m_ignoreCase)
        {
            OdString upper(key);
            upper.makeUpper();
            k = upper.c_str();
        }
        return k;
    }

    int indexOf(const OdString& key) const
    {
        auto it = m_index.find(lookupKey(key));
        return it == m_index.end() ? -1 : int(it->second);
    }

    bool m_ignoreCase;
    std::vector<Entry> m_entries;
    std::unordered_map<std::wstring, std::size_t> m_index;
};

OdRxDictionaryPtr createDictionary(bool ignoreCase)
{
    return OdRxDictionaryPtr(new OdRxObjectImpl<Dictionary, OdRxDictionary>(ignoreCase),
                             kOdRxObjAttach);
}
} // namespace

OdRxDictionaryPtr odrxCreateRxDictionary()
{
    return createDictionary(false);
}

OdRxDictionaryPtr odroot::internal::createCaseInsensitiveDictionary()
{
    return createDictionary(true);
}
