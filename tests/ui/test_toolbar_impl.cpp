// The main window's tool bars: the close button of floating bars, controls that fit only
// a horizontal bar, the show gate before start-up ends, the place a moved floating bar
// writes into its item, keys going to the command line, LOCKUI after a release, the drag
// over the tool matrix, menu choices becoming a button's face, and fly-out releases.

#include "ToolbarTestSupport.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqCloseButton.h"
#include "ui/TqFlyoutToolBar.h"
#include "ui/TqFlyoutToolButton.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqToolBarImpl.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidgetAction>

namespace
{

// Exercises live tool bars by showing, moving, turning and hiding them and by sending them
// hand-made Qt mouse and key events, then checks the widget and the customisation item behind it.
// The helpers put items into the fixture's group, and CreateToolbar turns an item into a widget,
// so entries are added to an item before its bar is made. Several tests rely on state kept outside
// the bar: the window's initialised flag, the tool matrix and the host's LOCKUI value. The close
// button's own click rule is tested last on a free-standing widget, without the main window.
class ToolBarImplTest : public ToolbarGroupFixture
{
protected:
    ToolBarImplTest() : ToolbarGroupFixture(L"TG", L"Bars") {}

    // LOCKUI lives in the host services, not in a bar. Resetting it here also covers a test that
    // an ASSERT leaves early with the value still at 1 or 4.
    void TearDown() override
    {
        m_services.host.setLOCKUI(0);
        ToolbarGroupFixture::TearDown();
    }

    // The uid doubles as the name. The group takes over the item, so the returned pointer is only
    // borrowed and must not be deleted by a test.
    CTqUIToolbarItemImpl* barItem(const wchar_t* uid, int orientation = CTqUIToolbarItem::kFloating)
    {
        auto made =
            std::make_unique<CTqUIToolbarItemImpl>(CTqString(uid), CTqString(uid), CTqString());
        made->SetOrientation(orientation);
        return m_group->AddToolbar(std::move(made));
    }

    // Adds a button entry that has a command to run: the definition goes to the group, the entry
    // to the parent's children, and the entry points at the definition.
    CTqUIToolbarItemImpl* barButton(CTqUIToolbarItemImpl* parent, const wchar_t* id)
    {
        auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        definition->SetName(CTqString(id));
        definition->SetCommand(CTqString(L"^C^C_LINE"));
        // The raw pointer is taken before the move, because the unique_ptr no longer holds the
        // definition afterwards.
        CTqUIItemDefinitionImpl* kept = definition.get();
        m_group->AddItemDefinition(std::move(definition));
        auto* child = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString());
        child->SetName(CTqString(id));
        child->SetDefinition(kept);
        parent->GetChildren()->Add(child);
        return child;
    }

    // Recognises the close button by the widget its action wraps, since a tool bar holds widgets
    // through actions. Null means that the button has not been added to this bar.
    QWidgetAction* closeAction(CTqToolBarImpl* bar) const
    {
        for (QAction* action : bar->actions())
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(action);
                widgetAction && widgetAction->defaultWidget() == bar->GetCloseButton())
                return widgetAction;
        return nullptr;
    }
};

