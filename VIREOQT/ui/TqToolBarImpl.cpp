#include "ui/TqToolBarImpl.h"

#include "customization/TqUIToolbarItem.h"

CTqToolBarImpl::CTqToolBarImpl(QWidget* parent, CTqUIGroup* group, CTqUIToolbarItem* item)
    : QToolBar(parent), m_group(group), m_item(item)
{
}

void CTqToolBarImpl::toggleView(bool visible)
{
    setVisible(visible);
    if (m_item)
        m_item->SetVisible(visible);
}
