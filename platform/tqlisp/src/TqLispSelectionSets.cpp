#include "TqLispSelectionSets.h"

#include "TqLispEvaluator.h"

#include <Tq/CTqAPI.h>

struct CTqLispSelectionSets::Keeper
{
    Name name;
};

std::map<CTqLispSelectionSets::Name, std::weak_ptr<void>>& CTqLispSelectionSets::live()
{
    // Names are unique over the process while their sets live, whichever drawing
    // holds them.
    static std::map<Name, std::weak_ptr<void>> s_live;
    return s_live;
}

CTqLispValue CTqLispSelectionSets::held(const unsigned long name[2])
{
    const Name key{name[0], name[1]};
    if (std::shared_ptr<void> kept = live()[key].lock())
        return CTqLispValue::selectionSet(name, std::move(kept));
    std::weak_ptr<CTqLispSelectionSets> owner = weak_from_this();
    std::shared_ptr<Keeper> keeper(new Keeper{key},
                                   [owner](Keeper* gone)
                                   {
                                       if (std::shared_ptr<CTqLispSelectionSets> sets = owner.lock())
                                           sets->release(gone->name);
                                       else
                                           live().erase(gone->name);
                                       delete gone;
                                   });
    live()[key] = keeper;
    return CTqLispValue::selectionSet(name, std::move(keeper));
}

CTqLispValue CTqLispSelectionSets::named(const unsigned long name[2])
{
    const auto found = live().find(Name{name[0], name[1]});
    if (found != live().end())
        if (std::shared_ptr<void> kept = found->second.lock())
            return CTqLispValue::selectionSet(name, std::move(kept));
    return CTqLispValue::entityName(name);
}

void CTqLispSelectionSets::release(const Name& name)
{
    const auto found = live().find(name);
    // A new keeper for the same name may have been made since this one expired.
    if (found != live().end() && found->second.expired())
        live().erase(found);
    CTqAPI* api = m_lisp != nullptr ? m_lisp->api() : nullptr;
    if (api == nullptr)
        return;
    const unsigned long words[2] = {name.first, name.second};
    api->ksx_ssfree(words);
}

std::size_t CTqLispSelectionSets::liveCount()
{
    std::size_t count = 0;
    for (const auto& [name, keeper] : live())
        count += keeper.expired() ? 0 : 1;
    return count;
}
