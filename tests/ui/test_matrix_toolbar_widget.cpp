// The tool-matrix entry: buttons of both views built from a tool-bar item, group buttons
// with their menus and faces, expand and collapse mirrored into the item, header clicks,
// icon-size changes, dragging out, and the dock-move size guard.

#include "ToolbarTestSupport.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqFlyoutToolBar.h"
#include "ui/TqFlyoutToolButton.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqMatrixToolbarWidgetHeader.h"
#include "ui/TqToolBarImpl.h"
#include "ui/TqToolMatrixSizeHelper.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QToolButton>

namespace
{

// Adds builders for a tree of tool-bar items and readers for the widgets made from it. Tests fill
// a bar with matrixBar and matrixEntry, hand it to an entry, and look the parts up by object name,
// so those names have to stay in step with the widget's own.
class MatrixToolbarWidgetTest : public ToolbarGroupFixture
{
protected:
    MatrixToolbarWidgetTest() : ToolbarGroupFixture(L"MG", L"Matrix") {}

    // The group takes over the item, and the pointer handed back is the one AddToolbar returns.
    // The left orientation is set before that, which the drag test relies on when it expects a
    // horizontal bar afterwards.
    CTqUIToolbarItemImpl* matrixBar(const wchar_t* uid, const wchar_t* name)
    {
        auto made =
            std::make_unique<CTqUIToolbarItemImpl>(CTqString(uid), CTqString(name), CTqString());
        made->SetOrientation(CTqUIToolbarItem::kLeft);
        return m_group->AddToolbar(std::move(made));
    }

    // Uses the id as the name too, which is why entries built without an ordinary bar show texts
    // such as ID_A instead of the item's own name A. The raw pointer is taken before the move,
    // because the unique_ptr is empty afterwards.
    CTqUIItemDefinitionImpl* matrixCommand(const wchar_t* id)
    {
        auto made = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        made->SetName(CTqString(id));
        made->SetCommand(CTqString(L"^C^C_") + CTqString(id));
        CTqUIItemDefinitionImpl* kept = made.get();
        m_group->AddItemDefinition(std::move(made));
        return kept;
    }

    // A button (with a definition when command is given), separator, control or fly-out.
    CTqUIToolbarItemImpl* matrixEntry(CTqUIToolbarItemImpl* parent, int type, const wchar_t* name,
                                      const wchar_t* command = nullptr)
    {
        auto* child = new CTqUIToolbarItemImpl(type, CTqString());
        child->SetName(CTqString(name));
        // The child joins its parent before it gets a definition. Without a command it keeps none,
        // which is what the separators, the fly-out and the button without an action need.
        parent->GetChildren()->Add(child);
        if (command)
            child->SetDefinition(matrixCommand(command));
        return child;
    }

