/*
 * Keeps a group's device buttons in order and finds them by button number. As with other items,
 * the UI manager creates and destroys them, and an entry that is loaded but not taken by Add is
 * destroyed at once. Patches also identify an entry by its number and not by its UID, so GetButton
 * serves both lookup and patching.
 */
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
    // Runtime items are passed over; the UI manager destroys the rest.
    for (CTqUIButtonImpl* item : m_items)
        if (!item->IsRuntime())
            GetTqUIImpl()->DestroyMouseButton(item);
}

void CTqUIButtonsCollectionImpl::SetOwnerGorup(CTqUIGroup* group)
{
    m_group = group;
    // The items keep a group pointer of their own, so a change has to be handed on to each of
    // them; that also brings their definitions into the new group.
    for (CTqUIButtonImpl* item : m_items)
        item->SetOwnerGroup(group);
}

bool CTqUIButtonsCollectionImpl::Add(CTqUIButtonImpl* item)
{
    return TqUIAppendFlatItem(m_items, item, m_group, GetCollectionPrefix(),
                              &CTqUIGroupImpl::GetNextButtonIndex);
}


bool CTqUIButtonsCollectionImpl::Remove(CTqUIButtonImpl* item)
{
    return TqUITakeFlatItem(m_items, item);
}

CTqUIButtonImpl* CTqUIButtonsCollectionImpl::GetItem(unsigned index) const
{
    return TqUIFlatItemAt(m_items, index);
}

CTqUIButtonImpl* CTqUIButtonsCollectionImpl::GetButton(int buttonNumber) const
{
    // Nothing here keeps numbers unique: when two entries share one, the earlier is found. Null
    // means that no entry has the number.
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
        // Set before LoadXML, which links the definition to the item's own group.
        item->SetOwnerGroup(group);
        item->LoadXML(child, group);
        // The obsolete test comes first, so such an entry is destroyed without having been in the
        // list.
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
    // The key is the number as text, such as "3" for button 3. Without a reference the comparison
    // runs against an empty list.
    return CTqUIPatch::CreateKeyedDiff<CTqUIButtonImpl>(
        section, m_items, reference ? reference->m_items : decltype(m_items)(),
        QStringLiteral("button_number"),
        [](const CTqUIButtonImpl* item) { return QString::number(item->GetButtonNumber()); });
}

void CTqUIButtonsCollectionImpl::ApplyDiff(const QDomElement& section)
{
    // The first callback turns the key text back into a number, "3" into 3, and looks for the
    // entry in the current list.
    CTqUIPatch::ApplyKeyedDiff<CTqUIButtonImpl>(
        section, QStringLiteral("button_number"),
        [this](const QString& number) { return GetButton(number.toInt()); },
        [this](CTqUIButtonImpl* item)
        {
            // Taken out by a patch, it is nobody's any more.
            Remove(item);
            // Only after Remove, or the list would keep a pointer to a destroyed item.
            GetTqUIImpl()->DestroyMouseButton(item);
        },
        [this](const QDomElement& entry)
        {
            CTqUIButtonImpl* item = GetTqUIImpl()->CreateMouseButton(nullptr, 0, CTqString());
            item->SetOwnerGroup(m_group);
            // The entry holds a whole "click" element, read in the same way as one from a file.
            item->LoadXML(entry.firstChildElement(QStringLiteral("click")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            if (!Add(item))
                GetTqUIImpl()->DestroyMouseButton(item);
        });
}

bool CTqUIButtonsCollectionImpl::LoadCUI(const QDomElement& buttonGroup, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    bool result = true;
    // Numbering starts at 2 and moves on only for entries whose macro is found. Of three entries
    // with an unknown macro in the second, the first becomes button 2 and the third button 3.
    int number = 2;
    const QString tag = QStringLiteral("ButtonItem");
    for (QDomElement child = buttonGroup.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
    {
        CTqUIButtonImpl* item = ui->CreateMouseButton(nullptr, 0, CTqString());
        result = item->LoadCUI(child, group, number);
        if (!result)
        {
            ui->DestroyMouseButton(item);
            continue;
        }
        if (!Add(item))
            ui->DestroyMouseButton(item);
        ++number;
    }
    // This is the answer of the last entry alone: a failure followed by a success gives true, and
    // so does a group with no entries.
    return result;
}

bool CTqUIButtonsCollectionImpl::SaveCUI(QDomElement&) const
{
    return false;
}
