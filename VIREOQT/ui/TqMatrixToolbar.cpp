/*
 * Keeps an ordered row of tool-bar entries and shows them either as one scrolled list (extended
 * view) or as narrow columns (small view). The entry list sets the order; both layouts are built
 * from it and can be taken down and rebuilt through DeleteLayout, InitializeLayout and LayoutAll.
 * Entries are placed only once the layout is enabled, by the first drawing or by the palette
 * becoming visible. In the small view an entry that no longer fits moves to the head of the next
 * column, and room that comes free is filled from the next column. A dragged tool bar finds its
 * place by its distance from the visible entries. The resulting size limits are handed to the
 * surrounding dock.
 */
#include "ui/TqMatrixToolbar.h"
#include "ui/TqToolButtonSize.h"

#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesMatrixToolbar.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMacStyleMatrixToolbar.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqToolBarImpl.h"
#include "ui/TqToolMatrixColumn.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <memory>

namespace
{

// Upper limit given to the dock in directions where the palette sets none: the height in the small
// view, both directions in the extended view.
constexpr int kMatrixNoLimit = 16777215;
// Height of the bands at both ends of the extended list that scroll it while a tool bar
// is dragged over them.
constexpr int kMatrixScrollBand = 16;

// Each step of the chain may be missing, and then the answer is null: the constructor keeps its
// defaults and the destructor saves nothing.
CTqPreferencesMatrixToolbar* matrixToolbarPreferences()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
    CTqPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    return preferences ? preferences->MatrixToolbar() : nullptr;
}

// Counts 0 without a document manager, so the tests for exactly one drawing fail and the layout
// state stays as it is.
int matrixToolbarDocumentCount()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services ? services->GetTqDocumentManager() : nullptr;
    return manager ? int(manager->GetDocumentCount()) : 0;
}

CTqMainWindowImpl* matrixToolbarMainWindow()
{
    CTqApplication* application = GetApp();
    return application ? application->GetMainFrameImpl() : nullptr;
}

QIcon matrixToolbarArrows(const char* name)
{
    return QIcon(QStringLiteral(":/images/matrixtoolbar/%1.png").arg(QLatin1String(name)));
}

// The dock area of a dock of the main window, none for anything else.
Qt::DockWidgetArea matrixToolbarDockArea(QWidget* holder)
{
    auto* dock = qobject_cast<QDockWidget*>(holder);
    auto* window = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    return window ? window->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
}

// The entry starts without a parent; InsertToolbar gives it one after putting it into the list.
CTqMatrixToolbarWidget* matrixToolbarNewEntry(CTqUIToolbarItem* item)
{
    auto* entry = new CTqMatrixToolbarWidget(false, nullptr);
    entry->setToolbarItem(item);
    return entry;
}

// Both minimum widths come from a plain tool button of the current tool-bar icon size.
int matrixToolbarButtonWidth(bool withMenu)
{
    return TqToolButtonSizeHint(CTqUIImpl::GetToolbarIconSize(), withMenu).width();
}

} // namespace

CTqMatrixToolbar::CTqMatrixToolbar(QWidget* parent)
    : QWidget(parent), CTqUIControl()
{
    setObjectName(QStringLiteral("CTqMatrixToolbar"));
    setWindowTitle(tr("Tool Matrix"));
    // Base takes the window colour in the three colour groups, so that parts painted with Base do
    // not stand out from the palette.
    QPalette shade = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        shade.setColor(group, QPalette::Base, shade.color(group, QPalette::Window));
    setPalette(shade);
    setAutoFillBackground(true);
    // The styles are children, so they go with the widgets they paint.
    auto* look = new CTqMacStyleMatrixToolbar;
    look->setParent(this);
    setStyle(look);

    m_line = new QFrame(this);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Raised);
    m_line->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    m_switchButton = new QToolButton(this);
    m_switchButton->setObjectName(QStringLiteral("MatrixViewSwitch"));
    m_switchButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_switchButton->setIconSize(QSize(42, 15));
    m_switchButton->setAutoRaise(true);
    auto* switchLook = new CTqMacStyleMatrixToolbar;
    switchLook->setParent(m_switchButton);
    m_switchButton->setStyle(switchLook);
    connect(m_switchButton, &QToolButton::clicked, this, &CTqMatrixToolbar::toggleSmallView);

    // Made without a parent because it moves between the layouts of the list and of the columns.
    // hideDropIndicator takes its parent away again, so the destructor deletes it by hand.
    m_dropIndicator = new QFrame;
    m_dropIndicator->setFrameStyle(QFrame::HLine);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &CTqMatrixToolbar::OnContextMenuRequested);

    // Without preferences the palette starts in the extended view and keeps the column count it
    // already has.
    bool extendedView = true;
    if (CTqPreferencesMatrixToolbar* preferences = matrixToolbarPreferences())
    {
        m_columnCount = int(preferences->GetPreferredColumnCount());
        extendedView = preferences->GetExtendedView();
    }
    // InitializeLayout reads this flag to choose between columns and list, so it must be set
    // before the call.
    m_smallView = !extendedView;
    InitializeLayout();
    m_smallView = !extendedView && !m_tabified;
    m_preferredSmallView = m_smallView;
    // Entries added from here on are only recorded; EnableLayout places them later.
    m_layoutEnabled = false;
    m_adjusting = false;
}

CTqMatrixToolbar::~CTqMatrixToolbar()
{
    if (CTqPreferencesMatrixToolbar* preferences = matrixToolbarPreferences())
    {
        preferences->SetExtendedView(!m_smallView);
        // Clamped before the conversion: a count of -1 would otherwise turn into a huge unsigned
        // number.
        preferences->SetPreferredColumnCount(unsigned(std::max(m_columnCount, 0)));
    }
    delete m_dropIndicator;
    // Entries taken out of every layout and columns standing on the main window are not
    // in this widget's tree; they go with it all the same.
    for (const QPointer<CTqMatrixToolbarWidget>& entry : m_entries)
        delete entry.data();
    // The pointers clear themselves when their widget dies, so one already deleted along with its
    // parent reads null and is not deleted twice.
    for (const QPointer<CTqToolMatrixColumn>& column : m_columns)
        delete column.data();
}