    // Lists the buttons in child order, with "-" for one that has no default action. Only direct
    // children count, so buttons nested deeper, such as those inside a fly-out's own bar, do not
    // turn up in the list.
    static QStringList faces(const QWidget* holder)
    {
        QStringList shown;
        for (QToolButton* button :
             holder->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
            shown << (button->defaultAction() ? button->defaultAction()->text() : QStringLiteral("-"));
        return shown;
    }

    // Searches at any depth and returns null when nothing carries the name.
    static QWidget* part(const QWidget* entry, const char* name)
    {
        return entry->findChild<QWidget*>(QString::fromLatin1(name));
    }
};

TEST_F(MatrixToolbarWidgetTest, RunsBetweenSeparatorsBecomeOneGroupButtonEach)
{
    CTqUIToolbarItemImpl* bar = matrixBar(L"TB_AB", L"Draw");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"A", L"ID_A");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"B", L"ID_B");
    matrixEntry(bar, CTqUIToolbarItem::kControl, L"Layer", L"ID_Layer");
    // The separator starts as an ordinary button without a definition and is converted once it is
    // in the bar. It splits the row into the groups A, B and C alone; the control before it adds
    // nothing to the first group.
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"")->SetToSeparator();
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"C", L"ID_C");

    CTqMatrixToolbarWidget entry(false, nullptr);
    entry.setToolbarItem(bar);
    EXPECT_EQ(entry.objectName(), QStringLiteral("TB_AB"));
    EXPECT_EQ(static_cast<QLabel*>(part(&entry, "name"))->text(), QStringLiteral("Draw"));
    // The control is left out of both views.
    EXPECT_EQ(faces(part(&entry, "buttonWidget")),
              (QStringList{QStringLiteral("ID_A"), QStringLiteral("ID_B"), QStringLiteral("ID_C")}));
    QWidget* groups = entry.getGroupButtonWidget();
    const QList<QToolButton*> heads =
        groups->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The size is asserted rather than expected because the lines below index the list.
    ASSERT_EQ(heads.size(), 2);
    ASSERT_NE(heads[0]->menu(), nullptr);
    // This popup mode splits the button into a face that runs its action and an arrow that opens
    // the menu. A group of one, like C, has nothing to choose from and gets no menu.
    EXPECT_EQ(heads[0]->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(heads[1]->menu(), nullptr);
    QStringList offered;
    for (QAction* action : heads[0]->menu()->actions())
        offered << action->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ID_A"), QStringLiteral("ID_B")}));

    // Choosing B in the menu makes it the group's face; a disabled choice does not.
    heads[0]->menu()->actions().at(1)->setEnabled(false);
    // The menu's signal is emitted by hand because a user could not pick a disabled entry. It lets
    // the test reach the handler's own check of the enabled state.
    emit heads[0]->menu()->triggered(heads[0]->menu()->actions().at(1));
    EXPECT_EQ(heads[0]->defaultAction()->text(), QStringLiteral("ID_A"));
    heads[0]->menu()->actions().at(1)->setEnabled(true);
    emit heads[0]->menu()->triggered(heads[0]->menu()->actions().at(1));
    EXPECT_EQ(heads[0]->defaultAction()->text(), QStringLiteral("ID_B"));
    // Only a menu's choice changes a face.
    entry.changeIcon(heads[0]->menu()->actions().at(0));
    // A is enabled and belongs to this group, so the face stays at B only because the call did not
    // come from a menu's signal.
    EXPECT_EQ(heads[0]->defaultAction()->text(), QStringLiteral("ID_B"));
}

TEST_F(MatrixToolbarWidgetTest, AGroupWithoutFirstActionTakesTheFirstEnabledLaterOne)
{
    CTqUIToolbarItemImpl* bar = matrixBar(L"TB_NOACT", L"Odd");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"Nothing");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"Off", L"ID_Off");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"On", L"ID_On");
    CTqUIToolbarItemCollectionImpl* children = bar->GetChildren();
    // The test owns this action and deletes it at the end. It is disabled and attached to the item
    // before the entry is built, so the entry finds it already switched off.
    QAction* off = children->GetItem(1)->GetDefinition()->CreateToolbarAction();
    off->setEnabled(false);
    children->GetItem(1)->SetAction(off);

    CTqMatrixToolbarWidget entry(false, nullptr);
    entry.setToolbarItem(bar);
    const QList<QToolButton*> heads = entry.getGroupButtonWidget()->findChildren<QToolButton*>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(heads.size(), 1);
    ASSERT_NE(heads[0]->defaultAction(), nullptr);
    // The first item has no definition and so no action, and the second is disabled, which leaves
    // the third as the face.
    EXPECT_EQ(heads[0]->defaultAction()->text(), QStringLiteral("ID_On"));
    // The disabled action is still offered in the menu; only the item without any action is
    // missing from it.
    EXPECT_EQ(heads[0]->menu()->actions().size(), 2);
    // The entry still exists at this point. A QAction takes itself off the widgets that hold it
    // when it is destroyed, so the menu is not left with a dangling action.
    delete off;
}

