/*
 * Manages a group's double-click actions, from creation through the UI manager to their
 * destruction there. Loading and patching share one pattern: create an empty action, let it read
 * its element, then Add it, or destroy it when it is not taken. Lookups go by class name for
 * double clicks and by UID for patches. An action must leave the list before it is destroyed,
 * because the destructor walks whatever is still in it.
 */
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"

#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "customization/TqUIPatch.h"

#include <OdRoot/OdError.h>

#include <QDomDocument>
#include <QDomElement>
#include <QUuid>

#include <algorithm>

CTqUIDoubleClickActionsCollectionImpl::~CTqUIDoubleClickActionsCollectionImpl()
{
    // Runtime actions are passed over and not destroyed here; the others go back to the UI manager
    // that creates them.
    for (CTqUIDoubleClickActionImpl* item : m_items)
        if (!item->IsRuntime())
            GetTqUIImpl()->DestroyDoubleClickAction(item);
}

bool CTqUIDoubleClickActionsCollectionImpl::Add(CTqUIDoubleClickActionImpl* item)
{
    // On false the caller still has the item and must dispose of it, as the loaders below do.
    return TqUIAppendFlatItem(m_items, item, m_group, GetCollectionPrefix(),
                              &CTqUIGroupImpl::GetNextDoubleClickActionIndex);
}


bool CTqUIDoubleClickActionsCollectionImpl::Remove(CTqUIDoubleClickActionImpl* item)
{
    // Takes the action off the list without destroying it; ApplyDiff does that as a separate step.
    return TqUITakeFlatItem(m_items, item);
}

CTqUIDoubleClickActionImpl* CTqUIDoubleClickActionsCollectionImpl::GetItem(unsigned index) const
{
    return TqUIFlatItemAt(m_items, index);
}

CTqUIDoubleClickActionImpl*
CTqUIDoubleClickActionsCollectionImpl::GetItem(const CTqString& className) const
{
    // Actions read from a CUI file have an empty class name, so an empty search text would
    // otherwise match the first of them.
    if (className.empty())
        return nullptr;
    // When two actions name the same class, the earlier one in the list answers.
    for (CTqUIDoubleClickActionImpl* item : m_items)
        if (item->GetDxfClassName() == className)
            return item;
    return nullptr;
}

CTqUIDoubleClickActionImpl*
CTqUIDoubleClickActionsCollectionImpl::FindByUID(const CTqString& uid) const
{
    for (CTqUIDoubleClickActionImpl* item : m_items)
        if (item->GetUID() == uid)
            return item;
    return nullptr;
}

bool CTqUIDoubleClickActionsCollectionImpl::LoadXML(const QDomElement& element,
                                                    CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = element.firstChildElement(QStringLiteral("action")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("action")))
    {
        CTqUIDoubleClickActionImpl* item = ui->CreateDoubleClickAction(CTqString(), CTqString());
        // Set before Add, so the action already knows its group while it reads its element.
        item->SetOwnerGroup(group);
        item->LoadXML(child, group);
        // The order of the test matters: an obsolete action is never offered to Add, so it can be
        // destroyed without taking it off the list first.
        if (item->IsObsolete() || !Add(item))
            ui->DestroyDoubleClickAction(item);
    }
    return true;
}

bool CTqUIDoubleClickActionsCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIDoubleClickActionImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUIDoubleClickActionsCollectionImpl::CreateDiff(
    QDomElement& section, const CTqUIDoubleClickActionsCollectionImpl* reference) const
{
    // Actions are matched by UID, written as "id". A null reference is compared as an empty list.
    return CTqUIPatch::CreateKeyedDiff<CTqUIDoubleClickActionImpl>(
        section, m_items, reference ? reference->m_items : decltype(m_items)(),
        QStringLiteral("id"), [](const CTqUIDoubleClickActionImpl* item)
        { return item->GetUID().toQString(); });
}

void CTqUIDoubleClickActionsCollectionImpl::ApplyDiff(const QDomElement& section)
{
    // The three functions handed over find an action by UID, take one out, and build one from an
    // "added" entry.
    CTqUIPatch::ApplyKeyedDiff<CTqUIDoubleClickActionImpl>(
        section, QStringLiteral("id"),
        [this](const QString& id) { return FindByUID(CTqString(id)); },
        [this](CTqUIDoubleClickActionImpl* item)
        {
            // Taken out by a patch, it is nobody's any more.
            Remove(item);
            // The action has to be off the list by now, or the destructor would later reach a
            // destroyed object.
            GetTqUIImpl()->DestroyDoubleClickAction(item);
        },
        [this](const QDomElement& entry)
        {
            CTqUIDoubleClickActionImpl* item =
                GetTqUIImpl()->CreateDoubleClickAction(CTqString(), CTqString());
            item->SetOwnerGroup(m_group);
            // The content comes from the "action" element nested in the entry, including the UID.
            // Without an owner group the cast gives null and the new action gets no definition.
            item->LoadXML(entry.firstChildElement(QStringLiteral("action")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            if (!Add(item))
                GetTqUIImpl()->DestroyDoubleClickAction(item);
        });
}

bool CTqUIDoubleClickActionsCollectionImpl::LoadCUI(const QDomElement& root,
                                                    CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    bool result = true;
    const QString tag = QStringLiteral("DoubleClickAction");
    for (QDomElement child = root.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
    {
        // No owner group is set before reading, unlike in LoadXML: LoadCUI looks its macro up in
        // the group passed to it. There is no obsolete test either, as LoadCUI does not set that
        // flag.
        CTqUIDoubleClickActionImpl* item = ui->CreateDoubleClickAction(CTqString(), CTqString());
        result = item->LoadCUI(child, group);
        // An action that was not added belongs to nobody, so it is destroyed at once.
        if (!result || !Add(item))
            ui->DestroyDoubleClickAction(item);
    }
    return result;
}

bool CTqUIDoubleClickActionsCollectionImpl::SaveCUI(QDomElement&) const
{
    return false;
}