// The name is compared with the item's UID, not with its object name or title. Slots without an
// item are passed over, and -1 means not found.
int CTqMatrixToolbar::IndexOf(const CTqString& name) const
{
    const QString wanted = name.toQString();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const CTqUIToolbarItem* item = CTqToolMatrixColumn::EntryItem(m_entries[i]);
        if (item && item->GetUID().toQString() == wanted)
            return int(i);
    }
    return -1;
}

int CTqMatrixToolbar::GetIndexOf(const CTqString& name) const
{
    return IndexOf(name);
}

bool CTqMatrixToolbar::HasToolbar(const CTqString& name) const
{
    return IndexOf(name) >= 0;
}

CTqMatrixToolbarWidget* CTqMatrixToolbar::GetMatrixTooBarWidget(const CTqString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : m_entries[size_t(index)].data();
}

// Null for an index outside the list and also for an empty slot inside it, which InsertToolbar can
// leave.
CTqMatrixToolbarWidget* CTqMatrixToolbar::GetEntryAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[size_t(index)].data() : nullptr;
}

void CTqMatrixToolbar::InvalidateToolbar(const CTqString& name)
{
    if (CTqMatrixToolbarWidget* entry = GetMatrixTooBarWidget(name))
        entry->syncToolbar();
}

// A floating dock is a window of its own, so its content counts as not docked. The same goes for a
// palette without a parent.
bool CTqMatrixToolbar::IsDocked() const
{
    return parentWidget() != nullptr && !parentWidget()->isWindow();
}

// The room a column may fill. A palette 500 high with a button of 20 and a line of 3 leaves 477.
// The result can be negative for a very low palette, which is why SettleGeometry clamps it.
int CTqMatrixToolbar::AvailableHeight() const
{
    return height() - m_switchButton->height() - m_line->height();
}

// Answers -1 for a column no longer in the list; callers test for that before they step to a
// neighbour.
int CTqMatrixToolbar::ColumnIndex(const CTqToolMatrixColumn* column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == column)
            return int(i);
    return -1;
}

// Builds the empty frame for the current view, and LayoutAll then places the entries. A widget can
// have one layout only, so DeleteLayout must run before a second call.
void CTqMatrixToolbar::InitializeLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_scrollArea = new QScrollArea(this);
    // Built once and shared. The window brush has an alpha of 0, so the palette's own background
    // shows through the scroll area.
    static const QPalette paletteMac = []
    {
        QPalette clear;
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            clear.setBrush(group, QPalette::Window, QColor(255, 255, 255, 0));
        return clear;
    }();
    m_scrollArea->setPalette(paletteMac);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameStyle(QFrame::NoFrame);
    QSizePolicy policy = m_scrollArea->sizePolicy();
    policy.setHeightForWidth(false);
    m_scrollArea->setSizePolicy(policy);

    // The scroll area takes ownership of this widget, so deleting the scroll area later takes the
    // row and whatever still stands in it along.
    auto* content = new QWidget;
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_scrollArea->setWidget(content);

    if (m_smallView)
    {
        // AddColumn makes its columns hidden; the first one has to be shown here or the small view
        // would come up blank.
        AddColumn();
        if (CTqToolMatrixColumn* first = GetLastColumn())
            first->setVisible(true);
    }
    else
    {
        m_listLayout = new QVBoxLayout;
        m_listLayout->setContentsMargins(0, 0, 0, 0);
        m_listLayout->setSpacing(0);
        // The expanding spacer stays the last item and pushes the entries to the top.
        // LayoutExpandedMode and showDropIndicator count on it being there.
        m_listLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        m_row->addLayout(m_listLayout);
    }

    outer->addWidget(m_scrollArea);
    outer->addWidget(m_line);
    outer->addWidget(m_switchButton);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns need no scroll bar, since entries without room go on to the next column; the
    // list scrolls instead.
    m_scrollArea->setVerticalScrollBarPolicy(m_smallView ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAsNeeded);
    SettleGeometry();
}

void CTqMatrixToolbar::SettleGeometry()
{
    // The fit tests read the columns' heights: a new scroll area, or a layout still
    // waiting for its deferred pass, would hand them sizes the palette does not have.
    if (layout())
        layout()->activate();
    QWidget* content = m_scrollArea ? m_scrollArea->widget() : nullptr;
    if (!content)
        return;
    // The columns are exactly as high as the room above the switch button; a scroll area
    // not shown yet has not given its content that size.
    if (m_smallView)
        content->resize(std::max(width(), getSmallMinWidth()), std::max(AvailableHeight(), 0));
    if (content->layout())
        content->layout()->activate();
}

// Takes the frame of the current view down and leaves the entries alive but unplaced. The line and
// the switch button are children of the palette, so they survive and go into the next layout.
void CTqMatrixToolbar::DeleteLayout()
{
    // The entries must leave first: those still inside the scroll area would be deleted with it.
    Clear();
    // The indicator may be standing in one of the layouts about to go, and has to be taken out for
    // the same reason.
    hideDropIndicator();
    delete m_listLayout;
    m_listLayout = nullptr;
    delete m_scrollArea;
    m_scrollArea = nullptr;
    // The row belonged to the scroll area's content and is gone with it. AddColumn and
    // RemoveColumn test this pointer.
    m_row = nullptr;
    delete layout();
}

