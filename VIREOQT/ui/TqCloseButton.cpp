#include "ui/TqCloseButton.h"

#include "customization/TqUIImpl.h"

#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

CTqCloseButton::CTqCloseButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_MouseTracking, true);
    setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    // Without a profile the icon size is unknown: the style's tool-bar icons stand in.
    int height = CTqUIImpl::GetToolbarIconSize().height();
    if (height <= 0)
        height = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    m_width = height / 2;
    m_height = height;
    resize(m_width, m_height);
}

QSize CTqCloseButton::sizeHint() const
{
    return QSize(m_width, m_height);
}

QRect CTqCloseButton::ActiveArea() const
{
    return QRect(0, 0, width(), width());
}

void CTqCloseButton::mousePressEvent(QMouseEvent* event)
{
    if (ActiveArea().contains(event->position().toPoint()))
        QAbstractButton::mousePressEvent(event);
    else
        event->ignore();
}

void CTqCloseButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (ActiveArea().contains(event->position().toPoint()))
        QAbstractButton::mouseReleaseEvent(event);
    else
        setDown(false);
}

void CTqCloseButton::mouseMoveEvent(QMouseEvent* event)
{
    update();
    QAbstractButton::mouseMoveEvent(event);
}

void CTqCloseButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::enterEvent(event);
}

void CTqCloseButton::leaveEvent(QEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::leaveEvent(event);
}

void CTqCloseButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.rect = ActiveArea();
    option.state |= QStyle::State_AutoRaise;
    if (style()->styleHint(QStyle::SH_DockWidget_ButtonsHaveFrame, nullptr, this))
    {
        const bool hovered = underMouse() && ActiveArea().contains(mapFromGlobal(QCursor::pos()));
        if (hovered && isEnabled() && !isChecked() && !isDown())
            option.state |= QStyle::State_Raised;
        if (isChecked())
            option.state |= QStyle::State_On;
        if (isDown())
            option.state |= QStyle::State_Sunken;
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    }
    option.icon = icon();
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.features = QStyleOptionToolButton::None;
    option.arrowType = Qt::NoArrow;
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option.iconSize = QSize(side, side);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