TEST_F(ToolBarImplTest, AFloatingBarGetsItsCloseButtonOnlyWhileHorizontal)
{
    CTqToolBarImpl* floating = ui().CreateToolbar(m_group, barItem(L"TB_CLOSE"));
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->isFloating());
    // Creating the bar is not enough: the close button is only added when the bar is shown.
    EXPECT_EQ(closeAction(floating), nullptr);
    floating->show();
    QWidgetAction* action = closeAction(floating);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    // Shown again: still one close button.
    floating->hide();
    floating->show();
    int closeButtons = 0;
    for (QAction* each : floating->actions())
        closeButtons += closeAction(floating) == each ? 1 : 0;
    EXPECT_EQ(closeButtons, 1);

    // The combo box stands for a control too wide for a vertical bar. Its action stays in the bar
    // and only changes visibility, as the close button's does, so both return when the bar is
    // turned back.
    auto* combo = new QComboBox;
    QAction* comboAction = floating->addWidget(combo);
    floating->setOrientation(Qt::Vertical);
    EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(comboAction->isVisible());
    floating->setOrientation(Qt::Horizontal);
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(comboAction->isVisible());

    // The close button closes the bar and its item is no longer visible.
    CTqUIToolbarItem* item = floating->GetItem();
    // Set to visible first, so that the false read below must come from the close button and not
    // from the item's starting state.
    item->SetVisible(true);
    // Emitting the signal runs the connected handler directly, without depending on where in the
    // button a click counts.
    emit floating->GetCloseButton()->clicked(false);
    EXPECT_FALSE(item->IsVisible());
    EXPECT_TRUE(floating->isHidden());

    // A docked bar shows no close button.
    CTqToolBarImpl* docked = ui().CreateToolbar(m_group, barItem(L"TB_DOCKED", CTqUIToolbarItem::kTop));
    docked->show();
    EXPECT_EQ(closeAction(docked), nullptr);
}

TEST_F(ToolBarImplTest, NothingShowsBeforeTheMainWindowIsInitialised)
{
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, barItem(L"TB_EARLY"));
    // Starts from a bar known to be hidden, so that the next check shows the call to show() being
    // held back.
    bar->hide();
    m_window->SetInitialized(false);
    bar->show();
    EXPECT_TRUE(bar->isHidden());
    m_window->SetInitialized(true);
    // Asks again once the window is initialised; the test does not count on the earlier request
    // being remembered.
    bar->show();
    EXPECT_FALSE(bar->isHidden());
}

// A moved floating bar writes its place into its item, so that the workspace file and a
// workspace switch carry it; a bar above the available area is pushed back down.
TEST_F(ToolBarImplTest, AMovedFloatingBarWritesItsPlaceIntoItsItem)
{
    CTqUIToolbarItemImpl* item = barItem(L"TB_MOVE");
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, item);
    bar->show();
    settle();
    bar->move(321, 234);
    settle();
    EXPECT_EQ(item->GetDefXLocation(), 321);
    EXPECT_EQ(item->GetDefYLocation(), 234);
    // Only y is corrected: from (40, -30) the bar goes to (40, 0), and the item receives the
    // corrected place, not the requested one. The expected 0 assumes an available area that begins
    // at y 0.
    bar->move(40, -30);
    settle();
    EXPECT_EQ(item->GetDefXLocation(), 40);
    EXPECT_EQ(item->GetDefYLocation(), 0);
    EXPECT_EQ(bar->pos().y(), 0);

    // A docked bar is never moved by this rule and keeps its item's place.
    CTqUIToolbarItemImpl* dockedItem = barItem(L"TB_DMOVE", CTqUIToolbarItem::kTop);
    CTqToolBarImpl* docked = ui().CreateToolbar(m_group, dockedItem);
    // The expected x is read before the move rather than assumed. Had the floating rule applied to
    // this bar, the item would hold 77 afterwards.
    const int x = dockedItem->GetDefXLocation();
    docked->move(77, -5);
    settle();
    EXPECT_EQ(dockedItem->GetDefXLocation(), x);
}

TEST_F(ToolBarImplTest, KeysTypedOnABarGoToTheCommandLine)
{
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, barItem(L"TB_KEYS"));
    QWidget* commandLine = m_window->GetCommandLine();
    ASSERT_NE(commandLine, nullptr);
    // Notes the text of key presses reaching the command line. Returning false lets each event
    // continue to the widget, so watching does not change how the key is handled.
    struct Recorder : QObject
    {
        QString typed;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                typed += static_cast<QKeyEvent*>(event)->text();
            return false;
        }
    } recorder;
    commandLine->installEventFilter(&recorder);
    // The command line sees a key typed on it as often as one typed on the bar.
    QKeyEvent direct(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QCoreApplication::sendEvent(commandLine, &direct);
    const QString typedThere = recorder.typed;
    recorder.typed.clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QCoreApplication::sendEvent(bar, &key);
    commandLine->removeEventFilter(&recorder);
    // Without this check two empty strings would compare equal, and the test would pass even if no
    // key had arrived at all.
    EXPECT_FALSE(typedThere.isEmpty());
    EXPECT_EQ(recorder.typed, typedThere);
}

