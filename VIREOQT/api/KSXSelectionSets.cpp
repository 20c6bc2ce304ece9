/*
 * Keeps the table of selection sets known by name, with a count for each and the order in which
 * they were added. The map and the vector hold the same sets, so adding and removing must change
 * both. Names are built from a set's address by GetSSName and turned back by GetSS, through which
 * the name-based calls pass before touching a set.
 */
#include "api/KSXSelectionSets.h"

#include <Tq/CTqAPI.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kSelectionSetsErrnoBadName = 2;
// Second word of every set name; entity names carry a drawing's address there.
constexpr unsigned long kSelectionSetsNameTag = 0x5353u;
} // namespace

CKSXSelectionSets::~CKSXSelectionSets()
{
    Clear();
}

// A null set gives {0, 0}, which GetSS rejects because the second word lacks the tag.
void CKSXSelectionSets::GetSSName(const CTqSelectionSet* set, unsigned long name[2])
{
    name[0] = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(set));
    name[1] = set != nullptr ? kSelectionSetsNameTag : 0;
}

int CKSXSelectionSets::AddSS(CTqSelectionSet* set)
{
    if (set == nullptr)
        return tqres::kFailed;
    auto found = m_counts.find(set);
    if (found != m_counts.end())
        ++found->second;
    else
    {
        m_counts.emplace(set, 0);
        m_order.push_back(set);
    }
    return tqres::kOk;
}

// Counts 0 and 1 both end in release. A set added once and raised twice by ssinc stands at 2: the
// first call lowers it to 1, the second removes it.
int CKSXSelectionSets::RemoveSS(CTqSelectionSet* set)
{
    auto found = set != nullptr ? m_counts.find(set) : m_counts.end();
    if (found == m_counts.end())
        return tqres::kFailed;
    if (found->second > 1)
    {
        --found->second;
        return tqres::kOk;
    }
    // Both entries go before release, while the pointer is still valid as a key and so that the
    // table does not list a released set.
    m_counts.erase(found);
    m_order.erase(std::find(m_order.begin(), m_order.end(), set));
    set->release();
    return tqres::kOk;
}

int CKSXSelectionSets::RemoveSS(const unsigned long* name)
{
    return RemoveSS(GetSS(name));
}

// Looked up by address among the sets of the table only, so a forged name never
// reaches an object.
CTqSelectionSet* CKSXSelectionSets::GetSS(const unsigned long* name) const
{
    if (name == nullptr || name[1] != kSelectionSetsNameTag)
        return nullptr;
    for (CTqSelectionSet* set : m_order)
        if (static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(set)) == name[0])
            return set;
    return nullptr;
}

int CKSXSelectionSets::ssinc(const unsigned long* name)
{
    CTqSelectionSet* set = GetSS(name);
    if (set == nullptr)
        return tqres::kFailed;
    ++m_counts[set];
    return tqres::kOk;
}

// Lowers the number alone; unlike RemoveSS it leaves the set in the table whatever the count
// becomes.
int CKSXSelectionSets::ssdec(const unsigned long* name)
{
    CTqSelectionSet* set = GetSS(name);
    if (set == nullptr)
        return tqres::kFailed;
    --m_counts[set];
    return tqres::kOk;
}

// The answer -1 means not in the table, as 0 is the count of a set just added. The const_cast
// merely matches the key type.
int CKSXSelectionSets::GetCount(const CTqSelectionSet* set) const
{
    auto found = m_counts.find(const_cast<CTqSelectionSet*>(set));
    return found != m_counts.end() ? found->second : -1;
}

// All or nothing: every set is checked before any loses the entity, so a failure
// leaves the table as it was.
int CKSXSelectionSets::RemoveFromAll(const unsigned long* entityName, int* errnoOut)
{
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, entityName) != tqres::kOk)
        return tqres::kFailed;
    for (const auto& entry : m_counts)
    {
        const CTqSelectionSetImplPrivate* set = ss_impl(entry.first);
        if (set == nullptr || !set->IsMember(id))
        {
            if (errnoOut != nullptr)
                *errnoOut = kSelectionSetsErrnoBadName;
            return tqres::kFailed;
        }
    }
    // The first pass has shown that each set has an implementation and holds the entity, so
    // neither is checked again. With an empty table both loops do nothing and the call succeeds.
    for (const auto& entry : m_counts)
        ss_impl(entry.first)->Remove(id);
    return tqres::kOk;
}

// Indexes follow the order of adding; removing a set moves the later ones down by one.
CTqSelectionSet* CKSXSelectionSets::GetSSByIndex(int index) const
{
    return index >= 0 && index < int(m_order.size()) ? m_order[std::size_t(index)] : nullptr;
}

void CKSXSelectionSets::Clear()
{
    // The sets move to a local list and the table is emptied first, so a call arriving during a
    // release finds no entry for a set that is going away.
    const std::vector<CTqSelectionSet*> sets = std::move(m_order);
    m_order.clear();
    m_counts.clear();
    for (CTqSelectionSet* set : sets)
    {
        if (CTqSelectionSetImplPrivate* impl = ss_impl(set))
            impl->Clear();
        set->release();
    }
}
