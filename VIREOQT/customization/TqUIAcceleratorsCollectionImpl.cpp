/*
 * Keeps a group's shortcut keys in order, while the UI manager creates and destroys the items.
 * Loading, patching and menu import share one course: create an item, let it read its element, Add
 * it, and destroy it if it is not taken. Reading an item already puts its live shortcuts up, and
 * these push out built-in function keys of the same name. Remove and LoadXML therefore finish by
 * restoring the built-in ones that are missing.
 */
#include "customization/TqUIAcceleratorsCollectionImpl.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "customization/TqUIPatch.h"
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
    // IsRuntime is constantly false for this item type, so each item left here is destroyed. The
    // UI manager is called for it and has to outlive a collection that still holds items.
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
    // An item that is not here returns early, before its keys could cost another item its live
    // shortcut.
    if (!TqUITakeFlatItem(m_items, item))
        return false;
    const QKeySequence keys = item->GetKeySequence();
    CTqUIAcceleratorImpl::RemoveKeySequence(keys);
    // Must follow the removal, since a built-in shortcut comes back only where its keys are free:
    // after an F3 item has gone, F3 gets its built-in shortcut again.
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
    // Definitions are compared by address, not by id. With two keys for one definition the earlier
    // item wins, and keys stays untouched when none matches.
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
        // The owner group comes before LoadXML, because the item ties its definition to the group
        // it already has.
        item->SetOwnerGroup(group);
        item->LoadXML(child, group);
        // An obsolete item never reaches Add. It put no live shortcut up, so destroying it leaves
        // those of other items with the same keys in place.
        if (item->IsObsolete() || !Add(item))
            ui->DestroyAccelerator(item);
    }
    // Once after the loop is enough, as it goes over the windows and fills whatever gaps the
    // loaded items left.
    restorePredefinedShortcuts();
    return true;
}

bool CTqUIAcceleratorsCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIAcceleratorImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

CTqUIAcceleratorImpl* CTqUIAcceleratorsCollectionImpl::FindByUID(const CTqString& uid) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const CTqUIAcceleratorImpl* item)
                                    { return item->GetUID() == uid; });
    return found == m_items.end() ? nullptr : *found;
}

bool CTqUIAcceleratorsCollectionImpl::CreateDiff(
    QDomElement& section, const CTqUIAcceleratorsCollectionImpl* reference) const
{
    // A missing reference is compared as an empty list.
    return CTqUIPatch::CreateKeyedDiff<CTqUIAcceleratorImpl>(
        section, m_items, reference ? reference->m_items : decltype(m_items)(),
        QStringLiteral("id"),
        [](const CTqUIAcceleratorImpl* item) { return item->GetUID().toQString(); });
}

void CTqUIAcceleratorsCollectionImpl::ApplyDiff(const QDomElement& section)
{
    CTqUIPatch::ApplyKeyedDiff<CTqUIAcceleratorImpl>(
        section, QStringLiteral("id"),
        [this](const QString& id) { return FindByUID(CTqString(id)); },
        [this](CTqUIAcceleratorImpl* item)
        {
            // Nothing else holds a key a patch removed: it goes at once.
            if (Remove(item))
                GetTqUIImpl()->DestroyAccelerator(item);
        },
        [this](const QDomElement& entry)
        {
            CTqUIImpl* ui = GetTqUIImpl();
            CTqUIAcceleratorImpl* item = ui->CreateAccelerator(nullptr, CTqString(L""));
            item->SetOwnerGroup(m_group);
            // The patch entry wraps a complete "shortcut" element, so the item reads it just as
            // from a file. Without a group of the expected class the cast gives null and the item
            // gets no definition.
            item->LoadXML(entry.firstChildElement(QStringLiteral("shortcut")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            if (!Add(item))
                ui->DestroyAccelerator(item);
        });
}

bool CTqUIAcceleratorsCollectionImpl::LoadCUI(const QDomElement& root, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    bool result = true;
    for (QDomElement child = root.firstChildElement(QStringLiteral("MenuAccelerator"));
         !child.isNull(); child = child.nextSiblingElement(QStringLiteral("MenuAccelerator")))
    {
        CTqUIAcceleratorImpl* item = ui->CreateAccelerator(nullptr, CTqString());
        result = item->LoadCUI(child, group);
        // The item was given no group before LoadCUI; Add supplies this collection's group.
        if (!result || !Add(item))
            ui->DestroyAccelerator(item);
    }
    return result;
}

bool CTqUIAcceleratorsCollectionImpl::SaveCUI(QDomElement&) const
{
    return false;
}
