/*
 * Fills, searches, saves and compares a group's set of command definitions. Both loaders go
 * through one helper that has the UI manager make a definition, gives it the group, lets it read
 * its element and then offers it to Add; a refused one is destroyed at once. The map key is a copy
 * of the id taken in Add, so an id has to be final before that call. CreateDiff records the
 * difference to a reference collection as "added", "changed" and "removed" entries, and ApplyDiff
 * replays the first two.
 */
#include "customization/TqUIItemDefinitionCollectionImpl.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIIteratorImpl.h"

#include <QDomElement>
#include <QDomNodeList>

namespace
{
// Makes definitions for the elements in order, lets each read its element while no read
// has failed, and keeps those that accept takes; the others are destroyed.
template <class Read, class Accept>
void uIItemDefinitionCollectionReadAll(const QDomNodeList& elements, CTqUIGroup* group, Read read,
                                       Accept accept)
{
    CTqUIImpl* ui = GetTqUIImpl();
    bool reading = true;
    for (int i = 0; i < elements.size(); ++i)
    {
        // The id is empty at first and is filled in by the read. Elements left after a failed read
        // keep the empty id, so Add refuses them.
        CTqUIItemDefinitionImpl* definition = ui->CreateItemDefinition(CTqString(L""));
        // Has to come before the read: LoadCUI may load an icon, and LoadIcon uses the group to
        // find the folder of its file.
        definition->SetOwnerGroup(group);
        if (reading)
            reading = read(definition, elements.at(i).toElement());
        if (!accept(definition))
            ui->DestroyItemDefinition(definition);
    }
}
} // namespace

CTqUIItemDefinitionCollectionImpl::~CTqUIItemDefinitionCollectionImpl()
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (auto& [id, definition] : m_items)
        if (!definition->IsRuntime())
            ui->DestroyItemDefinition(definition);
    m_items.clear();
}

bool CTqUIItemDefinitionCollectionImpl::Add(CTqUIItemDefinitionImpl* definition)
{
    // Checked in this order, so the id is read only from a real definition. The comparison is
    // exact: "ID_OPEN" and "id_open" can both be present.
    if (!definition || definition->GetId().empty() ||
        m_items.count(definition->GetId().std_wstr()) != 0)
        return false;
    if (!definition->GetOwnerGroup() && m_group)
        definition->SetOwnerGroup(m_group);
    m_items.emplace(definition->GetId().std_wstr(), definition);
    return true;
}

CTqUIItemDefinitionImpl* CTqUIItemDefinitionCollectionImpl::FindItem(const CTqString& id) const
{
    const auto found = m_items.find(id.std_wstr());
    return found == m_items.end() ? nullptr : found->second;
}

bool CTqUIItemDefinitionCollectionImpl::Has(const CTqUIItemDefinitionImpl* definition) const
{
    // Compares addresses, not ids: a different definition with the same id does not count.
    for (const auto& [id, item] : m_items)
        if (item == definition)
            return true;
    return false;
}

bool CTqUIItemDefinitionCollectionImpl::Remove(const CTqUIItemDefinitionImpl* definition)
{
    return definition && m_items.erase(definition->GetId().std_wstr()) != 0;
}

CTqUIItemDefinitionImpl*
CTqUIItemDefinitionCollectionImpl::FindByCommandName(const CTqString& command) const
{
    for (const auto& [id, item] : m_items)
        if (item->GetCommand() == command)
            return item;
    return nullptr;
}

CTqUIIterator<CTqUIItemDefinitionImpl>* CTqUIItemDefinitionCollectionImpl::CreateIterator() const
{
    return new CTqUIIteratorImpl<CTqUIItemDefinitionImpl, decltype(m_items)>(&m_items);
}

