#include "customization/TqUIAcceleratorsCollectionImpl.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "ui/TqPredefinedShortcut.h"

#include <OdRoot/OdError.h>

#include <QDomElement>
#include <QUuid>

#include <algorithm>

namespace
{
// The built-in F1 to F11 shortcuts come back wherever no shortcut holds those keys.
void restorePredefinedShortcuts()
{
    for (QWidget* window : CTqUIAcceleratorImpl::GetAcceleratorWindows())
        CTqPredefinedShortcut::CreateMissing(window);
}
} // namespace

CTqUIAcceleratorsCollectionImpl::~CTqUIAcceleratorsCollectionImpl()
{
    for (CTqUIAcceleratorImpl* item : m_items)
        if (!item->IsRuntime())
            GetTqUIImpl()->DestroyAccelerator(item);
}

bool CTqUIAcceleratorsCollectionImpl::Add(CTqUIAcceleratorImpl* item)
{
    if (!item)
        return false;
    if (!item->GetOwnerGroup() && m_group)
        item->SetOwnerGroup(m_group);
    CheckItemUID(item);
    m_items.push_back(item);
    return true;
}

// An item without a UID gets the next "MA_<n>" of its group that no item here holds.
void CTqUIAcceleratorsCollectionImpl::CheckItemUID(CTqUIAcceleratorImpl* item)
{
    TqUIGiveFreeUID(item, m_items, m_group, GetCollectionPrefix(), &CTqUIGroupImpl::GetNextAcceleratorIndex);
}

bool CTqUIAcceleratorsCollectionImpl::Remove(CTqUIAcceleratorImpl* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (!item || found == m_items.end())
        return false;
    m_items.erase(found);
    item->SetDefinition(nullptr);
    const QKeySequence keys = item->GetKeySequence();
    CTqUIAcceleratorImpl::RemoveKeySequence(keys);
    restorePredefinedShortcuts();
    return true;
}

CTqUIAcceleratorImpl* CTqUIAcceleratorsCollectionImpl::GetItem(unsigned index) const
{
    if (index >= m_items.size())
        throw OdError_InvalidIndex();
    return m_items[index];
}

bool CTqUIAcceleratorsCollectionImpl::ResolveDefinition(const CTqUIItemDefinitionImpl* definition,
                                                        QKeySequence& keys) const
{
    for (const CTqUIAcceleratorImpl* item : m_items)
        if (item->GetDefinition() == definition)
        {
            keys = item->GetKeySequence();
            return true;
        }
    return false;
}

bool CTqUIAcceleratorsCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = element.firstChildElement(QStringLiteral("shortcut")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("shortcut")))
    {
        CTqUIAcceleratorImpl* item = ui->CreateAccelerator(nullptr, CTqString());
        item->SetOwnerGroup(group);
        item->LoadXML(child, group);
        if (item->IsObsolete() || !Add(item))
            ui->DestroyAccelerator(item);
    }
    restorePredefinedShortcuts();
    return true;
}

bool CTqUIAcceleratorsCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIAcceleratorImpl* item : m_items)
        item->SaveXML(element);
    return true;
}
