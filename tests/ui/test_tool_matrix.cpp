// The tool matrix: entries inserted at indices with empty places, renumbering, removal,
// the small view's columns as the palette grows and shrinks, chevrons, the view switch
// while tabified, and tool bars dropped before or after an entry.

#include "ToolbarTestSupport.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqToolBarImpl.h"
#include "ui/TqToolMatrixColumn.h"

#include <QDockWidget>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <numeric>

namespace
{

// Builds tool bars in a current workspace and checks how the tool matrix stores, lays out, hides
// and accepts them. Some tests use the palette of the main window, others a floating one from
// smallMatrix(), whose height they choose to force a given split into columns. Every bar made by
// bar() has both a customization item, which carries the matrix index, and an ordinary tool bar,
// which the palette replaces or gives back. Entries are laid out only once a document is open, so
// a test that looks at columns or geometry has to open one first and let the layout settle.
class ToolMatrixTest : public ToolbarGroupFixture
{
protected:
    // The tests themselves say when the window counts as initialised.
    ToolMatrixTest() : ToolbarGroupFixture(L"G1", L"Main", false) {}

    void SetUp() override
    {
        ToolbarGroupFixture::SetUp();
        ui().SetStartUpWorkspace(
            std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
        // The helper bar() adds its items to this workspace, so it has to exist and be current
        // before a test makes its first tool bar.
        m_workspace = ui().CreateWorkspace(CTqString(L"Drafting"), CTqString());
        ui().AddWorkspace(m_workspace);
        ui().SetCurrentWorkspace(m_workspace);
    }
    void TearDown() override
    {
        // The floating palette goes first, while the window and the UI manager of the base fixture
        // still stand. No event loop runs here, so widgets queued for deletion are destroyed by
        // hand before the base is torn down.
        m_matrix.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolbarGroupFixture::TearDown();
    }

    // A floating tool bar shown by the current workspace, with that many command buttons
    // each in a group of its own (so that the small view shows them all), and its
    // ordinary bar.
    CTqUIToolbarItemImpl* bar(const wchar_t* uid, int buttons = 3)
    {
        auto made =
            std::make_unique<CTqUIToolbarItemImpl>(CTqString(uid), CTqString(uid), CTqString());
        made->SetOrientation(CTqUIToolbarItem::kFloating);
        CTqUIToolbarItemImpl* item = m_group->AddToolbar(std::move(made));
        for (int i = 0; i < buttons; ++i)
        {
            // A separator goes before each button but the first, so three buttons give five
            // children: button, separator, button, separator, button.
            if (i > 0)
            {
                auto* separator = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString());
                separator->SetToSeparator();
                item->GetChildren()->Add(separator);
            }
            // The identifier joins the bar's uid and the button number, for example TB_A_B0, so
            // definitions of different bars in the one group stay apart as long as each test uses
            // a uid once.
            const std::wstring id = std::wstring(uid) + L"_B" + std::to_wstring(i);
            auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id.c_str()));
            definition->SetName(CTqString(id.c_str()));
            definition->SetCommand(CTqString(L"^C^C_LINE"));
            // The plain pointer has to be taken before the move: afterwards the unique_ptr is
            // null, and the child below still needs the definition.
            CTqUIItemDefinitionImpl* kept = definition.get();
            m_group->AddItemDefinition(std::move(definition));
            auto* child = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString());
            child->SetName(CTqString(id.c_str()));
            child->SetDefinition(kept);
            item->GetChildren()->Add(child);
        }
        m_workspace->AddToolbar(item);
        ui().CreateToolbar(m_group, item);
        return item;
    }

    // A tool matrix of its own, floating (no holder), in the small view with its layout on.
    CTqMatrixToolbar* smallMatrix(int height)
    {
        m_matrix = std::make_unique<CTqMatrixToolbar>(nullptr);
        // The view can only be flipped here, so it is asked first; a blind toggle would leave a
        // palette that starts small in the extended view.
        if (!m_matrix->isSmallView())
            m_matrix->toggleSmallView();
        m_matrix->resize(CTqMatrixToolbar::getSmallMinWidth(), height);
        m_matrix->show();
        settle();
        // The layout is switched on by the first document. Doing it here means that entries
        // inserted by the caller go straight into columns instead of waiting.
        openDocument();
        m_matrix->DocumentCreated(&m_document);
        return m_matrix.get();
    }

    static std::vector<int> columnCounts(const CTqMatrixToolbar& matrix)
    {
        std::vector<int> counts;
        // A missing column is reported as -1, so that it cannot pass for an existing column with
        // no entries.
        for (const auto& column : matrix.GetColumns())
            counts.push_back(column ? column->GetCount() : -1);
        return counts;
    }

    // Works out independently of the palette how many equal entries a column takes, with 40 pixels
    // kept back. The comparison is strict: with entries of 100, a column of 241 takes two (200 <
    // 201), one of 240 only one (200 < 200 fails). The entry height must be above zero, or the
    // loop would not end for a column higher than 40.
    static int entriesThatFit(int columnHeight, int entryHeight)
    {
        int count = 0;
        while ((count + 1) * entryHeight < columnHeight - 40)
            ++count;
        return count;
    }

    CTqUIWorkspaceImpl* m_workspace = nullptr;
    // Stays null in the tests that work on the main window's own palette.
    std::unique_ptr<CTqMatrixToolbar> m_matrix;
};

