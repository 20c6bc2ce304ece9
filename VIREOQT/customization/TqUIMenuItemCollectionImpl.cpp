#include "customization/TqUIMenuItemCollectionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIPatch.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"

#include <QDomDocument>
#include <QDomElement>
#include <QUuid>

#include <algorithm>
#include <memory>

CTqUIMenuItemCollectionImpl::CTqUIMenuItemCollectionImpl(CTqUIMenuItemImpl* ownerItem)
    : m_ownerItem(ownerItem)
{
}

CTqUIMenuItemCollectionImpl::~CTqUIMenuItemCollectionImpl()
{
    for (CTqUIMenuItemImpl* item : m_items)
    {
        if (item->IsRuntime())
            item->SetParent(nullptr);
        else
            delete item;
    }
}

CTqUIMenuItemCollectionImpl&
CTqUIMenuItemCollectionImpl::operator=(const CTqUIMenuItemCollectionImpl& other)
{
    if (this == &other)
        return *this;
    Clear(true);
    for (const CTqUIMenuItemImpl* source : other.m_items)
    {
        auto* copy = new CTqUIMenuItemImpl(source->GetType(), source->GetDxfName(),
                                           source->GetCommand(), CTqString(L""));
        *copy = *source;
        copy->SetParent(m_ownerItem);
        m_items.push_back(copy);
    }
    m_groupMember = false;
    return *this;
}

CTqUIMenuItemImpl* CTqUIMenuItemCollectionImpl::GetItem(unsigned index) const
{
    return index < m_items.size() ? m_items[index] : nullptr;
}

bool CTqUIMenuItemCollectionImpl::Has(const CTqUIMenuItemImpl* item) const
{
    return IndexOf(item) >= 0;
}

int CTqUIMenuItemCollectionImpl::IndexOf(const CTqUIMenuItemImpl* item) const
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

bool CTqUIMenuItemCollectionImpl::Add(CTqUIMenuItemImpl* item)
{
    return InternalAdd(item, GetCount());
}

bool CTqUIMenuItemCollectionImpl::InsertAfter(const CTqUIMenuItemImpl* after,
                                              CTqUIMenuItemImpl* item)
{
    if (!after)
        return InternalAdd(item, 0);
    const int index = IndexOf(after);
    return index >= 0 && InternalAdd(item, unsigned(index) + 1);
}

bool CTqUIMenuItemCollectionImpl::InternalAdd(CTqUIMenuItemImpl* item, unsigned position)
{
    if (!item || Has(item))
        return false;
    if (m_groupMember && !item->IsSeparator() && item->GetUID().empty())
        CheckItemUID(item);
    if (!item->GetOwnerGroup() && m_group)
        item->SetOwnerGroup(m_group);
    m_items.insert(m_items.begin() + std::min<size_t>(position, m_items.size()), item);
    item->SetParent(m_ownerItem);
    return true;
}

// An item without a UID gets the next "PMI_<n>" of its group that no item here holds.
void CTqUIMenuItemCollectionImpl::CheckItemUID(CTqUIMenuItemImpl* item)
{
    if (!item->GetUID().empty())
        return;
    auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
    for (;;)
    {
        const CTqString candidate =
            group ? CTqString(GetCollectionPrefix().toQString() +
                              QStringLiteral("_%1").arg(group->GetNextMenuItemIndex()++))
                  : CTqUIImpl::CreateUniqueID();
        const bool taken =
            std::any_of(m_items.begin(), m_items.end(),
                        [&](const auto* other) { return other->GetUID() == candidate; });
        if (!taken)
        {
            item->SetUID(candidate);
            return;
        }
    }
}

bool CTqUIMenuItemCollectionImpl::Remove(CTqUIMenuItemImpl* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    item->SetParent(nullptr);
    m_items.erase(m_items.begin() + index);
    if (!m_groupMember)
        return true;
    // A group's menu is no longer shown by any workspace.
    std::unique_ptr<CTqUIWorkspaceIterator> workspaces(
        GetTqUIImpl()->CreateWorkspaceIterator(true));
    for (; !workspaces->Done(); workspaces->Next())
        if (auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(workspaces->GetItem()))
            workspace->RemoveMenu(item);
    return true;
}