void CTqMatrixToolbar::Clear()
{
    // A column deleted elsewhere reads null, and a null at the end of the list would stop the loop
    // below too early.
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), nullptr), m_columns.end());
    while (CTqToolMatrixColumn* last = GetLastColumn())
    {
        // The entries are children of their column, so it is emptied before RemoveColumn has it
        // deleted.
        last->Clear();
        RemoveColumn(last);
    }
    m_columns.clear();
    if (m_listLayout)
        for (const QPointer<CTqMatrixToolbarWidget>& entry : m_entries)
            if (entry)
            {
                m_listLayout->removeWidget(entry);
                entry->setParent(nullptr);
            }
}

// Goes through the entries in list order, so each one finds its predecessors already placed. Does
// nothing visible while the layout is not enabled, because both layout methods return at once.
void CTqMatrixToolbar::LayoutAll()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (CTqMatrixToolbarWidget* entry = m_entries[i])
        {
            if (m_smallView)
                LayoutSmallMode(entry, int(i));
            else
                LayoutExpandedMode(entry, int(i));
        }
}

void CTqMatrixToolbar::EnableLayout()
{
    if (m_layoutEnabled)
        return;
    // Set before LayoutAll, since the layout methods return early without it. Later calls end at
    // the test above, so entries are not placed twice.
    m_layoutEnabled = true;
    LayoutAll();
}

// Acts when the count is exactly 1, that is for the first drawing; further drawings find the
// layout in place.
void CTqMatrixToolbar::DocumentCreated(CTqDocument*)
{
    if (matrixToolbarDocumentCount() != 1)
        return;
    EnableLayout();
    // Brings back the number of columns last shown: with a count of 2 and four columns, the first
    // two are shown and the others stay as they are.
    if (m_smallView)
        for (int i = 0; i < m_columnCount && i < int(m_columns.size()); ++i)
            SetColumnsVisibility(m_columns[size_t(i)], true);
    AdjustSize();
}

// Acts while the last drawing is still counted. The number of shown columns is noted for the next
// first drawing and for the preferences; the entries stay where they are.
void CTqMatrixToolbar::DocumentToBeDestroyed(CTqDocument*)
{
    if (matrixToolbarDocumentCount() != 1)
        return;
    if (m_smallView)
    {
        int shown = 0;
        // isVisibleTo has a meaning only for an ancestor. Columns standing on the main window are
        // not inside the palette, so their own hidden flag is asked instead.
        for (CTqToolMatrixColumn* column : m_columns)
            if (column && (isAncestorOf(column) ? column->isVisibleTo(this) : !column->isHidden()))
                ++shown;
        m_columnCount = shown;
    }
    m_layoutEnabled = false;
}

// Follows the palette being shown or hidden. Showing it enables the layout even when no drawing is
// open.
void CTqMatrixToolbar::visibilityChanged(bool visible)
{
    if (visible)
    {
        EnableLayout();
        // Entries laid out while the palette was hidden come up now; one whose tool bar
        // the user hid stays hidden.
        for (const QPointer<CTqMatrixToolbarWidget>& entry : m_entries)
        {
            const CTqUIToolbarItem* item = CTqToolMatrixColumn::EntryItem(entry);
            if (entry && !entry->isVisible() && item && item->IsVisible())
                setToolbarVisible(item->GetUID(), true);
        }
    }
    // Further columns of a docked palette are children of the main window and would stay behind
    // when the palette hides. Hiding the second one hides those after it as well.
    if (m_smallView && m_columns.size() >= 2)
        SetColumnsVisibility(m_columns[1], isVisible());
    // The palette takes its width as soon as it shows, not when the first drawing opens:
    // that drawing's view would otherwise shrink under a zoom just made.
    else if (visible)
        AdjustSize();
}

// The first button or flyout settles the answer with true. A tool bar of one separator and one
// other control ends with false, while one of separators alone counts as empty and is accepted.
bool CTqMatrixToolbar::CanHold(CTqUIToolbarItem* item)
{
    if (!item)
        return false;
    // An empty tool bar may still be filled; one with controls and nothing else would
    // stay an empty entry.
    CTqUIToolbarItemCollectionImpl* children = dynamic_cast<CTqUIToolbarItemCollectionImpl*>(item->GetChildren());
    const unsigned count = children ? children->GetCount() : 0;
    bool controls = false;
    for (unsigned i = 0; i < count; ++i)
    {
        const CTqUIToolbarItemImpl* child = children->GetItem(i);
        if (!child || child->IsSeparator())
            continue;
        if (child->GetType() == CTqUIToolbarItem::kButton ||
            child->GetType() == CTqUIToolbarItem::kFlyout)
            return true;
        controls = true;
    }
    return !controls;
}

// Turns the item into an entry at the index, or at the end for a negative one. Answers false when
// the item cannot be held or is already here. Inserting between others moves the later entries by
// one, so UpdateToolbarsIndices should follow to renumber their items.
bool CTqMatrixToolbar::InsertToolbar(CTqUIToolbarItem* item, int index)
{
    if (!CanHold(item))
        return false;
    // Looked up before the item's ordinary tool bar is hidden, which happens in both cases: the
    // same tool bar must not show in the window and in the palette at once.
    const bool exists = HasToolbar(item->GetUID());
    if (CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(item->GetObjectName()))
        bar->hide();
    if (exists)
        return false;

    CTqMatrixToolbarWidget* entry = matrixToolbarNewEntry(item);
    if (index < 0)
    {
        m_entries.emplace_back(entry);
        index = GetCount() - 1;
    }
    else if (index >= GetCount())
    {
        // An index past the end keeps its place by leaving empty slots. With two entries, index 5
        // leaves slots 2 to 4 empty and puts the entry into slot 5. An empty slot is later filled
        // without moving its neighbours.
        m_entries.resize(size_t(index));
        m_entries.emplace_back(entry);
    }
    else if (!m_entries[size_t(index)])
        m_entries[size_t(index)] = entry;
    else
        m_entries.insert(m_entries.begin() + index, QPointer<CTqMatrixToolbarWidget>(entry));
    item->SetInMatrixToolbar(true);
    item->SetMatrixToolbarIndex(index);
    // The palette owns the entry even when the layout is not enabled yet and no list or column
    // takes it in.
    entry->setParent(this);
    if (m_smallView)
        LayoutSmallMode(entry, index);
    else
        LayoutExpandedMode(entry, index);
    return true;
}