TEST_F(ToolMatrixTest, InsertingBeyondTheEndPadsAndRenumberingClosesTheGaps)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    CTqUIToolbarItemImpl* a = bar(L"TB_A");
    CTqUIToolbarItemImpl* b = bar(L"TB_B");
    CTqUIToolbarItemImpl* c = bar(L"TB_C");
    CTqUIToolbarItemImpl* d = bar(L"TB_D");

    EXPECT_TRUE(matrix->InsertToolbar(a, 0));
    // Index 3 lies past the single entry, so places 1 and 2 are filled with null and the count
    // becomes 4, not 2.
    EXPECT_TRUE(matrix->InsertToolbar(b, 3));
    ASSERT_EQ(matrix->GetCount(), 4);
    EXPECT_EQ(matrix->GetEntryAt(1), nullptr);
    EXPECT_EQ(matrix->GetEntryAt(2), nullptr);
    EXPECT_EQ(matrix->GetIndexOf(CTqString(L"TB_B")), 3);
    EXPECT_EQ(b->GetMatrixToolbarIndex(), 3);
    // An empty place is taken over; an occupied one moves the later entries up.
    EXPECT_TRUE(matrix->InsertToolbar(c, 2));
    EXPECT_EQ(matrix->GetCount(), 4);
    // Place 0 is taken, so everything moves up by one: the order is now D, A, empty, C, B, and the
    // count rises to 5.
    EXPECT_TRUE(matrix->InsertToolbar(d, 0));
    EXPECT_EQ(matrix->GetCount(), 5);
    EXPECT_EQ(matrix->GetIndexOf(CTqString(L"TB_A")), 1);
    EXPECT_EQ(matrix->GetIndexOf(CTqString(L"TB_NONE")), -1);

    // Renumbering drops the empty place and writes the new positions back to the items: C goes
    // from 3 to 2 and B from 4 to 3. The loop below checks both sides, since the index kept in the
    // item and the one found by uid must agree.
    matrix->UpdateToolbarsIndices();
    ASSERT_EQ(matrix->GetCount(), 4);
    const std::vector<std::pair<CTqUIToolbarItemImpl*, int>> expected = {
        {d, 0}, {a, 1}, {c, 2}, {b, 3}};
    for (const auto& [item, index] : expected)
    {
        EXPECT_EQ(item->GetMatrixToolbarIndex(), index) << item->GetUID().toQString().toStdString();
        EXPECT_EQ(matrix->GetIndexOf(item->GetUID()), index);
        EXPECT_TRUE(item->IsInMatrixToolbar());
    }
}

TEST_F(ToolMatrixTest, ASecondInsertOnlyHidesTheBarAndRemovalDestroysTheEntry)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    CTqUIToolbarItemImpl* a = bar(L"TB_A");
    CTqToolBarImpl* ordinary = CTqUIImpl::FindToolbar(a->GetObjectName());
    ASSERT_NE(ordinary, nullptr);
    m_window->SetInitialized(true);
    // An index of -1 appends, which in an empty palette means place 0.
    ASSERT_TRUE(matrix->InsertToolbar(a, -1));
    EXPECT_EQ(a->GetMatrixToolbarIndex(), 0);
    // The ordinary bar is shown by hand so that the refused insert has something to hide. The
    // index 4 passed with it must have no effect: the count stays 1 and no empty places are added.
    ordinary->show();
    EXPECT_FALSE(matrix->InsertToolbar(a, 4));
    EXPECT_TRUE(ordinary->isHidden());
    EXPECT_EQ(matrix->GetCount(), 1);

    // A QPointer turns null when its object is destroyed, which makes the end of the entry visible
    // without touching a dead widget.
    QPointer<CTqMatrixToolbarWidget> entry = matrix->GetMatrixTooBarWidget(CTqString(L"TB_A"));
    ASSERT_FALSE(entry.isNull());
    matrix->RemoveToolbar(CTqString(L"TB_A"));
    // The second call finds no such entry and has to be harmless.
    matrix->RemoveToolbar(CTqString(L"TB_A"));
    EXPECT_FALSE(a->IsInMatrixToolbar());
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_A")));
    EXPECT_EQ(matrix->GetCount(), 0);
    // The item is shown by the workspace: its own bar comes back.
    EXPECT_FALSE(ordinary->isHidden());
    // Deferred deletes need an event loop or this call; without it the entry could still be alive
    // when the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull());
}

