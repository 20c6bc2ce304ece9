/*
 * Shows one tool bar item in two forms that are built together: a grid with a button per item, and
 * a row with one head button per group of items between separators. Binding an item rebuilds both,
 * and switching the view only changes which parts are visible. The expanded state is held here and
 * written back to the item when it changes. A left-button drag past the start distance removes the
 * entry from the matrix and passes the gesture on to the real tool bar through synthetic mouse
 * events.
 */
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqToolButtonSize.h"

#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqFlowLayout.h"
#include "ui/TqFlyoutToolButton.h"
#include "ui/TqMacStyleMatrixToolbar.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidgetForm.h"
#include "ui/TqMatrixToolbarWidgetHeader.h"
#include "ui/TqStatusBarImpl.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqMenu.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolButton>

#include <cmath>

namespace
{

CTqMainWindowImpl* matrixWidgetMainWindow()
{
    CTqApplication* application = GetApp();
    return application ? application->GetMainFrameImpl() : nullptr;
}

// Each step of the chain may be null; a missing link counts as small buttons.
bool matrixWidgetLargeButtons()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
    CTqPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    CTqPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
    return display && display->GetUseLargeToolbarsButtons();
}

void matrixWidgetClearLayout(QLayout* layout)
{
    // Taking an item moves the rest down, so index 0 is taken until nothing is left.
    while (QLayoutItem* item = layout->takeAt(0))
    {
        // Deleting a layout item leaves its widget alive, so the widget goes first, while the item
        // can still name it.
        delete item->widget();
        delete item;
    }
}

} // namespace

CTqMatrixToolbarWidget::CTqMatrixToolbarWidget(bool wrapped, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_CTqMatrixToolbarWidget>()), m_wrapped(wrapped)
{
    m_ui->setupUi(this);
    m_separatorMargin = 1;
    // The margin counts above and below: a hint of 3 gives an extent of 5, and getSeparatorHeight
    // subtracts it again to return 3.
    m_separatorExtent = m_ui->separator->sizeHint().height() + 2 * m_separatorMargin;
    new CTqFlowLayout(m_ui->buttonWidget, 1, 1, 1, -1);
    new CTqFlowLayout(m_ui->groupButtonWidget, 1, 1, m_separatorExtent, -1);
    // Needs both flow layouts in place, because it invalidates them.
    setSmallView(false);
    // Takes back the background fill that setupUi turned on.
    setAutoFillBackground(false);
    // The state starts as false, so this first toggle opens the grid; no item is bound yet, so
    // nothing is written back.
    toggleToolbar();
    connect(m_ui->toolButton, &QToolButton::clicked, this, &CTqMatrixToolbarWidget::toggleToolbar);
    connect(m_ui->textFrame, &CTqMatrixToolbarWidgetHeader::signal_HeaderPressed, this,
            &CTqMatrixToolbarWidget::toggleToolbar);
    // A widget does not own the style set on it; making the button its parent ties their lifetimes
    // together.
    auto* style = new CTqMacStyleMatrixToolbar;
    style->setParent(m_ui->toolButton);
    m_ui->toolButton->setStyle(style);
}

// Defined here, where the form class and QToolButton are complete types, as the unique pointers in
// the header need for deletion.
CTqMatrixToolbarWidget::~CTqMatrixToolbarWidget() = default;

CTqFlowLayout* CTqMatrixToolbarWidget::ButtonLayout() const
{
    // The cast holds because the constructor puts a CTqFlowLayout on this widget, and on the group
    // widget too.
    return static_cast<CTqFlowLayout*>(m_ui->buttonWidget->layout());
}

CTqFlowLayout* CTqMatrixToolbarWidget::GroupLayout() const
{
    return static_cast<CTqFlowLayout*>(m_ui->groupButtonWidget->layout());
}

QWidget* CTqMatrixToolbarWidget::getGroupButtonWidget() const
{
    return m_ui->groupButtonWidget;
}