TEST_F(MatrixToolbarWidgetTest, ViewsShowTheirPartsAndExpandingIsMirroredIntoTheItem)
{
    CTqUIToolbarItemImpl* bar = matrixBar(L"TB_VIEW", L"View");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"A", L"ID_VA");
    // Chosen to differ from the expanded state a new entry starts with, so that taking over the
    // stored state shows as a change.
    bar->SetExpanded(false);

    CTqMatrixToolbarWidget entry(false, nullptr);
    EXPECT_TRUE(entry.isExpanded());
    EXPECT_FALSE(entry.isWrapped());
    EXPECT_GT(entry.getSeparatorHeight(), 0);
    entry.setToolbarItem(bar);
    // The item's stored state wins.
    EXPECT_FALSE(entry.isExpanded());
    EXPECT_TRUE(part(&entry, "buttonWidget")->isHidden());
    EXPECT_EQ(static_cast<QToolButton*>(part(&entry, "toolButton"))->arrowType(), Qt::DownArrow);

    entry.expandToolbar(true);
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_FALSE(part(&entry, "buttonWidget")->isHidden());
    EXPECT_EQ(static_cast<QToolButton*>(part(&entry, "toolButton"))->arrowType(), Qt::UpArrow);
    // The entry is expanded at this point, so the toggle collapses it, and the item has to follow
    // here just as it does after expandToolbar.
    entry.toggleToolbar();
    EXPECT_FALSE(bar->IsExpanded());

    struct Case
    {
        bool smallView;
        bool expanded;
        bool frame, buttons, separator, groups;
    };
    // The small view shows the separator and the group buttons, and keeps the single buttons
    // hidden even though the entry is expanded. The normal view shows the frame, and the expanded
    // state decides about the buttons.
    for (const Case& c : {Case{true, true, false, false, true, true},
                          Case{false, true, true, true, false, false},
                          Case{false, false, true, false, false, false}})
    {
        entry.expandToolbar(c.expanded);
        entry.setSmallView(c.smallView);
        // The entry is never shown, so isVisible would be false for its parts throughout. isHidden
        // reports whether a part itself was hidden, which is what the view switch controls.
        EXPECT_EQ(!part(&entry, "frame")->isHidden(), c.frame) << c.smallView << c.expanded;
        EXPECT_EQ(!part(&entry, "buttonWidget")->isHidden(), c.buttons) << c.smallView;
        EXPECT_EQ(!part(&entry, "separator")->isHidden(), c.separator) << c.smallView;
        EXPECT_EQ(!part(&entry, "groupButtonWidget")->isHidden(), c.groups) << c.smallView;
    }
    // A wrapped entry shows no separator line in the small view.
    CTqMatrixToolbarWidget wrapped(true, nullptr);
    wrapped.setSmallView(true);
    EXPECT_TRUE(part(&wrapped, "separator")->isHidden());
}

TEST_F(MatrixToolbarWidgetTest, TheHeaderTogglesOnlyOnAReleaseWherePressed)
{
    CTqMatrixToolbarWidget entry(false, nullptr);
    auto* header = entry.findChild<CTqMatrixToolbarWidgetHeader*>(QStringLiteral("textFrame"));
    ASSERT_NE(header, nullptr);
    // Sends press and release straight to the header, so no real pointer or event loop is
    // involved. The release lists no held button, as Qt does once the last one is up.
    auto click = [header](QPoint down, QPoint up)
    {
        QMouseEvent press(QEvent::MouseButtonPress, down, header->mapToGlobal(down),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, up, header->mapToGlobal(up),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header, &release);
    };
    ASSERT_TRUE(entry.isExpanded());
    // One pixel between press and release is already enough to leave the state alone.
    click(QPoint(3, 3), QPoint(4, 3));
    EXPECT_TRUE(entry.isExpanded());
    click(QPoint(3, 3), QPoint(3, 3));
    EXPECT_FALSE(entry.isExpanded());
}