TEST_F(ToolMatrixTest, EntriesWaitForTheFirstDocumentBeforeTheyAreLaidOut)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    ASSERT_FALSE(matrix->isLayoutEnabled());
    CTqUIToolbarItemImpl* a = bar(L"TB_A");
    // Inserting makes the entry widget at once, but with the layout off it is not yet put into the
    // scrolled list.
    ASSERT_TRUE(matrix->InsertToolbar(a, 0));
    CTqMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CTqString(L"TB_A"));
    ASSERT_NE(entry, nullptr);
    auto* list = matrix->GetScrollArea()->widget();
    EXPECT_FALSE(list->isAncestorOf(entry));
    // Showing an entry does nothing while nothing is laid out.
    matrix->setToolbarVisible(CTqString(L"TB_A"), false);
    matrix->setToolbarVisible(CTqString(L"TB_A"), true);
    EXPECT_TRUE(entry->isHidden());

    // A second document does not lay out; the first one does.
    documents().documents = {&m_document, &m_document};
    // With two documents listed the notification is not about the first one, so the layout stays
    // off although it was never switched on.
    matrix->DocumentCreated(&m_document);
    EXPECT_FALSE(matrix->isLayoutEnabled());
    openDocument();
    matrix->DocumentCreated(&m_document);
    EXPECT_TRUE(matrix->isLayoutEnabled());
    EXPECT_TRUE(list->isAncestorOf(entry));
    // Losing the document switches the layout off again, so this state can change more than once
    // in the life of a palette.
    matrix->DocumentToBeDestroyed(&m_document);
    EXPECT_FALSE(matrix->isLayoutEnabled());
}

TEST_F(ToolMatrixTest, ShrinkingPushesEntriesIntoNewColumnsAndGrowingPullsThemBack)
{
    std::vector<CTqUIToolbarItemImpl*> items;
    for (const wchar_t* uid : {L"TB_1", L"TB_2", L"TB_3", L"TB_4", L"TB_5", L"TB_6"})
        items.push_back(bar(uid));
    CTqMatrixToolbar* matrix = smallMatrix(2000);
    for (CTqUIToolbarItemImpl* item : items)
        ASSERT_TRUE(matrix->InsertToolbar(item, -1));
    settle();
    ASSERT_EQ(columnCounts(*matrix), std::vector<int>{6});
    CTqToolMatrixColumn* first = matrix->GetColumns().front();
    const int entryHeight =
        CTqToolMatrixColumn::EntryHeight(first->GetAt(0), CTqMatrixToolbar::getSmallMinWidth());
    // The height is used as the step of the counting loop in entriesThatFit(), which would never
    // end with zero.
    ASSERT_GT(entryHeight, 0);

    // Room for two entries per column.
    const int chrome = matrix->height() - first->height();
    // The height of everything around the column is added back, so the column itself gets 40 + 2.5
    // entries + 1. With entries of 100 that is 291: two fit (200 < 251) and a third does not (300
    // < 251 fails). The extra half entry keeps the result away from both limits, so small rounding
    // does not matter.
    matrix->resize(matrix->width(), chrome + 40 + 2 * entryHeight + entryHeight / 2 + 1);
    settle();
    const int perColumn = entriesThatFit(first->height(), entryHeight);
    // Confirms that the resize gave the column the intended height before the palette's own split
    // is judged; a failure here points to the geometry, not to the distribution.
    ASSERT_EQ(perColumn, 2);
    EXPECT_EQ(columnCounts(*matrix), (std::vector<int>{2, 2, 2}));
    // Start and last index are positions in the whole palette and both are inclusive: 0 to 1 here,
    // while the third column begins at 4 after two columns of two.
    EXPECT_EQ(first->GetStartIndex(), 0);
    EXPECT_EQ(first->GetLastIndex(), 1);
    EXPECT_EQ(matrix->GetColumns()[2]->GetStartIndex(), 4);
    // Every column but the last shows its chevron; added columns start hidden.
    EXPECT_TRUE(matrix->GetColumns()[0]->IsChevronVisible());
    EXPECT_TRUE(matrix->GetColumns()[1]->IsChevronVisible());
    EXPECT_FALSE(matrix->GetColumns()[2]->IsChevronVisible());
    EXPECT_TRUE(matrix->GetColumns()[1]->isHidden());

    matrix->resize(matrix->width(), 2000);
    settle();
    // The single count also shows that the emptied columns are removed, not kept with zero
    // entries.
    EXPECT_EQ(columnCounts(*matrix), std::vector<int>{6});
    EXPECT_FALSE(matrix->GetColumns()[0]->IsChevronVisible());
}