// Takes the entry out of the list and out of its column or the list layout, then gives the item
// back to its ordinary tool bar. An unknown name is ignored.
void CTqMatrixToolbar::RemoveToolbar(const CTqString& name)
{
    const int index = IndexOf(name);
    if (index < 0)
        return;
    CTqMatrixToolbarWidget* entry = m_entries[size_t(index)];
    // Fetched while the entry is still at hand; the item is needed again at the end to find its
    // ordinary tool bar.
    CTqUIToolbarItem* item = CTqToolMatrixColumn::EntryItem(entry);
    item->SetInMatrixToolbar(false);
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());

    for (CTqToolMatrixColumn* column : m_columns)
        if (column && column->Has(entry))
        {
            column->Remove(entry);
            if (column->IsEmpty())
                RemoveColumn(column);
            // Needed for more than speed: RemoveColumn changes the list this loop runs over, so
            // the loop must not go on. An entry sits in one column at most.
            break;
        }
    if (m_listLayout)
        m_listLayout->removeWidget(entry);
    entry->hide();
    entry->setParent(nullptr);
    // Nothing refers to the entry any more; it may be the widget whose own drag removes it.
    entry->deleteLater();

    // The ordinary tool bar returns only if its item is marked visible.
    if (CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(item->GetObjectName()))
        bar->setVisible(item->IsVisible());
}

void CTqMatrixToolbar::setToolbarVisible(const CTqString& name, bool visible)
{
    // Showing has to wait for the layout; visibilityChanged makes up for it when the palette
    // appears. Hiding works at once.
    if (!m_layoutEnabled && visible)
        return;
    CTqMatrixToolbarWidget* entry = GetMatrixTooBarWidget(name);
    if (!entry)
        return;
    entry->setVisible(visible);
    auto* column = qobject_cast<CTqToolMatrixColumn*>(entry->parentWidget());
    // In a column, a shown entry may push others to the right, and a hidden one leaves room that
    // the next column can fill. In the list it is enough to scroll to the entry.
    if (m_layoutEnabled && m_smallView && column)
    {
        if (visible)
            ShiftItemsRight(column);
        else
        {
            const int at = ColumnIndex(column);
            CTqToolMatrixColumn* next =
                at >= 0 && at + 1 < int(m_columns.size()) ? m_columns[size_t(at + 1)].data()
                                                          : nullptr;
            ShiftItemsLeft(next, column);
        }
    }
    else if (visible && m_scrollArea)
    {
        m_scrollArea->setWidgetResizable(true);
        m_scrollArea->ensureWidgetVisible(entry, 0, entry->height());
    }
}

// Closes the gaps in the list and makes the stored indices match it again: slots A, empty, B
// become A with 0 and B with 1. Needed after insertions and removals.
void CTqMatrixToolbar::UpdateToolbarsIndices()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const QPointer<CTqMatrixToolbarWidget>& entry)
                                   { return entry.isNull(); }),
                    m_entries.end());
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (CTqUIToolbarItem* item = CTqToolMatrixColumn::EntryItem(m_entries[i]))
            item->SetMatrixToolbarIndex(int(i));
    // Comes after the renumbering: FindTargetColumn searches these ranges for an index, so they
    // have to match the new numbers.
    if (m_smallView)
        for (CTqToolMatrixColumn* column : m_columns)
            if (column)
                column->UpdateIndexRange();
}

void CTqMatrixToolbar::LayoutExpandedMode(CTqMatrixToolbarWidget* entry, int index)
{
    if (!m_layoutEnabled || !m_listLayout)
        return;
    entry->setSmallView(false);
    // The last item is the spacer, and nothing may go behind it. With three entries and the spacer
    // the count is 4: index 3 is used as it is, while index 7 becomes 3, both just ahead of the
    // spacer.
    m_listLayout->insertWidget(index < m_listLayout->count() ? index : m_listLayout->count() - 1,
                               entry);
}

// Starts at the column whose range holds the index and walks right until the entry fits, adding a
// column at the end if need be.
void CTqMatrixToolbar::LayoutSmallMode(CTqMatrixToolbarWidget* entry, int index)
{
    if (!m_layoutEnabled)
        return;
    entry->setSmallView(true);
    CTqToolMatrixColumn* target = FindTargetColumn(index);
    if (!target)
        return;
    const int small = getSmallMinWidth();
    // Turns the list index into a place within the column: index 6 in a column starting at 4 is
    // place 2.
    int position = index - target->GetStartIndex();
    bool forced = false;
    while (!target->AbleToFitItem(entry, position, small))
    {
        if (CTqToolMatrixColumn* next = target != GetLastColumn() ? GetNextColumn(target) : nullptr)
        {
            target = next;
            position = 0;
        }
        else if (target->GetShownCount(target->GetCount()) == 0)
        {
            // A column with nothing shown offers as much room as a new one would. An entry too
            // tall even for that is put in regardless, or the loop would add columns without end.
            forced = true;
            break;
        }
        else
        {
            target = AddColumn();
            position = 0;
        }
    }
    bool overflow = false;
    // Inserting in the middle can push the column's last entries out of the available height;
    // ShiftItemsRight then hands them on.
    target->Insert(entry, position, &overflow);
    if (overflow)
        ShiftItemsRight(target);
    if (m_columns.size() == 1)
        m_columns.front()->setVisible(true);
    if (forced)
        AdjustSize();
}

