#include "ui/TqWorkspaceImpl.h"

CTqWorkspaceImpl::CTqWorkspaceImpl(QWidget* parent) : QMdiArea(parent)
{
    setActivationOrder(QMdiArea::CreationOrder);
    setViewMode(QMdiArea::SubWindowView);
}
