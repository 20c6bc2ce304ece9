/*
 * Carries group membership over to copied objects. Pairs of source and copy are gathered first;
 * one update then walks the groups of the source drawings, sorts the copies of a group's members
 * by target drawing and appends them to the matching group there. Copies in the source's own
 * drawing join the source group itself.
 */
#include <TqCommandsBase/CTqGroupsUpdater.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>

#include <QString>

#include <algorithm>

namespace
{
using GroupsUpdaterCopies = std::vector<std::pair<OdDbDatabase*, std::vector<OdDbObjectId>>>;

// A name for a new anonymous group that the dictionary does not hold yet.
OdString groupsUpdaterFreeAnonymousName(const OdDbDictionary* groups)
{
    // Takes the lowest free number: with *A1 and *A2 present the answer is *A3.
    for (int n = 1;; ++n)
    {
        const OdString name(QStringLiteral("*A%1").arg(n).toStdWString().c_str());
        if (!groups->has(name))
            return name;
    }
}

// The group of the target drawing that stands for source: source itself in its own
// drawing, else the group of the same name, made when missing.
OdDbGroupPtr groupsUpdaterGroupIn(OdDbDatabase* target, const OdDbObjectId& sourceId,
                                  const OdDbGroup* source, const OdString& name)
{
    if (sourceId.database() == target)
        return OdDbGroup::cast(sourceId.openObject(OdDb::kForWrite).get());
    // True asks for the group dictionary to be made when the target has none; Update() passes
    // false for the source, which needs no dictionary if it has no groups.
    OdDbDictionaryPtr groups =
        OdDbDictionary::cast(target->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (groups.isNull())
        return OdDbGroupPtr();
    // Anonymous groups are not matched by name, since *A1 in two drawings need not be the same
    // group; they get a new group under a free name.
    if (!source->isAnonymous() && groups->has(name))
    {
        OdDbGroupPtr existing = OdDbGroup::cast(groups->getAt(name, OdDb::kForWrite).get());
        if (!existing.isNull())
            return existing;
    }
    OdDbGroupPtr made = OdDbGroup::createObject();
    made->setDescription(source->description());
    made->setSelectable(source->isSelectable());
    if (source->isAnonymous())
        made->setAnonymous();
    groups->setAt(source->isAnonymous() ? groupsUpdaterFreeAnonymousName(groups.get()) : name,
                  made.get());
    return made;
}
} // namespace

void CTqGroupsUpdater::AddPair(const OdDbObjectId& source, const OdDbObjectId& copy)
{
    if (source.isNull() || copy.isNull())
        return;
    m_pairs.emplace_back(source, copy);
}

void CTqGroupsUpdater::Update()
{
    std::vector<std::pair<OdDbObjectId, OdDbObjectId>> pairs;
    // Emptying the member list first means a second Update() does nothing until new pairs are
    // added.
    pairs.swap(m_pairs);
    std::vector<OdDbDatabase*> sources;
    // Lists a source drawing once however many pairs it has; a repeat would walk its groups again
    // and append the copies twice.
    for (const auto& pair : pairs)
        if (std::find(sources.begin(), sources.end(), pair.first.database()) == sources.end())
            sources.push_back(pair.first.database());

    for (OdDbDatabase* source : sources)
    {
        if (source == nullptr)
            continue;
        OdDbDictionaryPtr groups =
            OdDbDictionary::cast(source->getGroupDictionaryId(false).openObject().get());
        if (groups.isNull())
            continue;
        for (const auto& [name, groupId] : groups->entries())
        {
            OdDbGroupPtr group = OdDbGroup::cast(groupId.openObject().get());
            if (group.isNull())
                continue;
            // The copies of the group's members, in member order, per drawing.
            GroupsUpdaterCopies copies;
            // Members form the outer loop, so their order wins over pair order: members A, B with
            // pairs (B,b), (A,a) give a, b. A member copied twice adds both copies.
            for (const OdDbObjectId& member : group->allEntityIds())
                for (const auto& pair : pairs)
                {
                    if (pair.first != member)
                        continue;
                    OdDbDatabase* target = pair.second.database();
                    // A linear search over a vector keeps the target drawings in the order they
                    // are first met.
                    auto it = std::find_if(copies.begin(), copies.end(),
                                           [target](const auto& entry)
                                           { return entry.first == target; });
                    if (it == copies.end())
                        it = copies.insert(copies.end(), {target, {}});
                    it->second.push_back(pair.second);
                }
            for (const auto& [target, ids] : copies)
            {
                if (target == nullptr)
                    continue;
                // Reached only with at least one copy for this target, so a group without copied
                // members leaves no empty group behind.
                OdDbGroupPtr into = groupsUpdaterGroupIn(target, groupId, group.get(), name);
                if (into.isNull())
                    continue;
                for (const OdDbObjectId& id : ids)
                    into->append(id);
            }
        }
    }
}