TEST_F(MatrixToolbarWidgetTest, GroupButtonsWithAMenuAreSizedForTheArrowAfterAnIconChange)
{
    CTqUIToolbarItemImpl* bar = matrixBar(L"TB_SIZE", L"Size");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"A", L"ID_SA");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"B", L"ID_SB");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"")->SetToSeparator();
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"C", L"ID_SC");
    CTqMatrixToolbarWidget entry(false, nullptr);
    entry.setToolbarItem(bar);
    // Called once the buttons exist, since it is the resizing of finished buttons that is checked
    // here.
    entry.OnIconSizeChanged();

    // The expected sizes come from probe buttons with the same icon size and popup mode, so the
    // test holds for whatever style is running instead of depending on fixed numbers.
    QToolButton plainProbe;
    plainProbe.setIconSize(CTqUIImpl::GetToolbarIconSize());
    QToolButton menuProbe;
    menuProbe.setIconSize(CTqUIImpl::GetToolbarIconSize());
    menuProbe.setPopupMode(QToolButton::MenuButtonPopup);
    // If both hints were equal, the checks below could not tell a button sized for the arrow from
    // one that was not.
    ASSERT_NE(plainProbe.sizeHint(), menuProbe.sizeHint());
    const QList<QToolButton*> heads = entry.getGroupButtonWidget()->findChildren<QToolButton*>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(heads.size(), 2);
    // The first group holds A and B and needs room for the arrow; the second holds only C and is
    // sized like a plain button.
    EXPECT_EQ(heads[0]->maximumSize(), menuProbe.sizeHint());
    EXPECT_EQ(heads[1]->maximumSize(), plainProbe.sizeHint());
    for (QToolButton* button : part(&entry, "buttonWidget")->findChildren<QToolButton*>())
        EXPECT_EQ(button->minimumSize(), plainProbe.sizeHint());
}

// An entry whose tool bar shows a fly-out still offers it: the entry makes its own
// fly-out buttons instead of sharing the ordinary bar's widget.
TEST_F(MatrixToolbarWidgetTest, FlyoutsOfTheOrdinaryBarAlsoShowInTheEntry)
{
    // The bar the fly-out points to. It has to exist under this uid, because the fly-out item
    // names it by id only.
    CTqUIToolbarItemImpl* circles = matrixBar(L"TB_CIRC", L"Circles");
    matrixEntry(circles, CTqUIToolbarItem::kButton, L"Circle", L"ID_Circle");
    CTqUIToolbarItemImpl* bar = matrixBar(L"TB_FLY", L"With fly-out");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"Line", L"ID_FLine");
    matrixEntry(bar, CTqUIToolbarItem::kFlyout, L"Circles")->SetFlyoutID(CTqString(L"TB_CIRC"));
    // The item is marked for the matrix and given its index before CreateToolbar runs; the matrix
    // is then expected to hold an entry for it next to the ordinary bar.
    bar->SetInMatrixToolbar(true);
    bar->SetMatrixToolbarIndex(0);
    CTqToolBarImpl* ordinary = ui().CreateToolbar(m_group, bar);
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(ordinary->findChild<CTqFlyoutToolButton*>(), nullptr);

    CTqMatrixToolbarWidget* entry =
        m_window->GetMatrixToolbar()->GetMatrixTooBarWidget(CTqString(L"TB_FLY"));
    ASSERT_NE(entry, nullptr);
    // The fly-out counts as one button and shows the action of the bar it opens, here ID_Circle
    // from TB_CIRC.
    EXPECT_EQ(faces(part(entry, "buttonWidget")),
              (QStringList{QStringLiteral("Line"), QStringLiteral("ID_Circle")}));
    auto* flyout = part(entry, "buttonWidget")->findChild<CTqFlyoutToolButton*>();
    ASSERT_NE(flyout, nullptr);
    EXPECT_NE(flyout->GetFlyoutToolBar(), nullptr);

    // Rebuilding the entry leaves the ordinary bar's fly-out whole.
    entry->syncToolbar();
    // The second rebuild starts from an entry that was itself rebuilt, so fly-out buttons made by
    // the first one are replaced as well.
    entry->syncToolbar();
    // The button is looked up again instead of being kept from before, so a deleted one shows up
    // as null here and not as a stale pointer.
    auto* kept = ordinary->findChild<CTqFlyoutToolButton*>();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->GetFlyoutToolBar(), nullptr);
    EXPECT_EQ(kept->GetFlyoutToolBar()->actions().size(), 1);
}

