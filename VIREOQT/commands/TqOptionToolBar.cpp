#include "commands/TqOptionToolBar.h"

#include "customization/TqUIImpl.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace
{

const int kMaxSize = 16777215;

QString noOptionsText()
{
    return QCoreApplication::translate("CTqOptionToolBar", "No command options available");
}

} // namespace

CTqOptionToolBar::CTqOptionToolBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("CTqOptionToolBar"));
}

void CTqOptionToolBar::RemoveActions()
{
    const QList<QAction*> old = actions();
    clear();
    qDeleteAll(old);
}

int CTqOptionToolBar::LabelWidth() const
{
    return m_noOptionsLabel->sizeHint().width() + 2 * m_labelMargin;
}

void CTqOptionToolBar::Update()
{
    if (m_optionsWidgetMode)
        UpdateOptionsWidget();
    else
        UpdateDock();
}

void CTqOptionToolBar::UpdateOptionsWidget()
{
    QWidget* window = parentWidget();
    QList<QAction*> found;
    if (!GetTqUIImpl()->AddKeywords(found, true))
    {
        qDeleteAll(found);
        if (window)
            window->hide();
        return;
    }
    if (window)
    {
        window->show();
        window->setMinimumSize(0, 0);
        window->setMaximumSize(kMaxSize, kMaxSize);
    }
    setUpdatesEnabled(false);
    setOrientation(Qt::Vertical);
    RemoveActions();
    addActions(found);
    resize(sizeHint());
    setUpdatesEnabled(true);
    if (window)
    {
        window->resize(sizeHint());
        window->setFixedSize(sizeHint());
    }
}

void CTqOptionToolBar::UpdateDock()
{
    if (!isVisible())
        return;
    RemoveActions();
    m_noOptionsLabel->move(0, m_labelMargin);
    m_noOptionsLabel->resize(size());
    QList<QAction*> found;
    const bool any = GetTqUIImpl()->AddKeywords(found, true);
    if (!m_dock)
    {
        qDeleteAll(found);
        return;
    }
    if (any)
    {
        addActions(found);
        m_noOptionsLabel->hide();
        m_dock->setMinimumSize(sizeHint().width(), m_dockHeight);
    }
    else
    {
        m_noOptionsLabel->show();
        m_dock->setMinimumSize(LabelWidth(), m_dockHeight);
    }
}

void CTqOptionToolBar::SetDockWidget(QDockWidget* dock)
{
    if (!dock)
        return;
    m_optionsWidgetMode = false;
    m_dock = dock;
    dock->setWidget(this);
    if (dock->isFloating())
        dock->setMaximumSize(kMaxSize, m_dockHeight);
    else
        dock->setMaximumSize(kMaxSize, kMaxSize);
    connect(dock, &QDockWidget::topLevelChanged, this, &CTqOptionToolBar::OnTopLevelChanged);
    connect(dock, &QDockWidget::dockLocationChanged, this, &CTqOptionToolBar::OnLocationChanged);

    QLabel probeLabel(noOptionsText());
    QPushButton probeButton(QStringLiteral("Test"));
    probeLabel.adjustSize();
    probeButton.adjustSize();
    const int height = std::max(probeLabel.sizeHint().height(), probeButton.sizeHint().height());
    m_dockHeight = 30;

    setMinimumHeight(height);
    setMaximumHeight(height);
    setMovable(false);

    if (!m_noOptionsLabel)
        m_noOptionsLabel = new QLabel(noOptionsText(), this);
    m_noOptionsLabel->setMinimumWidth(probeLabel.sizeHint().width());
    m_noOptionsLabel->setMaximumHeight(height);
    m_noOptionsLabel->move(0, m_labelMargin);
    resize(width(), height);
}

void CTqOptionToolBar::OnTopLevelChanged(bool floating)
{
    if (!m_dock || !m_noOptionsLabel)
        return;
    const int width = m_noOptionsLabel->isVisibleTo(this) ? LabelWidth() : sizeHint().width();
    m_dock->setMinimumSize(width, m_dockHeight);
    if (floating)
    {
        m_dock->setMaximumSize(kMaxSize, m_dockHeight);
        m_noOptionsLabel->move(0, m_labelMargin);
        m_noOptionsLabel->resize(size());
    }
    else
        m_dock->setMaximumSize(kMaxSize, kMaxSize);
}

void CTqOptionToolBar::OnLocationChanged(Qt::DockWidgetArea area)
{
    const bool side = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    setOrientation(side ? Qt::Vertical : Qt::Horizontal);
}

void CTqOptionToolBar::showEvent(QShowEvent* event)
{
    QToolBar::showEvent(event);
    if (!m_optionsWidgetMode)
        UpdateDock();
}
