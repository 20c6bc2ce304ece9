/*
 * Holds a group's temporary override keys and finds them by place, key sequence or UID. Keys come
 * from the group file, a CUI file or a patch; each time the UI manager creates one with an empty
 * UID, the key is filled from XML and then goes to Add. That order matters, because reading a
 * "key" element overwrites the UID. Patches match keys by UID, so CreateDiff and ApplyDiff must
 * name the same "id" attribute.
 */
#include "customization/TqUITempOverrideKeysCollectionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "customization/TqUIPatch.h"
#include "customization/TqUITempOverrideKeyImpl.h"

#include <OdRoot/OdError.h>

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

CTqUITempOverrideKeysCollectionImpl::~CTqUITempOverrideKeysCollectionImpl()
{
    // CTqUITempOverrideKeyImpl::IsRuntime answers false, so its keys are destroyed here, through a
    // UI manager that must still exist.
    for (CTqUITempOverrideKeyImpl* item : m_items)
        if (!item->IsRuntime())
            GetTqUIImpl()->DestroyTempOverrideKey(item);
}

bool CTqUITempOverrideKeysCollectionImpl::Add(CTqUITempOverrideKeyImpl* item)
{
    if (!item)
        return false;
    // Only a key without a group gets this one; a group set earlier is kept.
    if (!item->GetOwnerGroup() && m_group)
        item->SetOwnerGroup(m_group);
    TqUIGiveFreeUID(item, m_items, m_group, GetCollectionPrefix(),
                    &CTqUIGroupImpl::GetNextTempOverrideKeyIndex);
    m_items.push_back(item);
    return true;
}

bool CTqUITempOverrideKeysCollectionImpl::Remove(CTqUITempOverrideKeyImpl* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    // A key that is not in the list is no error. A removed key keeps its owner group pointer, and
    // the caller now has to destroy it.
    if (found != m_items.end())
        m_items.erase(found);
    return true;
}

CTqUITempOverrideKeyImpl* CTqUITempOverrideKeysCollectionImpl::GetItem(unsigned index) const
{
    // A bad index throws, while the lookups by key sequence and by UID answer null.
    if (index >= m_items.size())
        throw OdError_InvalidIndex();
    return m_items[index];
}

CTqUITempOverrideKeyImpl*
CTqUITempOverrideKeysCollectionImpl::GetItem(const QKeySequence& keys) const
{
    // When two keys share a sequence, the earlier in the list wins. An empty sequence is compared
    // like any other and finds the first key that has none.
    for (CTqUITempOverrideKeyImpl* item : m_items)
        if (item->GetKeySequence() == keys)
            return item;
    return nullptr;
}

CTqUITempOverrideKeyImpl* CTqUITempOverrideKeysCollectionImpl::FindByUID(const CTqString& uid) const
{
    for (CTqUITempOverrideKeyImpl* item : m_items)
        if (item->GetUID() == uid)
            return item;
    return nullptr;
}

bool CTqUITempOverrideKeysCollectionImpl::LoadXML(const QDomElement& element)
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = element.firstChildElement(QStringLiteral("key")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("key")))
    {
        CTqUITempOverrideKeyImpl* item = ui->CreateTempOverrideKey(CTqString());
        item->SetOwnerGroup(m_group);
        item->LoadXML(child);
        // An obsolete key is destroyed before it takes a UID or a place in the list.
        if (item->IsObsolete() || !Add(item))
            ui->DestroyTempOverrideKey(item);
    }
    return true;
}

bool CTqUITempOverrideKeysCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUITempOverrideKeyImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUITempOverrideKeysCollectionImpl::CreateDiff(
    QDomElement& section, const CTqUITempOverrideKeysCollectionImpl* reference) const
{
    // A null reference is treated as an empty list, so no key here has a counterpart.
    return CTqUIPatch::CreateKeyedDiff<CTqUITempOverrideKeyImpl>(
        section, m_items, reference ? reference->m_items : decltype(m_items)(),
        QStringLiteral("id"),
        [](const CTqUITempOverrideKeyImpl* item) { return item->GetUID().toQString(); });
}

void CTqUITempOverrideKeysCollectionImpl::ApplyDiff(const QDomElement& section)
{
    CTqUIPatch::ApplyKeyedDiff<CTqUITempOverrideKeyImpl>(
        section, QStringLiteral("id"),
        [this](const QString& id) { return FindByUID(CTqString(id)); },
        [this](CTqUITempOverrideKeyImpl* item)
        {
            // Taken out by a patch, it is nobody's any more.
            Remove(item);
            // Destroying comes after Remove, or m_items would keep a dangling pointer.
            GetTqUIImpl()->DestroyTempOverrideKey(item);
        },
        [this](const QDomElement& entry)
        {
            CTqUITempOverrideKeyImpl* item = GetTqUIImpl()->CreateTempOverrideKey(CTqString());
            item->SetOwnerGroup(m_group);
            // The full "key" element sits inside the patch entry. Its own "uid" attribute, not the
            // entry's "id", becomes the UID.
            item->LoadXML(entry.firstChildElement(QStringLiteral("key")));
            Add(item);
        });
}

bool CTqUITempOverrideKeysCollectionImpl::LoadCUI(const QDomElement& root, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    bool result = true;
    const QString tag = QStringLiteral("Override");
    for (QDomElement child = root.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
    {
        // The group parameter serves to look up macros; the key's owner group comes from m_group,
        // in Add.
        CTqUITempOverrideKeyImpl* item = ui->CreateTempOverrideKey(CTqString());
        result = item->LoadCUI(child, group);
        if (!result || !Add(item))
            ui->DestroyTempOverrideKey(item);
    }
    return result;
}

bool CTqUITempOverrideKeysCollectionImpl::SaveVUI(QDomElement&) const
{
    return false;
}
