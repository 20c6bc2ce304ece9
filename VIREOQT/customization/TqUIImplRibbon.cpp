// The UI manager's ribbon operations. This program shows no ribbon, so outside modules
// that build one get nothing to fill, and there is nothing to destroy or refresh.

#include "customization/TqUIImpl.h"

CTqUIRibbonTabItem* CTqUIImpl::CreateRibbonTabItem()
{
    return nullptr;
}

CTqUIRibbonPanelItem* CTqUIImpl::CreateRibbonPanelItem()
{
    return nullptr;
}

CTqUIRibbonRowItem* CTqUIImpl::CreateRibbonRowItem()
{
    return nullptr;
}

CTqUIRibbonRowElementItem* CTqUIImpl::CreateRibbonRowElementItem()
{
    return nullptr;
}

CTqUIRibbonQuickAccessBar* CTqUIImpl::CreateRibbonQuickAccessBar()
{
    return nullptr;
}

CTqUIRibbonSystemMenuItem* CTqUIImpl::CreateRibbonSystemMenuItem()
{
    return nullptr;
}

CTqUIRibbonQuickAccessBarItem* CTqUIImpl::CreateRibbonQuickAccessBarItem()
{
    return nullptr;
}

void CTqUIImpl::DestroyRibbonTabItem(CTqUIRibbonTabItem*) {}

void CTqUIImpl::DestroyRibbonPanelItem(CTqUIRibbonPanelItem*) {}

void CTqUIImpl::DestroyRibbonRowItem(CTqUIRibbonRowItem*) {}

void CTqUIImpl::DestroyRibbonRowElementItem(CTqUIRibbonRowElementItem*) {}

void CTqUIImpl::DestroyRibbonQuickAccessBar(CTqUIRibbonQuickAccessBar*) {}

void CTqUIImpl::DestroyRibbonSystemMenuItem(CTqUIRibbonSystemMenuItem*) {}

void CTqUIImpl::DestroyRibbonQuickAccessBarItem(CTqUIRibbonQuickAccessBarItem*) {}

void CTqUIImpl::UpdateRibbon() {}