int CTqMatrixToolbarWidget::getSeparatorHeight() const
{
    return m_separatorExtent - 2 * m_separatorMargin;
}

void CTqMatrixToolbarWidget::setToolbarItem(CTqUIToolbarItem* item)
{
    m_item = item;
    // The unique connection keeps a second binding of the same item from resizing the buttons
    // twice per change.
    if (item)
        if (CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(item->GetObjectName()))
            connect(bar, &QToolBar::iconSizeChanged, this,
                    &CTqMatrixToolbarWidget::OnIconSizeChanged, Qt::UniqueConnection);
    syncToolbar();
    // A wrapped entry keeps its own expanded state, whatever the item has stored.
    if (m_wrapped || !m_item)
        return;
    // A fresh entry is expanded, so an item stored as collapsed makes it toggle once; that writes
    // back the value the item already had.
    if (m_copyExpandedOnly)
        m_expanded = m_item->IsExpanded();
    else if (m_item->IsExpanded() != m_expanded)
        toggleToolbar();
}

// Each usable child yields two buttons, since a widget can sit in only one layout: one for the
// grid and a candidate for the group row. For A, B, separator, C the grid holds A, B and C, while
// the row holds A with a menu of A and B, and C without a menu.
void CTqMatrixToolbarWidget::syncToolbar()
{
    matrixWidgetClearLayout(ButtonLayout());
    matrixWidgetClearLayout(GroupLayout());
    m_spareButtons.clear();
    // The clearing comes first, so a null item leaves both views without buttons; the name and
    // object name stay as they were.
    if (!m_item)
        return;
    m_ui->name->setText(m_item->GetName().toQString());
    setObjectName(m_item->GetUID().toQString());
    const bool large = matrixWidgetLargeButtons();
    CTqUIToolbarItemCollectionImpl* children = dynamic_cast<CTqUIToolbarItemCollectionImpl*>(m_item->GetChildren());
    const unsigned count = children ? children->GetCount() : 0;
    // The first button of the current group; null means that the next button starts a new one.
    QToolButton* head = nullptr;
    for (unsigned i = 0; i < count; ++i)
    {
        CTqUIToolbarItemImpl* child = children->GetItem(i);
        if (!child)
            continue;
        if (child->IsSeparator())
        {
            head = nullptr;
            continue;
        }
        QToolButton* grid = nullptr;
        // Owned here until it is known whether it becomes a head or a spare, so no path leaks it.
        std::unique_ptr<QToolButton> candidate;
        if (child->GetType() == CTqUIToolbarItem::kFlyout)
        {
            grid = new CTqFlyoutToolButton(child, large, nullptr);
            candidate = std::make_unique<CTqFlyoutToolButton>(child, large, nullptr);
        }
        else if (child->GetType() == CTqUIToolbarItem::kButton)
        {
            // The item's own action for this size is preferred; one is created from the definition
            // only when there is none.
            QAction* action = child->GetAction(large);
            if (!action && child->GetDefinition())
                action = child->GetDefinition()->CreateToolbarAction();
            grid = new QToolButton;
            candidate = std::make_unique<QToolButton>();
            // An action made here has no tool bar to live with: the grid button keeps it.
            if (action && !action->parent())
                action->setParent(grid);
            grid->setDefaultAction(action);
            candidate->setDefaultAction(action);
        }
        else
            continue;
        // The candidate gets room for a menu arrow now, because it may become a head and its menu
        // is attached only after this.
        AdjustButtonSize(candidate.get(), true);
        AdjustButtonSize(grid, false);
        ButtonLayout()->addWidget(grid);
        if (head)
        {
            QAction* action = candidate->defaultAction();
            if (action)
            {
                // A head that has no action of its own takes the first enabled one that follows in
                // its group.
                if (!head->defaultAction() && action->isEnabled())
                    head->setDefaultAction(action);
                if (QMenu* menu = head->menu())
                    menu->addAction(action);
            }
            // Stored rather than destroyed, because the menu refers to the action but does not own
            // it.
            m_spareButtons.push_back(std::move(candidate));
            continue;
        }
        // Ownership passes to the group widget through the layout, so the next rebuild deletes the
        // head there.
        head = candidate.release();
        GroupLayout()->addWidget(head);
        // Looks one item ahead: a head at the end of the list or right before a separator gets no
        // menu.
        const bool groupFollows = i + 1 < count && children->GetItem(i + 1) &&
                                  !children->GetItem(i + 1)->IsSeparator();
        if (groupFollows)
        {
            // The head must be the menu's parent, because changeIcon finds the button to change
            // that way.
            auto* menu = new CTqMenu(head);
            head->setMenu(menu);
            head->setPopupMode(QToolButton::MenuButtonPopup);
            if (head->defaultAction())
                menu->addAction(head->defaultAction());
            connect(menu, &QMenu::triggered, this, &CTqMatrixToolbarWidget::changeIcon);
        }
    }
}