bool CTqUIItemDefinitionCollectionImpl::LoadXML(const QDomElement& element)
{
    if (element.isNull())
        return true;
    // The obsolete test runs before Add, so an obsolete definition does not take an id that a
    // later element with the same id could use.
    uIItemDefinitionCollectionReadAll(
        element.elementsByTagName(QStringLiteral("definition")), m_group,
        [](CTqUIItemDefinitionImpl* definition, const QDomElement& e)
        { return definition->LoadXML(e); },
        [this](CTqUIItemDefinitionImpl* definition)
        { return !definition->IsObsolete() && Add(definition); });
    return true;
}

bool CTqUIItemDefinitionCollectionImpl::SaveXML(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("definitions"));
    parent.appendChild(element);
    // Runtime definitions need no test here, because their SaveXML returns false without appending
    // anything.
    for (const auto& [id, item] : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUIItemDefinitionCollectionImpl::LoadCUI(const QDomElement& element)
{
    uIItemDefinitionCollectionReadAll(
        element.elementsByTagName(QStringLiteral("MenuMacro")), m_group,
        [](CTqUIItemDefinitionImpl* definition, const QDomElement& e)
        { return definition->LoadCUI(e); },
        [this](CTqUIItemDefinitionImpl* definition) { return Add(definition); });
    return true;
}

bool CTqUIItemDefinitionCollectionImpl::SaveCUI(QDomElement&) const
{
    return false;
}

bool CTqUIItemDefinitionCollectionImpl::CreateDiff(
    QDomElement& section, const CTqUIItemDefinitionCollectionImpl* reference) const
{
    QDomDocument document = section.ownerDocument();
    // With a reference holding A and B, and this collection holding a changed B and a new C, the
    // section gets "changed" for B, "added" for C and then "removed" for A.
    for (const auto& [id, item] : m_items)
    {
        if (item->IsRuntime())
            continue;
        CTqUIItemDefinitionImpl* other = reference ? reference->FindItem(item->GetId()) : nullptr;
        if (!other)
        {
            // SaveXML puts a "definition" element inside "added"; ApplyDiff looks for exactly that
            // child.
            QDomElement added = document.createElement(QStringLiteral("added"));
            item->SaveXML(added);
            section.appendChild(added);
            continue;
        }
        // Made before the comparison because the item writes its differing attributes straight
        // into it; without a difference the element is not attached and leaves no trace in the
        // section.
        QDomElement changed = document.createElement(QStringLiteral("changed"));
        if (item->CreateDiff(changed, other))
        {
            changed.setAttribute(QStringLiteral("id"), item->GetId().toQString());
            section.appendChild(changed);
        }
    }
    if (reference)
        for (const auto& [id, item] : reference->m_items)
            if (m_items.count(id) == 0)
            {
                QDomElement removed = document.createElement(QStringLiteral("removed"));
                removed.setAttribute(QStringLiteral("id"), item->GetId().toQString());
                section.appendChild(removed);
            }
    return true;
}

// A removed definition stays, and an added one whose id is present leaves the present one:
// items of the group may still refer to them.
void CTqUIItemDefinitionCollectionImpl::ApplyDiff(const QDomElement& section)
{
    if (section.isNull())
        return;
    // Changes are applied to the definition in place, so pointers held by other items stay valid;
    // an id unknown here is passed over.
    for (QDomElement changed = section.firstChildElement(QStringLiteral("changed"));
         !changed.isNull(); changed = changed.nextSiblingElement(QStringLiteral("changed")))
        if (CTqUIItemDefinitionImpl* item =
                FindItem(CTqString(changed.attribute(QStringLiteral("id")))))
            item->ApplyDiff(changed);
    CTqUIImpl* ui = GetTqUIImpl();
    bool reading = true;
    for (QDomElement added = section.firstChildElement(QStringLiteral("added")); !added.isNull();
         added = added.nextSiblingElement(QStringLiteral("added")))
    {
        CTqUIItemDefinitionImpl* definition = ui->CreateItemDefinition(CTqString(L""));
        definition->SetOwnerGroup(m_group);
        if (reading)
            reading = definition->LoadXML(added.firstChildElement(QStringLiteral("definition")));
        if (!Add(definition))
            ui->DestroyItemDefinition(definition);
    }
}