// Moves entries that no longer fit from the end of a column to the head of the next, column by
// column. If a, b and c stand where only two fit, c becomes the first of the next column, which is
// then checked itself. Taking the last and inserting at the front keeps the order.
void CTqMatrixToolbar::ShiftItemsRight(CTqToolMatrixColumn* column)
{
    const int small = getSmallMinWidth();
    while (column && !column->IsEmpty())
    {
        while (column->GetCount() > 1)
        {
            const int last = column->GetCount() - 1;
            CTqMatrixToolbarWidget* entry = column->GetAt(last);
            // A column never gives away its only shown entry: hidden ones take no room and
            // would leave it looking empty.
            if (!entry || column->AbleToFitItem(entry, last, small) ||
                column->GetShownCount(last) == 0)
                break;
            const int at = ColumnIndex(column);
            CTqToolMatrixColumn* next = at >= 0 && at + 1 < int(m_columns.size())
                                            ? m_columns[size_t(at + 1)].data()
                                            : nullptr;
            // Here the column is the last one, so the column AddColumn appends is its direct
            // neighbour.
            if (!next)
                next = AddColumn();
            column->Remove(entry);
            next->Insert(entry, 0);
        }
        const int at = ColumnIndex(column);
        if (at < 0 || at + 1 >= int(m_columns.size()))
            break;
        column = m_columns[size_t(at + 1)];
    }
}

// The counterpart of ShiftItemsRight: fills the target from the head of the source while entries
// fit. Null for either column does nothing, so callers may pass a missing neighbour.
void CTqMatrixToolbar::ShiftItemsLeft(CTqToolMatrixColumn* source, CTqToolMatrixColumn* target)
{
    const int small = getSmallMinWidth();
    while (source && target)
    {
        while (!source->IsEmpty())
        {
            CTqMatrixToolbarWidget* entry = source->GetAt(0);
            if (!entry || !target->AbleToFitItem(entry, target->GetCount(), small))
                break;
            source->Remove(entry);
            target->Insert(entry, target->GetCount());
        }
        // An emptied source is removed and the same target tries the column after it; otherwise
        // the source becomes the next target. For columns holding a, b and c with room for three
        // in the first, b moves, its column goes, and then c moves too.
        if (source->IsEmpty())
            RemoveColumn(source);
        else
            target = source;
        // Asked anew on each round, because RemoveColumn may have changed the positions.
        const int at = ColumnIndex(target);
        if (at < 0 || at + 1 >= int(m_columns.size()))
            break;
        source = m_columns[size_t(at + 1)];
    }
}

// Appends a hidden column; SetColumnsVisibility or the caller shows it. The former last column
// gets its chevron, since another one now follows.
CTqToolMatrixColumn* CTqMatrixToolbar::AddColumn()
{
    CTqToolMatrixColumn* last = GetLastColumn();
    if (last)
        last->SetChevronVisible(true);
    // Columns after the first are 3 wider, the same 3 that AdjustSize counts for each of them.
    const int width = getSmallMinWidth() + (last ? 3 : 0);
    auto* column = new CTqToolMatrixColumn(last != nullptr);
    column->SetToolMatrix(this);
    column->setVisible(false);
    column->setMinimumWidth(width);
    column->setMaximumWidth(width);
    // Has to be in the list before SetColumnPosition, which works out the place from the column's
    // index.
    m_columns.emplace_back(column);

    CTqMainWindowImpl* window = matrixToolbarMainWindow();
    // A docked palette is one column wide. Further columns become children of the main window and
    // stand beside the palette instead of widening the dock; a floating palette takes them into
    // its row.
    if (IsDocked() && m_columns.size() > 1 && window)
    {
        column->setParent(window);
        SetColumnPosition(column);
        return column;
    }
    column->resize(width, AvailableHeight());
    if (m_row)
        m_row->addWidget(column);
    return column;
}

// The column must be empty, because entries still in it would be deleted with it. The chevron of
// the column that is now last goes, as nothing follows it.
void CTqMatrixToolbar::RemoveColumn(CTqToolMatrixColumn* column)
{
    if (m_row)
        m_row->removeWidget(column);
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), column), m_columns.end());
    if (CTqToolMatrixColumn* last = GetLastColumn())
        last->SetChevronVisible(false);
    column->hide();
    // Deferred, because callers may still be working with the pointer when this returns.
    column->deleteLater();
    AdjustSize();
}

void CTqMatrixToolbar::SetColumnPosition(CTqToolMatrixColumn* column)
{
    CTqToolMatrixColumn* first = m_columns.empty() ? nullptr : m_columns.front().data();
    CTqMainWindowImpl* window = matrixToolbarMainWindow();
    if (!first || !window || column == first)
        return;
    const QPoint origin = mapToGlobal(first->pos());
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int k = ColumnIndex(column);
    const int w = getSmallMinWidth();
    // Columns grow away from the window edge: to the right for a dock on the left, otherwise to
    // the left. With a frame of 4 and a width of 60, a left dock at 0 puts columns 1 and 2 at 64
    // and 124, and a right dock at 1000 puts them at 936 and 876.
    const int x = matrixToolbarDockArea(parentWidget()) == Qt::LeftDockWidgetArea
                      ? origin.x() + frame + k * w
                      : origin.x() - frame - k * w;
    // The place was worked out in screen coordinates, while the column is a child of the main
    // window.
    column->move(window->mapFromGlobal(QPoint(x, origin.y())));
    column->resize(first->size());
}

void CTqMatrixToolbar::AdjustColumns()
{
    if (!m_smallView)
        return;
    const int available = AvailableHeight();
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        CTqToolMatrixColumn* column = m_columns[i];
        if (!column)
            continue;
        // A layout does not size hidden widgets, yet the fit tests read the column's height; so it
        // is set by hand.
        if (column->isHidden())
            column->resize(getSmallMinWidth(), available);
        // The first column stays in the palette's own layout; only the further ones are placed
        // freely.
        if (IsDocked() && i > 0)
            SetColumnPosition(column);
        column->AdjustSpacer(available);
    }
}