// Depends on sender(), so it works only as a slot of a menu's signal; a direct call finds no menu
// and does nothing.
void CTqMatrixToolbarWidget::changeIcon(QAction* action)
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu || !action)
        return;
    if (auto* button = qobject_cast<QToolButton*>(menu->parent()); button && action->isEnabled())
        button->setDefaultAction(action);
}

void CTqMatrixToolbarWidget::AdjustButtonSize(QToolButton* button, bool withMenu)
{
    if (!button)
        return;
    auto* style = new CTqMacStyleMatrixToolbar;
    style->setParent(button);
    button->setStyle(style);
    button->setAutoRaise(true);
    button->setIconSize(CTqUIImpl::GetToolbarIconSize());
    // The popup mode is switched only for the measurement, as the size hint adds the arrow's width
    // in this mode. Style and icon size are set before it because the hint depends on them too.
    const QToolButton::ToolButtonPopupMode former = button->popupMode();
    if (withMenu)
        button->setPopupMode(QToolButton::MenuButtonPopup);
    const QSize hint = button->sizeHint();
    button->setPopupMode(former);
    // Equal minimum and maximum pin the button to the measured size, so later changes of icon size
    // must set both again.
    button->setMinimumSize(hint);
    button->setMaximumSize(hint);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette palette = button->palette();
    const QColor window = palette.color(QPalette::Window);
    // Base takes the window colour in all three groups, so the button keeps one background when it
    // is inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, window);
    button->setPalette(palette);
}

// Resizes the existing buttons in place instead of rebuilding them, so a head keeps the action
// last chosen from its menu.
void CTqMatrixToolbarWidget::OnIconSizeChanged()
{
    const QSize iconSize = CTqUIImpl::GetToolbarIconSize();
    const QSize plain = TqToolButtonSizeHint(iconSize, false);
    const QSize withMenu = TqToolButtonSizeHint(iconSize, true);
    auto resize = [&iconSize](QLayout* layout, auto sizeOf)
    {
        for (int i = 0; i < layout->count(); ++i)
            if (auto* button = qobject_cast<QToolButton*>(layout->itemAt(i)->widget()))
            {
                const QSize size = sizeOf(button);
                button->setMinimumSize(size);
                button->setMaximumSize(size);
                button->setIconSize(iconSize);
            }
    };
    resize(ButtonLayout(), [&](QToolButton*) { return plain; });
    // Only heads that really carry a menu get the wider size.
    resize(GroupLayout(), [&](QToolButton* button) { return button->menu() ? withMenu : plain; });
}

void CTqMatrixToolbarWidget::setSmallView(bool smallView)
{
    ButtonLayout()->invalidate();
    GroupLayout()->invalidate();
    // The extended view shows the header, plus the grid if expanded; the small view shows the
    // group row, with a separator unless the entry is wrapped.
    m_ui->frame->setVisible(!smallView);
    m_ui->buttonWidget->setVisible(!smallView && m_expanded);
    m_ui->separator->setVisible(smallView && !m_wrapped);
    m_ui->groupButtonWidget->setVisible(smallView);
}