TEST_F(ToolMatrixTest, ChevronsShowTheNextColumnAndHideAllFollowingOnes)
{
    std::vector<CTqUIToolbarItemImpl*> items;
    for (const wchar_t* uid : {L"TB_1", L"TB_2", L"TB_3"})
        items.push_back(bar(uid));
    // Too low for any entry: each one is forced into a column of its own.
    CTqMatrixToolbar* matrix = smallMatrix(60);
    for (CTqUIToolbarItemImpl* item : items)
        ASSERT_TRUE(matrix->InsertToolbar(item, -1));
    ASSERT_EQ(columnCounts(*matrix), (std::vector<int>{1, 1, 1}));
    // This refers to the palette's live list, so nothing below may insert, remove or resize while
    // it is in use.
    const auto& columns = matrix->GetColumns();

    // A press opens just the neighbouring column; the third needs a press on the second column's
    // own chevron.
    columns[0]->OnChevronPressed();
    EXPECT_FALSE(columns[1]->isHidden());
    EXPECT_TRUE(columns[2]->isHidden());
    EXPECT_TRUE(columns[0]->GetChevronState());
    columns[1]->OnChevronPressed();
    EXPECT_FALSE(columns[2]->isHidden());

    // Closing from the first column has to reach past its neighbour. The second column's chevron
    // state is reset as well, otherwise it would still claim to be open while the column it
    // belongs to is hidden.
    columns[0]->OnChevronPressed();
    EXPECT_FALSE(columns[0]->GetChevronState());
    EXPECT_TRUE(columns[1]->isHidden());
    EXPECT_TRUE(columns[2]->isHidden());
    EXPECT_FALSE(columns[1]->GetChevronState());
}

TEST_F(ToolMatrixTest, AHiddenEntryTakesNoHeightInTheFitTestButTheTestedOneAlwaysCounts)
{
    CTqUIToolbarItemImpl* a = bar(L"TB_A");
    CTqUIToolbarItemImpl* b = bar(L"TB_B");
    CTqMatrixToolbar* matrix = smallMatrix(2000);
    ASSERT_TRUE(matrix->InsertToolbar(a, 0));
    ASSERT_TRUE(matrix->InsertToolbar(b, 1));
    CTqToolMatrixColumn* column = matrix->GetColumns().front();
    CTqMatrixToolbarWidget* entryA = column->GetAt(0);
    CTqMatrixToolbarWidget* entryB = column->GetAt(1);
    ASSERT_NE(entryB, nullptr);
    const int w = CTqMatrixToolbar::getSmallMinWidth();
    const int h = CTqToolMatrixColumn::EntryHeight(entryA, w);
    // Room for exactly one entry.
    column->resize(column->width(), 40 + h + 1);
    EXPECT_TRUE(column->AbleToFitItem(entryA, 0, w));
    EXPECT_FALSE(column->AbleToFitItem(entryB, 1, w));
    // Only the workspace drops the item; its entry keeps its place in the column. The test for B
    // now counts B alone and passes.
    m_workspace->RemoveToolbar(a);
    ASSERT_FALSE(a->IsVisible());
    EXPECT_TRUE(column->AbleToFitItem(entryB, 1, w));
    EXPECT_TRUE(column->AbleToFitItem(entryA, 0, w));
    // One pixel less tells the two readings apart: A, though hidden, is the entry being tested and
    // counts in full, so 100 < 100 fails. Had it counted as zero, it would have fitted.
    column->resize(column->width(), 40 + h);
    EXPECT_FALSE(column->AbleToFitItem(entryA, 0, w));
}

