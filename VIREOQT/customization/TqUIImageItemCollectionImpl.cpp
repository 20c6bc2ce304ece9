#include "customization/TqUIImageItemCollectionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "customization/TqUIPatch.h"

#include <QDomElement>

#include <algorithm>

CTqUIImageItemCollectionImpl::~CTqUIImageItemCollectionImpl()
{
    Clear(true);
}

void CTqUIImageItemCollectionImpl::SetOwnerGroup(CTqUIGroup* group)
{
    m_group = group;
    for (CTqUIImageItemImpl* item : m_items)
        item->SetOwnerGroup(group);
}

bool CTqUIImageItemCollectionImpl::Add(CTqUIImageItemImpl* item)
{
    if (!item)
        return false;
    if (!item->GetOwnerGroup() && m_group)
        item->SetOwnerGroup(m_group);
    TqUIGiveFreeUID(item, m_items, m_group, GetCollectionPrefix(),
                    &CTqUIGroupImpl::GetNextImageItemIndex);
    m_items.push_back(item);
    return true;
}

bool CTqUIImageItemCollectionImpl::Remove(CTqUIImageItemImpl* item)
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (!item || found == m_items.end())
        return false;
    m_items.erase(found);
    item->SetDefinition(nullptr);
    return true;
}

CTqUIImageItemImpl* CTqUIImageItemCollectionImpl::GetItem(unsigned index) const
{
    return index < m_items.size() ? m_items[index] : nullptr;
}

CTqUIImageItemImpl* CTqUIImageItemCollectionImpl::GetItem(const CTqString& name) const
{
    if (name.empty())
        return nullptr;
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const CTqUIImageItemImpl* item)
                                    { return item->GetName() == name; });
    return found == m_items.end() ? nullptr : *found;
}

CTqUIImageItemImpl* CTqUIImageItemCollectionImpl::Find(const CTqString& name) const
{
    const QString wanted = name.toQString();
    const auto found = std::find_if(
        m_items.begin(), m_items.end(), [&](const CTqUIImageItemImpl* item)
        { return item->GetName().toQString().compare(wanted, Qt::CaseInsensitive) == 0; });
    return found == m_items.end() ? nullptr : *found;
}

bool CTqUIImageItemCollectionImpl::Has(const CTqUIImageItemImpl* item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void CTqUIImageItemCollectionImpl::Clear(bool destroy)
{
    if (destroy)
        for (CTqUIImageItemImpl* item : m_items)
        {
            item->SetParent(nullptr);
            item->SetDefinition(nullptr);
            GetTqUIImpl()->DestroyImageItem(item);
        }
    m_items.clear();
}

bool CTqUIImageItemCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    if (element.isNull())
        return false;
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = element.firstChildElement(QStringLiteral("imagemenu"));
         !child.isNull(); child = child.nextSiblingElement(QStringLiteral("imagemenu")))
    {
        CTqUIImageItemImpl* item = ui->CreateImageItem(CTqString(L""), CTqString(L""));
        item->SetOwnerGroup(group);
        item->LoadXML(child, group);
        if (!Add(item))
            ui->DestroyImageItem(item);
    }
    return true;
}

bool CTqUIImageItemCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIImageItemImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUIImageItemCollectionImpl::CreateDiff(QDomElement& section,
                                              const CTqUIImageItemCollectionImpl* reference) const
{
    const std::vector<CTqUIImageItemImpl*> none;
    return CTqUIPatch::CreateOrderedDiff<CTqUIImageItemImpl>(
        section, m_items, reference ? reference->m_items : none,
        [](QDomElement& changed, CTqUIImageItemImpl* mine, CTqUIImageItemImpl* other)
        { return mine->CreateDiff(changed, other); },
        [](QDomElement& added, CTqUIImageItemImpl* mine) { mine->SaveXML(added); });
}

void CTqUIImageItemCollectionImpl::ApplyDiff(const QDomElement& section)
{
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIPatch::ApplyOrderedDiff<CTqUIImageItemImpl>(
        section, *this,
        [](const QDomElement& entry, CTqUIImageItemImpl* item) { item->ApplyDiff(entry); },
        [this, ui](const QDomElement& entry) -> CTqUIImageItemImpl*
        {
            const CTqString uid(entry.attribute(QStringLiteral("UID"), QStringLiteral("")));
            CTqUIImageItemImpl* item = ui->CreateImageItem(CTqString(L""), uid);
            if (uid.empty())
            {
                item->SetToSeparator();
                return item;
            }
            item->SetOwnerGroup(m_group);
            item->LoadXML(entry.firstChildElement(QStringLiteral("imagemenu")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            return item;
        },
        [ui](CTqUIImageItemImpl* item)
        {
            item->SetDefinition(nullptr);
            ui->DestroyImageItem(item);
        });
}

void CTqUIImageItemCollectionImpl::PlaceAt(CTqUIImageItemImpl* item, unsigned position)
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found != m_items.end())
        m_items.erase(found);
    m_items.insert(m_items.begin() + std::min<size_t>(position, m_items.size()), item);
}