// Hands the dock the limits that go with the view: a fixed width for the columns, a minimum only
// for the list. Without a dock around the palette nothing is changed.
void CTqMatrixToolbar::AdjustSize()
{
    // The resize below would reach resizeEvent and move entries about in the middle of a change;
    // this flag holds it off. The guard object clears it on each way out, the early return
    // included.
    m_adjusting = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_adjusting};

    CTqMainWindowImpl* window = matrixToolbarMainWindow();
    CTqDockWidgetImpl* dock = window ? window->GetDockWidget(parentWidget()) : nullptr;
    if (!dock)
        return;
    if (m_smallView)
    {
        const int small = getSmallMinWidth();
        const bool floating = !IsDocked();
        int columns = 1;
        int tallest = 0;
        // A floating palette holds its columns inside and needs room for those shown and for the
        // tallest. A docked one counts as a single column, since the others stand on the main
        // window.
        if (floating)
        {
            columns = 0;
            for (CTqToolMatrixColumn* column : m_columns)
                if (column)
                {
                    if (column->isVisibleTo(this))
                        ++columns;
                    tallest = std::max(tallest, column->GetMinimumHeight());
                }
        }
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        // With a column width of 60, no margins and three shown columns, floating gives 63 * 3 - 3
        // = 186, docked 60.
        int width = floating ? margins.left() + margins.right() + (small + 3) * columns - 3
                             : margins.left() + margins.right() + small;
        // With no column shown and no margins the sum is -3; the width of one column is used then.
        if (width < 0)
            width = small;
        resize(width, height());
        dock->SetMinimumSize(width, tallest + m_switchButton->height() + m_line->height());
        dock->SetMaximumSize(width, kMatrixNoLimit);
    }
    else
    {
        // Room for a row of large-view buttons plus the vertical scroll bar, which may appear at
        // any time.
        dock->SetMinimumSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + getLargeMinWidth(),
                             100);
        dock->SetMaximumSize(kMatrixNoLimit, kMatrixNoLimit);
    }
}

// A column not in the list leads to the first one; the last column leads to null, which ends the
// loops that walk with this.
CTqToolMatrixColumn* CTqMatrixToolbar::GetNextColumn(CTqToolMatrixColumn* column) const
{
    if (m_columns.empty())
        return nullptr;
    const int at = ColumnIndex(column);
    if (at < 0)
        return m_columns.front();
    return at + 1 < int(m_columns.size()) ? m_columns[size_t(at + 1)].data() : nullptr;
}

CTqToolMatrixColumn* CTqMatrixToolbar::GetLastColumn() const
{
    return m_columns.empty() ? nullptr : m_columns.back().data();
}

// An index outside the known ranges, as for an entry added at the end, goes to the last column.
// Null when there are no columns.
CTqToolMatrixColumn* CTqMatrixToolbar::FindTargetColumn(int index) const
{
    for (CTqToolMatrixColumn* column : m_columns)
        if (column && column->GetStartIndex() <= index && index <= column->GetLastIndex())
            return column;
    return GetLastColumn();
}

// Hiding a column hides those after it too, so no gap opens between the shown ones. Showing
// affects this column alone.
void CTqMatrixToolbar::SetColumnsVisibility(CTqToolMatrixColumn* column, bool visible)
{
    if (!column)
        return;
    column->setVisible(visible);
    if (!visible)
        for (CTqToolMatrixColumn* next = GetNextColumn(column); next; next = GetNextColumn(next))
            next->setVisible(false);
    AdjustSize();
}

// Two buttons with a menu side by side plus 3: a button width of 30 gives 63. The value is kept
// until the width of the tool-bar icons changes; the start size of 0 makes the first call compute
// it.
int CTqMatrixToolbar::getSmallMinWidth()
{
    static int nSmallMinWidth = 0;
    static QSize iconSize(0, 0);
    const QSize current = CTqUIImpl::GetToolbarIconSize();
    if (current.width() != iconSize.width())
    {
        iconSize = current;
        nSmallMinWidth = 2 * matrixToolbarButtonWidth(true) + 3;
    }
    return nSmallMinWidth;
}

// Six plain buttons plus 7: a button width of 24 gives 151.
int CTqMatrixToolbar::getLargeMinWidth()
{
    return 6 * matrixToolbarButtonWidth(false) + 7;
}

// Changes the flag only; the caller has to rebuild the layout. A tabbed palette stays in the
// extended view whatever is asked.
void CTqMatrixToolbar::setSmallView(bool smallView)
{
    m_smallView = smallView && !m_tabified;
}

// Passing false forces the extended view and hides the switch; passing true allows switching again
// but does not bring back the small view. The layout is not rebuilt here.
void CTqMatrixToolbar::allowOnlyExtendedView(bool allow)
{
    if (!allow)
        m_smallView = false;
    m_tabified = !allow;
    m_line->setVisible(allow);
    m_switchButton->setVisible(allow);
}

// Changes the view by taking the old frame down, flipping the flag and building the new frame from
// the same entry list. A tabbed palette can only end up in the extended view.
void CTqMatrixToolbar::toggleSmallView()
{
    DeleteLayout();
    const bool small = m_smallView ? false : !m_tabified;
    m_smallView = small;
    // Remembered apart from the current view, so that onDockWidgetTabified can return to it after
    // the palette was tabbed.
    m_preferredSmallView = small;
    InitializeLayout();
    // Done here as well as in the layout methods, because those return without touching the
    // entries while the layout is not enabled.
    for (const QPointer<CTqMatrixToolbarWidget>& entry : m_entries)
        if (entry)
            entry->setSmallView(small);
    LayoutAll();
    AdjustSize();
    updateSwitchButton();
}

