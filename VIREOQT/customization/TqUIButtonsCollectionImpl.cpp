#include "customization/TqUIButtonsCollectionImpl.h"

#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "customization/TqUIPatch.h"

#include <OdRoot/OdError.h>

#include <QDomDocument>
#include <QDomElement>
#include <QUuid>

#include <algorithm>

CTqUIButtonsCollectionImpl::~CTqUIButtonsCollectionImpl()
{
    for (CTqUIButtonImpl* item : m_items)
        if (!item->IsRuntime())
            GetTqUIImpl()->DestroyMouseButton(item);
}

void CTqUIButtonsCollectionImpl::SetOwnerGorup(CTqUIGroup* group)
{
    m_group = group;
    for (CTqUIButtonImpl* item : m_items)
        item->SetOwnerGroup(group);
}

bool CTqUIButtonsCollectionImpl::Add(CTqUIButtonImpl* item)
{
    if (!item)
        return false;
    if (!item->GetOwnerGroup() && m_group)
        item->SetOwnerGroup(m_group);
    CheckItemUID(item);
    m_items.push_back(item);
    return true;
}

// An entry without a UID gets the next "MB_<n>" of its group that no entry here holds;
// all button collections of a group count on together.
void CTqUIButtonsCollectionImpl::CheckItemUID(CTqUIButtonImpl* item)
{
    TqUIGiveFreeUID(item, m_items, m_group, GetCollectionPrefix(), &CTqUIGroupImpl::GetNextButtonIndex);
}

bool CTqUIButtonsCollectionImpl::Remove(CTqUIButtonImpl* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (!item || found == m_items.end())
        return false;
    m_items.erase(found);
    item->SetDefinition(nullptr);
    return true;
}

CTqUIButtonImpl* CTqUIButtonsCollectionImpl::GetItem(unsigned index) const
{
    if (index >= m_items.size())
        throw OdError_InvalidIndex();
    return m_items[index];
}

CTqUIButtonImpl* CTqUIButtonsCollectionImpl::GetButton(int buttonNumber) const
{
    for (CTqUIButtonImpl* item : m_items)
        if (item->GetButtonNumber() == buttonNumber)
            return item;
    return nullptr;
}

bool CTqUIButtonsCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = element.firstChildElement(QStringLiteral("click")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("click")))
    {
        CTqUIButtonImpl* item = ui->CreateMouseButton(nullptr, 0, CTqString());
        item->SetOwnerGroup(group);
        item->LoadXML(child, group);
        if (item->IsObsolete() || !Add(item))
            ui->DestroyMouseButton(item);
    }
    return true;
}

bool CTqUIButtonsCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIButtonImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUIButtonsCollectionImpl::CreateDiff(QDomElement& section,
                                            const CTqUIButtonsCollectionImpl* reference) const
{
    return CTqUIPatch::CreateKeyedDiff<CTqUIButtonImpl>(
        section, m_items, reference ? reference->m_items : decltype(m_items)(),
        QStringLiteral("button_number"),
        [](const CTqUIButtonImpl* item) { return QString::number(item->GetButtonNumber()); });
}

void CTqUIButtonsCollectionImpl::ApplyDiff(const QDomElement& section)
{
    CTqUIPatch::ApplyKeyedDiff<CTqUIButtonImpl>(
        section, QStringLiteral("button_number"),
        [this](const QString& number) { return GetButton(number.toInt()); },
        [this](CTqUIButtonImpl* item)
        {
            // Taken out by a patch, it is nobody's any more.
            Remove(item);
            GetTqUIImpl()->DestroyMouseButton(item);
        },
        [this](const QDomElement& entry)
        {
            CTqUIButtonImpl* item = GetTqUIImpl()->CreateMouseButton(nullptr, 0, CTqString());
            item->SetOwnerGroup(m_group);
            item->LoadXML(entry.firstChildElement(QStringLiteral("click")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            if (!Add(item))
                GetTqUIImpl()->DestroyMouseButton(item);
        });
}