TEST_F(ToolBarImplTest, LockUiFourFixesAFloatingBarAtTheNextRelease)
{
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, barItem(L"TB_LOCK4"));
    bar->show();
    ASSERT_TRUE(bar->isMovable());
    // Only the variable changes here and nobody tells the bar, so it stays movable until it
    // handles a mouse release and looks at LOCKUI again.
    m_services.host.setLOCKUI(4);
    EXPECT_TRUE(bar->isMovable());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), bar->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
    EXPECT_FALSE(bar->isMovable());
    m_services.host.setLOCKUI(0);
    // The same event is sent once more: with LOCKUI back at 0, the next release also frees the
    // bar.
    QCoreApplication::sendEvent(bar, &release);
    EXPECT_TRUE(bar->isMovable());

    // LOCKUI 1: a new bar is fixed and cannot go into the tool matrix.
    m_services.host.setLOCKUI(1);
    // A docked bar is needed here, since LOCKUI 1 fixes docked bars and leaves floating ones
    // movable, while 4 does the reverse. No release is sent: the value already counts when the bar
    // is made.
    CTqToolBarImpl* locked = ui().CreateToolbar(m_group, barItem(L"TB_LOCK1", CTqUIToolbarItem::kTop));
    EXPECT_FALSE(locked->isMovable());
    EXPECT_FALSE(locked->dragableToMatrixToolbar(QPoint(0, 0)));
}

TEST_F(ToolBarImplTest, DraggingOverTheToolMatrixSuspendsDockingUntilThePointerLeaves)
{
    // The window and the matrix have to be on screen, because the drag is judged by global pointer
    // positions against the matrix's real geometry.
    showWindow();
    m_window->ShowMatrixToolbarWindow(true);
    settle();
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    ASSERT_TRUE(matrix->isVisible());
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, barItem(L"TB_OVER"));
    bar->show();
    // Two areas instead of all four, so that restoring the saved set can be told apart from simply
    // allowing everything.
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::LeftToolBarArea);
    const QPoint over = matrix->mapToGlobal(matrix->rect().center());
    ASSERT_TRUE(matrix->isMouseOverToolbar(over));
    const QPoint away = m_window->mapToGlobal(QPoint(m_window->width() - 5, m_window->height() / 2));
    ASSERT_FALSE(matrix->isMouseOverToolbar(away));

    auto moveTo = [bar](QPoint global)
    {
        // A move has no button that caused it, hence NoButton, while LeftButton in the next
        // argument says that the button is held down, which makes this a drag.
        QMouseEvent move(QEvent::MouseMove, bar->mapFromGlobal(QPointF(global)), QPointF(global),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    };
    EXPECT_TRUE(bar->dragableToMatrixToolbar(over));
    moveTo(over);
    EXPECT_EQ(bar->allowedAreas(), Qt::NoToolBarArea);
    // With no area allowed the main window cannot dock the bar while it is over the matrix. The
    // former set is kept aside for the moment the pointer leaves.
    EXPECT_EQ(bar->GetSavedAllowedAreas(), int(Qt::TopToolBarArea | Qt::LeftToolBarArea));
    moveTo(away);
    EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea | Qt::LeftToolBarArea);
    // -1 marks that nothing is saved. Zero could not serve for that, as it is the value of
    // Qt::NoToolBarArea, itself a possible set.
    EXPECT_EQ(bar->GetSavedAllowedAreas(), -1);

    // Dropped on the matrix: the bar goes in and every area is allowed again.
    moveTo(over);
    QMouseEvent release(QEvent::MouseButtonRelease, bar->mapFromGlobal(QPointF(over)),
                        QPointF(over), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
    EXPECT_TRUE(matrix->HasToolbar(CTqString(L"TB_OVER")));
    // What comes back after the drop is the top and left set from before the drag, not all four
    // areas.
    EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea | Qt::LeftToolBarArea);
    EXPECT_EQ(bar->GetSavedAllowedAreas(), -1);
}