void CTqMatrixToolbar::onDockWidgetTabified(bool tabified)
{
    DeleteLayout();
    if (tabified)
        m_smallView = false;
    // Has to be set before setSmallView, which refuses the small view as long as the palette
    // counts as tabbed.
    m_tabified = tabified;
    // Once on its own again the palette takes back the view last chosen.
    if (!tabified)
        setSmallView(m_preferredSmallView);
    m_line->setVisible(!tabified);
    m_switchButton->setVisible(!tabified);
    InitializeLayout();
    LayoutAll();
}

// Docked columns stand on the main window and floating ones in the palette's row, so the small
// view is rebuilt when the dock changes between the two. The list looks the same either way.
void CTqMatrixToolbar::onDockWidgetTopLevel(bool)
{
    if (m_smallView)
    {
        DeleteLayout();
        InitializeLayout();
        LayoutAll();
    }
    AdjustSize();
}

// Columns on the main window do not travel with the palette and have to be placed again after it
// moves.
void CTqMatrixToolbar::positionChanged(QPoint, QPoint)
{
    if (m_smallView)
        AdjustColumns();
}

void CTqMatrixToolbar::updateSwitchButton()
{
    QWidget* holder = parentWidget();
    if (!holder)
        return;
    if (holder->isWindow())
    {
        m_switchButton->setIcon(matrixToolbarArrows(m_smallView ? "rightArrows" : "leftArrows"));
        if (CTqUIImpl* ui = GetTqUIImpl())
            ui->UpdateToolbarsInternals();
        return;
    }
    // The arrows point the way the palette would grow or shrink. Docked on the left, the small
    // view shows right arrows and the extended view left ones; docked on the right, it is the
    // other way round.
    const bool outward = qobject_cast<QDockWidget*>(holder) == nullptr ||
                         !(matrixToolbarDockArea(holder) & Qt::RightDockWidgetArea);
    const bool right = m_smallView ? outward : !outward;
    m_switchButton->setIcon(matrixToolbarArrows(right ? "rightArrows" : "leftArrows"));
}

// In top-level mode the answer is true without looking at the holder. Otherwise the holder must be
// visible, and a program dock must also be on top.
bool CTqMatrixToolbar::isAcceptingToolbars() const
{
    CTqMainWindowImpl* window = matrixToolbarMainWindow();
    if (window && window->IsTopLevelMode())
        return true;
    QWidget* holder = parentWidget();
    if (!holder)
        return false;
    if (CTqDockWidgetImpl* dock = window ? window->GetDockWidget(holder) : nullptr)
        return holder->isVisible() && dock->IsOnTop();
    return holder->isVisible();
}

bool CTqMatrixToolbar::isMouseOverToolbar(const QPoint& globalPos) const
{
    QWidget* holder = parentWidget();
    if (!holder)
        return false;
    // The frame is in the holder's coordinates, which is why the point is mapped from the screen
    // to the holder and not to the palette.
    QRect area = frameGeometry();
    if (IsDocked() && qobject_cast<QDockWidget*>(holder))
    {
        if (matrixToolbarDockArea(holder) & Qt::RightDockWidgetArea)
            area.setRight(area.right() - 1);
        else
            area.setLeft(area.left() + 1);
    }
    if (area.contains(holder->mapFromGlobal(globalPos)))
        return true;
    if (!m_smallView)
        return false;
    // The first column lies inside the palette and is covered by the test above. The others may
    // stand outside it, so each is tested in its own parent's coordinates.
    for (size_t i = 1; i < m_columns.size(); ++i)
    {
        CTqToolMatrixColumn* column = m_columns[i];
        QWidget* columnHolder = column ? column->parentWidget() : nullptr;
        if (columnHolder && column->frameGeometry().contains(columnHolder->mapFromGlobal(globalPos)))
            return true;
    }
    return false;
}

// Finds the visible entry nearest to the point and the side of it meant. True with a null entry
// means the point is over a palette without visible entries; on false the outputs are left
// untouched.
bool CTqMatrixToolbar::lookup(const QPoint& globalPos, CTqMatrixToolbarWidget*& entry,
                              bool& before) const
{
    if (!isMouseOverToolbar(globalPos))
        return false;
    entry = nullptr;
    before = false;
    int best = INT_MAX;
    for (const QPointer<CTqMatrixToolbarWidget>& candidate : m_entries)
    {
        if (!candidate || !candidate->isVisible())
            continue;
        const QPoint p = candidate->mapFromGlobal(globalPos);
        const int w = candidate->width();
        const int h = candidate->height();
        // Each entry has two marks, a quarter of its height above and below its centre, and the
        // nearer mark decides the side. For 101 by 41 they are (50,10) and (50,30): a pointer at
        // (50,12) is 2 from the upper and 18 from the lower, so it means before. On a tie the
        // first found stays.
        const QPoint upper((w - 1) / 2, (h - 1) / 2 - h / 4);
        const QPoint lower((w - 1) / 2, (h - 1) / 2 + h / 4);
        const int toUpper = (p - upper).manhattanLength();
        if (toUpper < best)
        {
            best = toUpper;
            entry = candidate;
            before = true;
        }
        const int toLower = (p - lower).manhattanLength();
        if (toLower < best)
        {
            best = toLower;
            entry = candidate;
            before = false;
        }
    }
    return true;
}

// Losing its parent also takes the indicator out of the layout it stood in, so it no longer counts
// there.
void CTqMatrixToolbar::hideDropIndicator()
{
    m_dropIndicator->hide();
    m_dropIndicator->setParent(nullptr);
}

void CTqMatrixToolbar::endDragToolbar()
{
    hideDropIndicator();
}

bool CTqMatrixToolbar::isDropIndicatorShown() const
{
    return m_dropIndicator->parentWidget() != nullptr && !m_dropIndicator->isHidden();
}

