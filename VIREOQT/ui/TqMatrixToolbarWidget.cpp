#include "ui/TqMatrixToolbarWidget.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "ui/TqToolBarImpl.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

CTqMatrixToolbarWidget::CTqMatrixToolbarWidget(CTqUIToolbarItem* item, QWidget* parent)
    : QWidget(parent), m_item(item), m_header(new QToolButton(this)), m_buttons(new QToolBar(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setAutoRaise(true);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setText(item ? item->GetName().toQString() : QString());
    layout->addWidget(m_header);
    layout->addWidget(m_buttons);
    connect(m_header, &QToolButton::clicked, this, [this]() { expandToolbar(!m_expanded); });
    syncToolbar();
    if (item && !item->IsExpanded())
        expandToolbar(false);
}

void CTqMatrixToolbarWidget::syncToolbar()
{
    m_buttons->clear();
    if (!m_item)
        return;
    m_buttons->setIconSize(CTqUIImpl::GetToolbarIconSize());
    if (CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(m_item->GetObjectName()))
        for (QAction* action : bar->actions())
            m_buttons->addAction(action);
}

void CTqMatrixToolbarWidget::expandToolbar(bool expand)
{
    if (expand == m_expanded)
        return;
    m_expanded = expand;
    m_buttons->setVisible(expand);
    m_header->setArrowType(expand ? Qt::DownArrow : Qt::RightArrow);
    if (m_item)
        m_item->SetExpanded(expand);
}