TEST_F(ToolBarImplTest, AMenuChoiceBecomesItsButtonsFace)
{
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, barItem(L"TB_FACE"));
    auto* button = new QToolButton;
    // The button owns the menu and addWidget hands the button to the bar, so all of them go with
    // the bar.
    auto* menu = new QMenu(button);
    QAction* first = menu->addAction(QStringLiteral("first"));
    QAction* second = menu->addAction(QStringLiteral("second"));
    button->setMenu(menu);
    button->setDefaultAction(first);
    bar->addWidget(button);
    // The action sits in the button's menu and not among the bar's own actions; the bar has to
    // find the button whose menu holds it.
    emit bar->actionTriggered(second);
    EXPECT_EQ(button->defaultAction(), second);
    // An action of the bar itself changes no button.
    QAction* plain = bar->addAction(QStringLiteral("plain"));
    emit bar->actionTriggered(plain);
    EXPECT_EQ(button->defaultAction(), second);
}

TEST_F(ToolBarImplTest, AFlyoutReleasedOnItsButtonRunsTheDefaultAndOutsideNothing)
{
    CTqUIToolbarItemImpl* circles = barItem(L"TB_CIRCLES2");
    barButton(circles, L"ID_Circle2");
    barButton(circles, L"ID_Arc2");
    CTqUIToolbarItemImpl* draw = barItem(L"TB_DRAW2");
    auto* flyoutItem = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kFlyout, CTqString());
    // The fly-out names the other bar by its uid. That bar needs only its item in the group; no
    // widget is made for it here.
    flyoutItem->SetFlyoutID(CTqString(L"TB_CIRCLES2"));
    draw->GetChildren()->Add(flyoutItem);
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, draw);
    bar->show();
    settle();
    auto* button = bar->findChild<CTqFlyoutToolButton*>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->defaultAction(), nullptr);
    QAction* standing = button->defaultAction();
    int runs = 0;
    QObject::connect(standing, &QAction::triggered, [&runs] { ++runs; });

    auto release = [button](QPoint local)
    {
        const QPointF global = button->mapToGlobal(QPointF(local));
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    };
    // Lies 40 pixels beyond the lower right corner: for a button of 24 by 24 this would be (64,
    // 64). Such a release neither runs the default action nor changes it.
    release(QPoint(button->width() + 40, button->height() + 40));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(button->defaultAction(), standing);
    release(QPoint(1, 1));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(button->defaultAction(), standing);
}

TEST(CloseButton, OnlyItsTopSquareClicks)
{
    CTqCloseButton button;
    const QSize size = button.sizeHint();
    EXPECT_EQ(size.width(), size.height() / 2);
    EXPECT_EQ(button.ActiveArea(), QRect(0, 0, button.width(), button.width()));
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // Press and release take separate points, so a click can begin in the active square and end
    // outside it, or the other way round.
    auto click = [&button](QPoint down, QPoint up)
    {
        QMouseEvent press(QEvent::MouseButtonPress, down, button.mapToGlobal(down), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, up, button.mapToGlobal(up), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &release);
    };
    const QPoint inside(0, 0);
    // The bottom row is outside the square because the button is taller than wide: at 10 by 20 the
    // square covers rows 0 to 9 and this point is in row 19.
    const QPoint below(0, button.height() - 1);
    click(inside, below);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isDown());
    // A press below the square does not arm the button, so letting go inside it is no click.
    click(below, inside);
    EXPECT_EQ(clicks, 0);
    click(inside, inside);
    EXPECT_EQ(clicks, 1);
}

} // namespace