TEST_F(MatrixToolbarWidgetTest, AShortDragLeavesTheEntryInTheMatrix)
{
    CTqUIToolbarItemImpl* bar = matrixBar(L"TB_DRAG", L"Drag");
    matrixEntry(bar, CTqUIToolbarItem::kButton, L"A", L"ID_DA");
    bar->SetInMatrixToolbar(true);
    bar->SetMatrixToolbarIndex(0);
    ASSERT_NE(ui().CreateToolbar(m_group, bar), nullptr);
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    CTqMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CTqString(L"TB_DRAG"));
    ASSERT_NE(entry, nullptr);

    // Presses and moves without a release, as in a drag still under way. The second call starts
    // over with its own press, so the distances do not add up.
    auto drag = [entry](QPoint by)
    {
        const QPoint start(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, start, entry->mapToGlobal(start),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(entry, &press);
        // A move event carries no button of its own; the one held down is given in the list of
        // pressed buttons.
        QMouseEvent move(QEvent::MouseMove, start + by, entry->mapToGlobal(start + by),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(entry, &move);
    };
    const int distance = QApplication::startDragDistance();
    // The two parts add up to exactly the drag distance, measured as Manhattan length. With a
    // distance of 10 that is 5 + 5 = 10, which is not enough, while the later (10, 1) makes 11 and
    // pulls the entry out.
    drag(QPoint(distance / 2, distance - distance / 2));
    EXPECT_TRUE(matrix->HasToolbar(CTqString(L"TB_DRAG")));
    EXPECT_TRUE(bar->IsInMatrixToolbar());

    drag(QPoint(distance, 1));
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_DRAG")));
    EXPECT_FALSE(bar->IsInMatrixToolbar());
    // Once outside the matrix, the bar is found under the item's object name. It floats
    // horizontally and without a frame, although the item was set up for the left side.
    CTqToolBarImpl* floating = CTqUIImpl::FindToolbar(bar->GetObjectName());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->orientation(), Qt::Horizontal);
    EXPECT_TRUE(floating->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(ToolMatrixSizeHelper, AMoveLiftsTheMaximumWidthUntilTheGuardEnds)
{
    QWidget dock;
    dock.setMaximumWidth(120);
    {
        QMoveEvent move(QPoint(1, 1), QPoint(0, 0));
        // The guard acts through its lifetime: its constructor lifts the limit for a move event
        // and its destructor brings back the 120 set before. The inner scope is there to end it
        // before the next check.
        CTqToolMatrixSizeHelper guard(&dock, &move);
        EXPECT_EQ(dock.maximumWidth(), QWIDGETSIZE_MAX);
    }
    EXPECT_EQ(dock.maximumWidth(), 120);
    {
        QEvent other(QEvent::Resize);
        CTqToolMatrixSizeHelper guard(&dock, &other);
        EXPECT_EQ(dock.maximumWidth(), 120);
        // The limit is changed while the guard lives, to see what its end does. For any event but
        // a move it has nothing to restore, so 90 must survive; a guard that restored regardless
        // would bring back 120.
        dock.setMaximumWidth(90);
    }
    EXPECT_EQ(dock.maximumWidth(), 90);
}

} // namespace
