/*
 * Keeps a group's tablet menus in a list and moves them in from XML and out to it. Both loaders
 * have the UI manager create a menu, let the menu read its own element and pass it to Add, which
 * settles UID and group and appends it. A menu that is not taken goes back to the UI manager to be
 * destroyed. SaveXML writes the menus in list order.
 */
#include "customization/TqUITabletMenusCollectionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemCollectionBase.h"
#include "customization/TqUITabletMenuImpl.h"

#include <QDomElement>

#include <algorithm>

CTqUITabletMenusCollectionImpl::~CTqUITabletMenusCollectionImpl()
{
    // Runtime menus are left alive. The others are destroyed through the UI manager, which must
    // therefore still exist when the collection goes.
    for (CTqUITabletMenuImpl* menu : m_items)
        if (!menu->IsRuntime())
            GetTqUIImpl()->DestroyTabletMenu(menu);
}

void CTqUITabletMenusCollectionImpl::SetOwnerGroup(CTqUIGroup* group)
{
    m_group = group;
    for (CTqUITabletMenuImpl* menu : m_items)
        menu->SetOwnerGroup(group);
}

bool CTqUITabletMenusCollectionImpl::Add(CTqUITabletMenuImpl* menu)
{
    if (!menu)
        return false;
    TqUIGiveFreeUID(menu, m_items, m_group, GetCollectionPrefix(),
                    &CTqUIGroupImpl::GetNextTabletMenuIndex);
    // A menu that already has a group keeps it, even if it is another one.
    if (!menu->GetOwnerGroup() && m_group)
        menu->SetOwnerGroup(m_group);
    m_items.push_back(menu);
    return true;
}

bool CTqUITabletMenusCollectionImpl::Remove(CTqUITabletMenuImpl* menu)
{
    const auto found = std::find(m_items.begin(), m_items.end(), menu);
    if (!menu || found == m_items.end())
        return false;
    m_items.erase(found);
    // The cells are emptied once the menu is out of the list; its owner group is left as it was.
    for (int row = 0; row < menu->GetRowsNumber(); ++row)
        for (int column = 0; column < menu->GetColumnsNumber(); ++column)
            menu->SetItem(row, column, nullptr);
    return true;
}

CTqUITabletMenuImpl* CTqUITabletMenusCollectionImpl::GetItem(unsigned index) const
{
    return TqUIFlatItemAt(m_items, index);
}

bool CTqUITabletMenusCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = element.firstChildElement(QStringLiteral("menu")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("menu")))
    {
        CTqUITabletMenuImpl* menu = ui->CreateTabletMenu();
        menu->SetOwnerGroup(group);
        menu->LoadXML(child, group);
        // The obsolete test comes first, so such a menu never reaches Add. No list holds it then,
        // so it has to be destroyed here or it would leak.
        if (menu->IsObsolete() || !Add(menu))
            ui->DestroyTabletMenu(menu);
    }
    return true;
}

bool CTqUITabletMenusCollectionImpl::LoadCUI(const QDomElement& root, CTqUIGroupImpl* group)
{
    CTqUIImpl* ui = GetTqUIImpl();
    for (QDomElement child = root.firstChildElement(QStringLiteral("TabletMenu")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("TabletMenu")))
    {
        CTqUITabletMenuImpl* menu = ui->CreateTabletMenu();
        // No group is set before reading; Add fills in the collection's own if the menu still has
        // none.
        menu->LoadCUI(child, group);
        if (!Add(menu))
            ui->DestroyTabletMenu(menu);
    }
    return true;
}

bool CTqUITabletMenusCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUITabletMenuImpl* menu : m_items)
        menu->SaveXML(element);
    return true;
}