bool CTqMatrixToolbar::showDropIndicator(const QPoint& globalPos)
{
    // The old indicator has to leave first; still in the layout, it would shift the positions
    // worked out below.
    hideDropIndicator();
    CTqMatrixToolbarWidget* entry = nullptr;
    bool before = false;
    if (!lookup(globalPos, entry, before))
        return false;
    QBoxLayout* target = nullptr;
    int position = 0;
    if (entry)
    {
        if (m_smallView)
        {
            // The entries of a column sit in its entry layout, beside its separator.
            auto* column = qobject_cast<CTqToolMatrixColumn*>(entry->parentWidget());
            target = column ? column->GetEntryLayout() : nullptr;
        }
        else
            target = m_listLayout;
        if (!target)
            return false;
        // An entry at place 2 gives 2 for its upper half and 3 for its lower one.
        position = target->indexOf(entry) + (before ? 0 : 1);
    }
    else if (m_smallView)
    {
        CTqToolMatrixColumn* first = m_columns.empty() ? nullptr : m_columns.front().data();
        if (!first)
            return false;
        target = first->GetEntryLayout();
        position = first->IsEmpty() ? 0 : first->GetCount() - 1;
    }
    else
    {
        if (!m_listLayout || m_listLayout->count() == 0)
            return false;
        target = m_listLayout;
        // With no visible entry the indicator goes just ahead of the spacer that ends the list.
        position = m_listLayout->count() - 1;
    }
    target->insertWidget(position, m_dropIndicator);
    m_dropIndicator->show();
    return true;
}

// Called as the tool bar is dragged: scrolls the list by one step when the pointer is in an end
// band, then moves the indicator. The small view does not scroll. Answers whether the tool bar
// could be dropped here.
bool CTqMatrixToolbar::dragToolbar(const QPoint& globalPos, CTqToolBarImpl*)
{
    QWidget* holder = parentWidget();
    QScrollBar* bar = m_scrollArea ? m_scrollArea->verticalScrollBar() : nullptr;
    if (!m_smallView && holder && bar)
    {
        const QPoint p = holder->mapFromGlobal(globalPos);
        const QRect frame = frameGeometry();
        QRect lower = frame;
        // The lower band begins above the switch button, which covers the end of the frame. With
        // the bottom at 500 and a button of 20 it starts at 464.
        lower.setTop(frame.bottom() - kMatrixScrollBand -
                     (m_switchButton->isVisible() ? m_switchButton->height() : 0));
        QRect upper = frame;
        upper.setBottom(frame.top() + kMatrixScrollBand);
        if (lower.contains(p))
            bar->setSliderPosition(bar->sliderPosition() + bar->singleStep());
        else if (upper.contains(p))
            bar->setSliderPosition(bar->sliderPosition() - bar->singleStep());
    }
    return showDropIndicator(globalPos);
}

bool CTqMatrixToolbar::dropToolbar(const QPoint& globalPos, CTqToolBarImpl* toolbar)
{
    hideDropIndicator();
    CTqUIToolbarItem* item = toolbar ? toolbar->GetItem() : nullptr;
    CTqMatrixToolbarWidget* entry = nullptr;
    bool before = false;
    if (!item || !lookup(globalPos, entry, before))
        return false;
    // No drop goes ahead of a wrapped entry; it counts as behind it.
    if (entry && entry->isWrapped())
        before = false;
    // Stays 0 when the palette has no visible entry, so the dropped tool bar becomes the first.
    int index = 0;
    if (entry)
    {
        const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
        if (found != m_entries.end())
            index = int(found - m_entries.begin()) + (before ? 0 : 1);
    }
    // The item is switched off while it changes its home and on again once the entry is in the
    // list and the indices are renumbered.
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui)
        ui->SetVisible(item, false);
    InsertToolbar(item, index);
    UpdateToolbarsIndices();
    if (ui)
        ui->SetVisible(item, true);
    return true;
}

void CTqMatrixToolbar::OnContextMenuRequested(const QPoint& pos)
{
    CTqMainWindowImpl* window = matrixToolbarMainWindow();
    // createPopupMenu leaves the menu to its caller; it is deleted when the method ends, after
    // exec has returned.
    std::unique_ptr<QMenu> menu(window ? window->createPopupMenu() : nullptr);
    if (menu)
        menu->exec(mapToGlobal(pos));
}

void CTqMatrixToolbar::initStyleOption(QStyleOptionToolBar* option) const
{
    option->initFrom(this);
    option->lineWidth = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    option->toolBarArea = Qt::NoToolBarArea;
}

// Painted by the style as a tool bar, so that the background matches the real ones.
void CTqMatrixToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionToolBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
}

void CTqMatrixToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Skips the extended view, sizes set by AdjustSize itself, and the first resize, whose old
    // size is still invalid (-1).
    if (!m_smallView || m_adjusting || event->oldSize().width() < 0 ||
        event->oldSize().height() < 0)
        return;
    // Comes first, because the shifting below decides by the columns' heights, which must already
    // be the new ones.
    SettleGeometry();
    AdjustColumns();
    CTqToolMatrixColumn* first = m_columns.empty() ? nullptr : m_columns.front().data();
    // Less or equal height may leave entries without room, so they move right; an equal height
    // means only the width changed and is just checked. More height lets the first column draw
    // entries back from the second.
    if (event->size().height() <= event->oldSize().height())
        ShiftItemsRight(first);
    else if (m_columns.size() >= 2)
        ShiftItemsLeft(m_columns[1], first);
}

void CTqMatrixToolbar::showEvent(QShowEvent* event)
{
    // The dock side or the floating state may have changed while the palette was hidden, and the
    // arrows depend on both.
    updateSwitchButton();
    QWidget::showEvent(event);
}

void CTqMatrixToolbar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}