void CTqMatrixToolbarWidget::ShowExpanded(bool expanded)
{
    m_ui->buttonWidget->setVisible(expanded);
    m_ui->toolButton->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
}

void CTqMatrixToolbarWidget::toggleToolbar()
{
    expandToolbar(!m_expanded);
}

void CTqMatrixToolbarWidget::expandToolbar(bool expand)
{
    // An unchanged state stops here, so repeated calls do not write to the item again.
    if (m_expanded == expand)
        return;
    m_expanded = expand;
    ShowExpanded(expand);
    if (m_item)
        m_item->SetExpanded(expand);
}

bool CTqMatrixToolbarWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
    {
        CTqMainWindowImpl* window = matrixWidgetMainWindow();
        // With no status bar to show the tip, the event is marked as ignored instead of handled.
        if (CTqStatusBarImpl* bar = window ? window->GetStatusBarImpl() : nullptr)
            bar->SetText(CTqString(static_cast<QStatusTipEvent*>(event)->tip()), true);
        else
            event->ignore();
    }
    return QWidget::event(event);
}

void CTqMatrixToolbarWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint global = event->globalPosition().toPoint();
    // Kept in the parent's coordinates, so that a shift of the entry itself does not look like a
    // drag. The move handler must map the same way for the two points to be comparable.
    m_pressPoint = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    event->accept();
}

void CTqMatrixToolbarWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A null point stands for no press in progress; the move handler relies on the same
    // convention.
    if (event->button() != Qt::LeftButton || m_pressPoint.isNull())
        return;
    m_pressPoint = QPoint();
    event->accept();
}

void CTqMatrixToolbarWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressPoint.isNull())
        return;
    const QPoint global = event->globalPosition().toPoint();
    const QPoint here = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    // The length is the sum of both axes and must exceed the limit: with a distance of 10, a move
    // by 6 and 4 is not yet a drag, but 6 and 5 is.
    if ((here - m_pressPoint).manhattanLength() <= QApplication::startDragDistance())
        return;
    CTqToolBarImpl* bar = m_item ? CTqUIImpl::FindToolbar(m_item->GetObjectName()) : nullptr;
    if (!bar)
        return;
    if (bar->isMovable())
    {
        // Turns the docked bar into a frameless top-level window that bypasses the X11 window
        // manager, then places it at the pointer.
        bar->setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                            Qt::WindowStaysOnTopHint);
        bar->setOrientation(Qt::Horizontal);
        bar->move(global);
        // Removing the entry or sending the events below may delete this object, so its members
        // may not be touched afterwards until this pointer has been checked.
        const QPointer<CTqMatrixToolbarWidget> self(this);
        CTqMainWindowImpl* window = matrixWidgetMainWindow();
        if (CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr)
        {
            const CTqString uid = m_item->GetUID();
            matrix->RemoveToolbar(uid);
            matrix->UpdateToolbarsIndices();
        }
        const QRect children = bar->childrenRect();
        // A point left of the first child and about halfway down: children starting at 11 with a
        // bottom of 31 give 6 and 16.
        const QPointF grip(std::round(children.left() / 2.0), std::round(children.bottom() / 2.0));
        // The user's real press went to this entry, so the bar is sent one of its own. The move
        // that follows has the left button held, which lets the bar see a drag already under way.
        QMouseEvent press(QEvent::MouseButtonPress, grip, bar->mapToGlobal(grip), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        QMouseEvent move(QEvent::MouseMove, bar->mapFromGlobal(QPointF(global)), QPointF(global),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        if (!self)
            return;
    }
    // Also reached when the bar is not movable: the gesture ends, and further moves do nothing
    // until the next press.
    m_pressPoint = QPoint();
    event->accept();
}