// A column's index range can have gaps, so the computed place may lie past its entries:
// the entry still goes above the spacer and the chevron.
TEST_F(ToolMatrixTest, AnEntryPlacedPastTheEndOfAColumnStaysAboveItsChevron)
{
    CTqUIToolbarItemImpl* a = bar(L"TB_A");
    CTqUIToolbarItemImpl* b = bar(L"TB_B");
    CTqMatrixToolbar* matrix = smallMatrix(2000);
    ASSERT_TRUE(matrix->InsertToolbar(a, 0));
    // The only column now covers the indices 0 to 7 but holds a single entry, so the place
    // computed from index 7 is far past the end and has to be brought back to 1.
    ASSERT_TRUE(matrix->InsertToolbar(b, 7));
    CTqToolMatrixColumn* column = matrix->GetColumns().front();
    QVBoxLayout* layout = column->GetEntryLayout();
    ASSERT_EQ(column->GetCount(), 2);
    // The chevron has to remain the last item of the layout; an entry added after it would stand
    // below the button.
    EXPECT_EQ(layout->itemAt(layout->count() - 1)->widget(), column->GetChevron());
    EXPECT_EQ(layout->indexOf(matrix->GetMatrixTooBarWidget(CTqString(L"TB_B"))), 1);
    // The last index is the palette index of the last entry, 7, and not the entry count less one.
    EXPECT_EQ(column->GetLastIndex(), 7);
}

TEST_F(ToolMatrixTest, TheViewSwitchIsRefusedWhileTabifiedAndTheChosenViewComesBack)
{
    m_matrix = std::make_unique<CTqMatrixToolbar>(nullptr);
    CTqMatrixToolbar* matrix = m_matrix.get();
    ASSERT_FALSE(matrix->isSmallView());
    matrix->toggleSmallView();
    EXPECT_TRUE(matrix->isSmallView());

    // Tabbing forces the extended view and takes away the switch button; the direct setter below
    // is refused too, so no route leads to the small view.
    matrix->onDockWidgetTabified(true);
    EXPECT_FALSE(matrix->isSmallView());
    EXPECT_TRUE(matrix->GetSwitchButton()->isHidden());
    matrix->setSmallView(true);
    EXPECT_FALSE(matrix->isSmallView());

    // On its own again: the view chosen before the tabbing is back at once.
    matrix->onDockWidgetTabified(false);
    EXPECT_TRUE(matrix->isSmallView());
    EXPECT_FALSE(matrix->GetSwitchButton()->isHidden());
    // The small view needs its first column straight away, even with no entries to put in it.
    EXPECT_EQ(matrix->GetColumns().size(), 1u);

    matrix->onDockWidgetTabified(true);
    // This toggle shows nothing while tabified, yet it counts: the single toggle after the tabbing
    // ends in the small view, so the palette must have left the tabs in the extended one.
    matrix->toggleSmallView();
    EXPECT_FALSE(matrix->isSmallView());
    matrix->onDockWidgetTabified(false);
    matrix->toggleSmallView();
    EXPECT_TRUE(matrix->isSmallView());

    // Mind the argument: false imposes the extended view and hides the switch button, true gives
    // the choice back.
    matrix->allowOnlyExtendedView(false);
    EXPECT_FALSE(matrix->isSmallView());
    EXPECT_TRUE(matrix->GetSwitchButton()->isHidden());
    matrix->toggleSmallView();
    EXPECT_FALSE(matrix->isSmallView());
    matrix->allowOnlyExtendedView(true);
    EXPECT_FALSE(matrix->GetSwitchButton()->isHidden());
    matrix->toggleSmallView();
    EXPECT_TRUE(matrix->isSmallView());
}

