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
    return TqUIAppendFlatItem(m_items, item, m_group, GetCollectionPrefix(),
                              &CTqUIGroupImpl::GetNextAcceleratorIndex);
}


bool CTqUIAcceleratorsCollectionImpl::Remove(CTqUIAcceleratorImpl* item)
{
    if (!TqUITakeFlatItem(m_items, item))
        return false;
    const QKeySequence keys = item->GetKeySequence();
    CTqUIAcceleratorImpl::RemoveKeySequence(keys);
    restorePredefinedShortcuts();
    return true;
}

CTqUIAcceleratorImpl* CTqUIAcceleratorsCollectionImpl::GetItem(unsigned index) const
{
    return TqUIFlatItemAt(m_items, index);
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
