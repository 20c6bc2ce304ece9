#include <OdRoot/OdRxDictionary.h>

#include <OdRoot/OdRxObjectImpl.h>

#include "RxInternals.h"

#include <algorithm>
#include <string>
#include <string_view>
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
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view key) const
        {
            return std::hash<std::wstring_view>()(key);
        }
    };
    using Index = std::unordered_map<std::wstring, std::size_t, KeyHash, std::equal_to<>>;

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
        const auto found = find(key);
        if (found == m_index.end())
            return OdRxObjectPtr();
        const std::size_t i = found->second;
        OdRxObjectPtr removed = m_entries[i].object;
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
        m_index.erase(found);
        // The entries after it move up one place; their keys need not be made again
        // (a whole registry is taken apart entry by entry at the stop).
        for (auto& indexed : m_index)
        {
            if (indexed.second > i)
                --indexed.second;
        }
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
            // Exact keys compare as they are; folded ones are folded once each.
            if (!m_ignoreCase)
                std::stable_sort(entries.begin(), entries.end(),
                                 [](const auto& a, const auto& b)
                                 { return a.second.key.compare(b.second.key.c_str()) < 0; });
            else
            {
                std::vector<std::pair<std::wstring, std::size_t>> order;
                order.reserve(entries.size());
                for (std::size_t n = 0; n < entries.size(); ++n)
                    order.emplace_back(lookupKey(entries[n].second.key), n);
                std::stable_sort(order.begin(), order.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                std::vector<std::pair<OdUInt32, Entry>> sorted;
                sorted.reserve(entries.size());
                for (const auto& o : order)
                    sorted.push_back(std::move(entries[o.second]));
                entries = std::move(sorted);
            }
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

    // Exact keys are looked up as they are, without a copy.
    Index::const_iterator find(const OdString& key) const
    {
        return m_ignoreCase ? m_index.find(lookupKey(key))
                            : m_index.find(std::wstring_view(key.c_str()));
    }

    int indexOf(const OdString& key) const
    {
        const auto it = find(key);
        return it == m_index.end() ? -1 : int(it->second);
    }

    bool m_ignoreCase;
    std::vector<Entry> m_entries;
    Index m_index;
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