TEST_F(ToolMatrixTest, ADropOnTheUpperHalfGoesBeforeTheEntryAndOnTheLowerHalfAfterIt)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    CTqUIToolbarItemImpl* a = bar(L"TB_A");
    CTqUIToolbarItemImpl* b = bar(L"TB_B");
    CTqUIToolbarItemImpl* dropped = bar(L"TB_C");
    CTqUIToolbarItemImpl* later = bar(L"TB_D");
    ASSERT_TRUE(matrix->InsertToolbar(a, -1));
    ASSERT_TRUE(matrix->InsertToolbar(b, -1));
    // The drop points are taken from real widget positions, so the window has to be shown and
    // settled before any of them is mapped.
    showWindow();
    m_window->ShowMatrixToolbarWindow(true);
    settle();
    ASSERT_TRUE(matrix->isLayoutEnabled());
    ASSERT_TRUE(matrix->isVisible());
    CTqMatrixToolbarWidget* entryB = matrix->GetMatrixTooBarWidget(CTqString(L"TB_B"));
    ASSERT_TRUE(entryB->isVisible());

    // Outside the palette nothing happens.
    CTqToolBarImpl* barC = CTqUIImpl::FindToolbar(dropped->GetObjectName());
    const QPoint outside = matrix->mapToGlobal(QPoint(matrix->width() + 50, 5));
    EXPECT_FALSE(matrix->isMouseOverToolbar(outside));
    EXPECT_FALSE(matrix->dropToolbar(outside, barC));
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_C")));

    // A quarter of the way down is clearly in the upper half. The drop takes over place 1 from B,
    // which moves to 2.
    const QPoint upperB = entryB->mapToGlobal(QPoint(entryB->width() / 2, entryB->height() / 4));
    EXPECT_TRUE(matrix->dragToolbar(upperB, barC));
    EXPECT_TRUE(matrix->isDropIndicatorShown());
    // Dragging only shows where the bar would go; ending the drag clears the mark, and the bar
    // enters the palette with the drop.
    matrix->endDragToolbar();
    EXPECT_FALSE(matrix->isDropIndicatorShown());
    ASSERT_TRUE(matrix->dropToolbar(upperB, barC));
    EXPECT_EQ(dropped->GetMatrixToolbarIndex(), 1);
    EXPECT_EQ(b->GetMatrixToolbarIndex(), 2);
    settle();

    // The first drop pushed B down, so its position is mapped afresh; the old point would now hit
    // another entry. At three quarters of its height the new bar goes after B, to place 3, and the
    // earlier indices stay as they are.
    const QPoint lowerB =
        entryB->mapToGlobal(QPoint(entryB->width() / 2, entryB->height() * 3 / 4));
    ASSERT_TRUE(matrix->dropToolbar(lowerB, CTqUIImpl::FindToolbar(later->GetObjectName())));
    EXPECT_EQ(a->GetMatrixToolbarIndex(), 0);
    EXPECT_EQ(dropped->GetMatrixToolbarIndex(), 1);
    EXPECT_EQ(b->GetMatrixToolbarIndex(), 2);
    EXPECT_EQ(later->GetMatrixToolbarIndex(), 3);
    EXPECT_TRUE(later->IsInMatrixToolbar());
}

// Docked, the columns after the first stand on the main window beside the dock: to its
// right in the left area, to its left otherwise. The palette's outer pixel column is not
// part of its hit area.
TEST_F(ToolMatrixTest, DockedColumnsStandBesideTheDockOnTheInnerSide)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    showWindow();
    // The window is kept low so that nine entries cannot share one column.
    m_window->resize(1000, 420);
    m_window->ShowMatrixToolbarWindow(true);
    settle();
    auto* dock = qobject_cast<QDockWidget*>(matrix->parentWidget());
    ASSERT_NE(dock, nullptr);
    // The side on which further columns stand depends on the dock area, so the comparison below
    // only holds for the left one.
    ASSERT_EQ(m_window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    matrix->toggleSmallView();
    for (const wchar_t* uid : {L"TB_1", L"TB_2", L"TB_3", L"TB_4", L"TB_5", L"TB_6", L"TB_7",
                               L"TB_8", L"TB_9"})
        ASSERT_TRUE(matrix->InsertToolbar(bar(uid), -1));
    settle();
    const auto& columns = matrix->GetColumns();
    ASSERT_GE(columns.size(), 2u);
    CTqToolMatrixColumn* first = columns[0];
    CTqToolMatrixColumn* second = columns[1];
    // The second column is a child of the main window and the first is not, so their positions can
    // only be compared in global coordinates.
    EXPECT_EQ(second->parentWidget(), m_window.get());
    EXPECT_GT(second->mapToGlobal(QPoint()).x(), first->mapToGlobal(QPoint()).x());
    // The number of columns depends on the style's button sizes, so the sum is checked instead:
    // the split must neither lose an entry nor hold one twice.
    int held = 0;
    for (const auto& column : columns)
        held += column->GetCount();
    EXPECT_EQ(held, 9);

    // frameGeometry() is relative to the parent, which is why the points are mapped through the
    // dock. The rectangle's right() is still inside it, so in the left area just the column of
    // pixels at left() is excluded.
    const QRect area = matrix->frameGeometry();
    const int middle = area.center().y();
    EXPECT_FALSE(matrix->isMouseOverToolbar(dock->mapToGlobal(QPoint(area.left(), middle))));
    EXPECT_TRUE(matrix->isMouseOverToolbar(dock->mapToGlobal(QPoint(area.left() + 1, middle))));
    EXPECT_TRUE(matrix->isMouseOverToolbar(dock->mapToGlobal(QPoint(area.right(), middle))));
    // The columns on the main window count as the palette too.
    EXPECT_TRUE(matrix->isMouseOverToolbar(second->mapToGlobal(second->rect().center())));

    // Adding a dock that the window already has moves it to the new area. The columns are then
    // placed anew by the call to positionChanged().
    m_window->addDockWidget(Qt::RightDockWidgetArea, dock);
    settle();
    matrix->positionChanged(QPoint(), QPoint());
    EXPECT_LT(second->mapToGlobal(QPoint()).x(), first->mapToGlobal(QPoint()).x());
    const QRect moved = matrix->frameGeometry();
    // The excluded edge changes sides with the dock: now it is the rightmost pixel column, and the
    // leftmost one counts again.
    EXPECT_FALSE(matrix->isMouseOverToolbar(dock->mapToGlobal(QPoint(moved.right(), middle))));
    EXPECT_TRUE(matrix->isMouseOverToolbar(dock->mapToGlobal(QPoint(moved.left(), middle))));
}