void CTqUIMenuItemCollectionImpl::Clear(bool destroy)
{
    for (CTqUIMenuItemImpl* item : m_items)
    {
        item->SetParent(nullptr);
        if (destroy && !item->IsRuntime())
        {
            item->SetDefinition(nullptr);
            delete item;
        }
    }
    m_items.clear();
}

CTqUIMenuItemImpl* CTqUIMenuItemCollectionImpl::Find(const CTqString& name) const
{
    for (CTqUIMenuItemImpl* item : m_items)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

CTqUIMenuItemImpl* CTqUIMenuItemCollectionImpl::GetContextMenu(int type, const CTqString& dxfName,
                                                               const CTqString& command) const
{
    if ((type == CTqUIMenuItemImpl::kObjectContext && dxfName.empty()) ||
        (type == CTqUIMenuItemImpl::kCommandSpecificContext && command.empty()))
        return nullptr;
    for (CTqUIMenuItemImpl* item : m_items)
    {
        if (item->GetType() != type)
            continue;
        if (type == CTqUIMenuItemImpl::kObjectContext && !item->GetDxfName().equalNoCase(dxfName))
            continue;
        if (type == CTqUIMenuItemImpl::kCommandSpecificContext &&
            !item->GetCommand().equalNoCase(command))
            continue;
        return item;
    }
    return nullptr;
}

void CTqUIMenuItemCollectionImpl::SetOwnerGroup(CTqUIGroup* group)
{
    m_group = group;
    for (CTqUIMenuItemImpl* item : m_items)
        item->SetOwnerGroup(group);
}

void CTqUIMenuItemCollectionImpl::PlaceAt(CTqUIMenuItemImpl* item, unsigned position)
{
    const int index = IndexOf(item);
    if (index >= 0)
        m_items.erase(m_items.begin() + index);
    m_items.insert(m_items.begin() + std::min<size_t>(position, m_items.size()), item);
    item->SetParent(m_ownerItem);
}

bool CTqUIMenuItemCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    for (QDomElement menu = element.firstChildElement(QStringLiteral("menu")); !menu.isNull();
         menu = menu.nextSiblingElement(QStringLiteral("menu")))
    {
        auto* item = new CTqUIMenuItemImpl();
        item->SetOwnerGroup(group);
        item->LoadXML(menu, group);
        if (item->IsObsolete() || !Add(item))
            delete item;
    }
    return true;
}

bool CTqUIMenuItemCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIMenuItemImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUIMenuItemCollectionImpl::CreateDiff(QDomElement& section,
                                             const CTqUIMenuItemCollectionImpl* reference) const
{
    const std::vector<CTqUIMenuItemImpl*> none;
    return CTqUIPatch::CreateOrderedDiff<CTqUIMenuItemImpl>(
        section, m_items, reference ? reference->m_items : none,
        [](QDomElement& changed, CTqUIMenuItemImpl* mine, CTqUIMenuItemImpl* other)
        { return mine->CreateDiff(changed, other); },
        [](QDomElement& added, CTqUIMenuItemImpl* mine) { mine->SaveXML(added); });
}

void CTqUIMenuItemCollectionImpl::ApplyDiff(const QDomElement& section)
{
    CTqUIPatch::ApplyOrderedDiff<CTqUIMenuItemImpl>(
        section, *this,
        [](const QDomElement& entry, CTqUIMenuItemImpl* item) { item->ApplyDiff(entry); },
        [this](const QDomElement& entry) -> CTqUIMenuItemImpl*
        {
            const CTqString uid(entry.attribute(QStringLiteral("UID"), QStringLiteral("")));
            auto* item = new CTqUIMenuItemImpl(CTqUIMenuItemImpl::kPlain, CTqString(L""),
                                               CTqString(L""), uid);
            if (uid.empty())
            {
                item->SetToSeparator();
                return item;
            }
            item->SetOwnerGroup(m_group);
            item->LoadXML(entry.firstChildElement(QStringLiteral("menu")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            return item;
        },
        [this](CTqUIMenuItemImpl* item)
        {
            if (auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group))
                group->ForgetAliases(item);
            item->SetDefinition(nullptr);
            delete item;
        });
}