// Dragging a tool bar near either end of the extended list scrolls it one step a move.
TEST_F(ToolMatrixTest, DraggingNearTheEndsOfTheListScrollsIt)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    showWindow();
    m_window->resize(1000, 420);
    m_window->ShowMatrixToolbarWindow(true);
    settle();
    for (const wchar_t* uid : {L"TB_1", L"TB_2", L"TB_3", L"TB_4", L"TB_5", L"TB_6", L"TB_7",
                               L"TB_8", L"TB_9"})
        ASSERT_TRUE(matrix->InsertToolbar(bar(uid, 6), -1));
    CTqToolBarImpl* dragged = CTqUIImpl::FindToolbar(bar(L"TB_X")->GetObjectName());
    settle();
    QScrollBar* scroll = matrix->GetScrollArea()->verticalScrollBar();
    // The list needs more than two steps of travel, or the second scroll would stop at the maximum
    // and the exact values below would not hold.
    ASSERT_GT(scroll->maximum(), 2 * scroll->singleStep());
    QWidget* dock = matrix->parentWidget();
    const QRect area = matrix->frameGeometry();
    const int x = area.center().x();
    const int switchHeight = matrix->GetSwitchButton()->height();

    // The lower band is measured from above the switch button, whose height is therefore
    // subtracted. An offset of 16 is the last one that scrolls, 17 the first that does not.
    const QPoint nearBottom = dock->mapToGlobal(QPoint(x, area.bottom() - 16 - switchHeight));
    EXPECT_TRUE(matrix->dragToolbar(nearBottom, dragged));
    EXPECT_EQ(scroll->value(), scroll->singleStep());
    // The same point scrolls again, because each call moves the list by one step whether or not
    // the mouse has moved.
    matrix->dragToolbar(nearBottom, dragged);
    EXPECT_EQ(scroll->value(), 2 * scroll->singleStep());
    // Just above the band: no scrolling.
    matrix->dragToolbar(dock->mapToGlobal(QPoint(x, area.bottom() - 17 - switchHeight)), dragged);
    EXPECT_EQ(scroll->value(), 2 * scroll->singleStep());
    // The upper band has the same limits, 16 in and 17 out. Over the whole test the value runs 0,
    // 1, 2, 2, 1, 1 steps.
    matrix->dragToolbar(dock->mapToGlobal(QPoint(x, area.top() + 16)), dragged);
    EXPECT_EQ(scroll->value(), scroll->singleStep());
    matrix->dragToolbar(dock->mapToGlobal(QPoint(x, area.top() + 17)), dragged);
    EXPECT_EQ(scroll->value(), scroll->singleStep());
    EXPECT_TRUE(matrix->isDropIndicatorShown());
    matrix->endDragToolbar();
    EXPECT_FALSE(matrix->isDropIndicatorShown());
}

// An entry the UI manager hid (its item still shown, as with the start-up tool bars once a
// drawing is open) neither takes room nor keeps a column to itself.
TEST_F(ToolMatrixTest, AnEntryHiddenOnPurposeTakesNoRoomAndKeepsNoColumn)
{
    CTqUIToolbarItemImpl* start = bar(L"TB_START");
    CTqUIToolbarItemImpl* standard = bar(L"TB_STANDARD", 4);
    CTqUIToolbarItemImpl* draw = bar(L"TB_DRAW");
    CTqMatrixToolbar* matrix = smallMatrix(2000);
    for (CTqUIToolbarItemImpl* item : {start, standard, draw})
        ASSERT_TRUE(matrix->InsertToolbar(item, -1));
    // This hides the entry alone; the item stays visible in the workspace, so a fit test that
    // asked just the item would still count it.
    matrix->setToolbarVisible(CTqString(L"TB_START"), false);
    settle();
    // The hidden entry keeps its place, so the count is three although two are shown.
    ASSERT_EQ(columnCounts(*matrix), std::vector<int>{3});
    CTqToolMatrixColumn* first = matrix->GetColumns().front();
    const int w = CTqMatrixToolbar::getSmallMinWidth();
    const int tall = CTqToolMatrixColumn::EntryHeight(first->GetAt(1), w);
    const int other = CTqToolMatrixColumn::EntryHeight(first->GetAt(2), w);
    ASSERT_GT(other, 0);

    // Room for the standard bar alone: were the hidden entry counted, the standard bar
    // would go too and the first column would show nothing.
    const int chrome = matrix->height() - first->height();
    // With 150 for the standard bar and 100 for the others the column is 241 high: the standard
    // bar fits (150 < 201), the draw bar after it does not (250 < 201 fails). Counting the hidden
    // entry would give 250 for the standard bar already.
    matrix->resize(matrix->width(), chrome + 40 + tall + other / 2 + 1);
    settle();
    ASSERT_EQ(columnCounts(*matrix), (std::vector<int>{2, 1}));
    EXPECT_EQ(first->GetAt(1), matrix->GetMatrixTooBarWidget(CTqString(L"TB_STANDARD")));
    EXPECT_EQ(matrix->GetColumns()[1]->GetAt(0),
              matrix->GetMatrixTooBarWidget(CTqString(L"TB_DRAW")));
}

} // namespace

// A tool bar of property boxes alone would be an empty entry (entries leave controls
// out): docked, it stays an ordinary tool bar that shows and hides itself.
TEST_F(ToolMatrixTest, AToolBarOfControlsAloneStaysAnOrdinaryDockedToolBar)
{
    auto made =
        std::make_unique<CTqUIToolbarItemImpl>(CTqString(L"TB_P"), CTqString(L"TB_P"), CTqString());
    // The item is docked at the top, unlike those from bar(), so that showing it would have a
    // place to go in the main window.
    made->SetOrientation(CTqUIToolbarItem::kTop);
    CTqUIToolbarItemImpl* properties = m_group->AddToolbar(std::move(made));
    auto* layer = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kControl, CTqString());
    layer->SetName(CTqString(L"Layer"));
    properties->GetChildren()->Add(layer);
    m_workspace->AddToolbar(properties);
    ui().CreateToolbar(m_group, properties);
    CTqToolBarImpl* ordinary = CTqUIImpl::FindToolbar(properties->GetObjectName());
    ASSERT_NE(ordinary, nullptr);
    m_window->SetInitialized(true);
    CTqUIToolbarItemImpl* buttons = bar(L"TB_B", 1);

    // CanHold() turns down a bar whose children are all controls, but a bar with no children
    // passes, so the two cases must not be merged into one check for buttons.
    CTqUIToolbarItemImpl empty(CTqString(L"TB_E"), CTqString(L"TB_E"), CTqString());
    EXPECT_FALSE(CTqMatrixToolbar::CanHold(properties));
    EXPECT_TRUE(CTqMatrixToolbar::CanHold(buttons));
    EXPECT_TRUE(CTqMatrixToolbar::CanHold(&empty)) << "an empty bar may still be filled";
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    EXPECT_FALSE(matrix->InsertToolbar(properties, -1));
    EXPECT_FALSE(properties->IsInMatrixToolbar());
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_P")));

    // Showing the item goes to the ordinary bar in its own dock area, without an attempt to put it
    // into the palette.
    ui().SetVisible(properties, true);
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_P")));
    EXPECT_FALSE(ordinary->isHidden());
    EXPECT_EQ(m_window->toolBarArea(ordinary), Qt::TopToolBarArea);
    ui().SetVisible(properties, false);
    EXPECT_TRUE(ordinary->isHidden());
    // The refusal also holds for dragging, so the user cannot bring the bar in by a route that
    // InsertToolbar() has closed.
    EXPECT_FALSE(ordinary->dragableToMatrixToolbar(QPoint()));
}
