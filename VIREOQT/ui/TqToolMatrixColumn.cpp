/*
 * Stacks entry widgets in a vertical layout whose last two items are the spacer and the chevron.
 * The entries have no list of their own: order, positions and heights are read from the layout,
 * and Insert and Remove then resize the spacer and refresh the index range. Fit tests add up the
 * heights of the shown entries and reserve the chevron's height even while it is hidden. A press
 * on the chevron flips its state and passes it to the matrix for the next column.
 */
#include "ui/TqToolMatrixColumn.h"

#include "customization/TqUIToolbarItem.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace
{

const QString& toolMatrixColumnUpArrows()
{
    static const QString path = QStringLiteral(":/images/matrixtoolbar/upArrows.png");
    return path;
}

const QString& toolMatrixColumnDownArrows()
{
    static const QString path = QStringLiteral(":/images/matrixtoolbar/downArrows.png");
    return path;
}

// Whether an entry counts with its height: its item is visible and the UI manager has not
// hidden the entry itself (as it does with the start-up tool bars once a drawing is open).
bool toolMatrixColumnEntryShown(const CTqMatrixToolbarWidget* entry)
{
    // A child widget that was not shown yet also reports isHidden(), so the explicit show/hide
    // attribute is needed to tell a deliberate hide from an entry that is merely new.
    const CTqUIToolbarItem* item = CTqToolMatrixColumn::EntryItem(entry);
    const bool hiddenOnPurpose =
        entry->isHidden() && entry->testAttribute(Qt::WA_WState_ExplicitShowHide);
    return item != nullptr && item->IsVisible() && !hiddenOnPurpose;
}

} // namespace

CTqToolMatrixColumn::CTqToolMatrixColumn(bool withSeparator)
    : QWidget(nullptr), m_entryLayout(new QVBoxLayout),
      m_spacer(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum)),
      m_chevron(new QToolButton(this))
{
    m_entryLayout->setContentsMargins(0, 0, 0, 0);
    m_entryLayout->setSpacing(0);
    // Without this the layout would force its own minimum size on the column, which could then not
    // become lower than its stacked entries.
    m_entryLayout->setSizeConstraint(QLayout::SetNoConstraint);
    if (withSeparator)
    {
        m_separator = new QFrame(this);
        m_separator->setFrameShape(QFrame::VLine);
        m_separator->setFrameShadow(QFrame::Raised);
        m_separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        auto* outer = new QHBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->setSizeConstraint(QLayout::SetNoConstraint);
        outer->addWidget(m_separator);
        outer->addLayout(m_entryLayout);
    }
    else
    {
        setLayout(m_entryLayout);
    }
    m_chevron->setIconSize(QSize(60, 15));
    m_chevron->setIcon(QIcon(toolMatrixColumnDownArrows()));
    m_chevron->setAutoRaise(true);
    m_chevron->resize(60, 30);
    m_chevron->setMinimumHeight(30);
    m_chevron->setMaximumHeight(30);
    m_chevron->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_chevron->hide();
    connect(m_chevron, &QToolButton::pressed, this, &CTqToolMatrixColumn::OnChevronPressed);
    // These two stay the last layout items, so layout positions 0 to EntryCount() - 1 belong to
    // the entries.
    m_entryLayout->addItem(m_spacer);
    m_entryLayout->addWidget(m_chevron);
    setAutoFillBackground(true);
}

CTqUIToolbarItem* CTqToolMatrixColumn::EntryItem(const CTqMatrixToolbarWidget* entry)
{
    return entry != nullptr ? entry->toolbarItem() : nullptr;
}

int CTqToolMatrixColumn::EntryHeight(const CTqMatrixToolbarWidget* entry, int width)
{
    // heightForWidth() gives -1 for a widget without height-for-width.
    const int height = entry->heightForWidth(width);
    return height >= 0 ? height : entry->sizeHint().height();
}

int CTqToolMatrixColumn::GetCount() const
{
    // Searches the child widgets recursively, not the layout, so an entry nested deeper in the
    // column counts here but not in EntryCount().
    return int(findChildren<CTqMatrixToolbarWidget*>().size());
}

QList<CTqMatrixToolbarWidget*> CTqToolMatrixColumn::Entries() const
{
    QList<CTqMatrixToolbarWidget*> entries;
    for (int i = 0; i < m_entryLayout->count(); ++i)
        if (auto* entry = qobject_cast<CTqMatrixToolbarWidget*>(m_entryLayout->itemAt(i)->widget()))
            entries.push_back(entry);
    return entries;
}

int CTqToolMatrixColumn::EntryCount() const
{
    return int(Entries().size());
}

CTqMatrixToolbarWidget* CTqToolMatrixColumn::GetAt(int position) const
{
    if (position < 0)
        return nullptr;
    int found = 0;
    for (int i = 0; i < m_entryLayout->count(); ++i)
        if (auto* entry = qobject_cast<CTqMatrixToolbarWidget*>(m_entryLayout->itemAt(i)->widget()))
        {
            if (found == position)
                return entry;
            ++found;
        }
    return nullptr;
}

std::vector<int> CTqToolMatrixColumn::HeightsAbove(const QList<CTqMatrixToolbarWidget*>& entries,
                                                   int width) const
{
    // A layout can report a spacing of -1, which must not shrink the sums.
    const int spacing = std::max(m_entryLayout->spacing(), 0);
    // One element more than there are entries, so even an empty list yields the leading spacing.
    // With spacing 2 and heights 40, hidden, 60 the result is 2, 44, 44, 106: a hidden entry
    // repeats the sum before it.
    std::vector<int> above(size_t(entries.size()) + 1, spacing);
    for (qsizetype i = 0; i < entries.size(); ++i)
        above[size_t(i) + 1] =
            above[size_t(i)] +
            (toolMatrixColumnEntryShown(entries[i]) ? EntryHeight(entries[i], width) + spacing : 0);
    return above;
}

bool CTqToolMatrixColumn::FitsWith(const CTqMatrixToolbarWidget* entry, int above, int width) const
{
    const int spacing = std::max(m_entryLayout->spacing(), 0);
    const int total = above + EntryHeight(entry, width) + spacing;
    const QMargins margins = m_entryLayout->contentsMargins();
    const int margin = std::max(margins.top(), margins.bottom());
    // The comparison is strict and leaves 10 pixels spare. In a column 500 high with a 30 pixel
    // chevron and no margins the limit is 460: below 400 pixels of entries one of 59 fits, one of
    // 60 does not.
    return total < height() - m_chevron->height() - 2 * margin - 10;
}

bool CTqToolMatrixColumn::Has(CTqMatrixToolbarWidget* entry) const
{
    return entry != nullptr && m_entryLayout->indexOf(entry) >= 0;
}

int CTqToolMatrixColumn::GetShownCount(int count) const
{
    const QList<CTqMatrixToolbarWidget*> entries = Entries();
    const qsizetype counted = std::clamp<qsizetype>(count, 0, entries.size());
    return int(std::count_if(entries.begin(), entries.begin() + counted,
                             [](const CTqMatrixToolbarWidget* entry)
                             { return toolMatrixColumnEntryShown(entry); }));
}

int CTqToolMatrixColumn::GetMinimumHeight() const
{
    const CTqMatrixToolbarWidget* first = GetAt(0);
    // An empty column still asks for the chevron's height.
    return (first ? first->sizeHint().height() : 0) + m_chevron->height();
}

QSize CTqToolMatrixColumn::sizeHint() const
{
    return QSize(width(), GetMinimumHeight());
}

void CTqToolMatrixColumn::Insert(CTqMatrixToolbarWidget* entry, int position, bool* overflow)
{
    // Entries always stay above the spacer and the chevron, whatever place is asked for.
    position = std::clamp(position, 0, EntryCount());
    // The layout also makes the entry a child of the column.
    m_entryLayout->insertWidget(position, entry);
    AdjustSpacer(height());
    UpdateIndexRange();
    if (!overflow)
        return;
    *overflow = false;
    // Each entry from that place on is tried with the entries above it, as many as its
    // place in the layout counts.
    const QList<CTqMatrixToolbarWidget*> entries = Entries();
    // The overflow test measures at the column's minimum width, while AdjustSpacer() uses its
    // current width.
    const int width = minimumWidth();
    const std::vector<int> above = HeightsAbove(entries, width);
    // The loop also passes the spacer and the chevron, which the cast turns into null. The index
    // is capped at entries.size(), the last element of above, because these two lie at or beyond
    // it.
    for (int p = position; p < m_entryLayout->count(); ++p)
    {
        auto* placed = qobject_cast<CTqMatrixToolbarWidget*>(m_entryLayout->itemAt(p)->widget());
        if (placed && !FitsWith(placed, above[size_t(std::min<qsizetype>(p, entries.size()))], width))
        {
            *overflow = true;
            break;
        }
    }
}

void CTqToolMatrixColumn::Remove(CTqMatrixToolbarWidget* entry)
{
    m_entryLayout->removeWidget(entry);
    // Removing a widget from a layout leaves its parent unchanged. Unparenting hides the entry and
    // takes it out of GetCount(); it is not deleted, so the caller has to place or delete it.
    entry->setParent(nullptr);
    AdjustSpacer(height());
    UpdateIndexRange();
}

void CTqToolMatrixColumn::Clear()
{
    // Entries() returns a separate list, so the layout can shrink during the loop without an entry
    // being skipped.
    for (CTqMatrixToolbarWidget* entry : Entries())
    {
        m_entryLayout->removeWidget(entry);
        entry->setParent(nullptr);
    }
    UpdateIndexRange();
}

bool CTqToolMatrixColumn::AbleToFitItem(const CTqMatrixToolbarWidget* entry, int position,
                                        int width) const
{
    const QList<CTqMatrixToolbarWidget*> entries = Entries();
    // A negative place counts no entries and one past the end counts them all.
    const qsizetype counted = std::clamp<qsizetype>(position, 0, entries.size());
    const std::vector<int> above = HeightsAbove(entries.first(counted), width);
    return FitsWith(entry, above.back(), width);
}

void CTqToolMatrixColumn::UpdateIndexRange()
{
    const QList<CTqMatrixToolbarWidget*> entries = Entries();
    const CTqMatrixToolbarWidget* first = entries.isEmpty() ? nullptr : entries.front();
    const CTqMatrixToolbarWidget* last = entries.isEmpty() ? nullptr : entries.back();
    const CTqUIToolbarItem* firstItem = EntryItem(first);
    const CTqUIToolbarItem* lastItem = EntryItem(last);
    // Both indexes fall back to 0 for an empty column or an entry without an item, so 0 alone does
    // not prove that there is an entry.
    m_startIndex = firstItem ? firstItem->GetMatrixToolbarIndex() : 0;
    m_lastIndex = lastItem ? lastItem->GetMatrixToolbarIndex() : 0;
}

void CTqToolMatrixColumn::AdjustSpacer(int height)
{
    int sum = 0;
    for (int i = 0; i < m_entryLayout->count(); ++i)
    {
        QWidget* widget = m_entryLayout->itemAt(i)->widget();
        auto* entry = qobject_cast<CTqMatrixToolbarWidget*>(widget);
        // The chevron is the other widget in this layout and takes room only when it is not
        // hidden; the spacer has no widget and adds nothing. At height 500 with 200 of entries and
        // a 30 pixel chevron the spacer gets 270, and it gets 0 once the sum exceeds the height.
        if (entry && toolMatrixColumnEntryShown(entry))
            sum += EntryHeight(entry, width());
        else if (widget && !entry && widget->isVisibleTo(this))
            sum += widget->height();
    }
    m_spacer->changeSize(0, std::max(height - sum, 0), QSizePolicy::Minimum,
                         QSizePolicy::Expanding);
    // changeSize() does not tell the layout, which would go on using its cached sizes.
    m_entryLayout->invalidate();
}

void CTqToolMatrixColumn::SetChevronVisible(bool visible)
{
    // Must come before AdjustSpacer(), which looks at the chevron's visibility to decide whether
    // to subtract its height.
    m_chevron->setVisible(visible);
    AdjustSpacer(height());
    if (!visible)
    {
        m_chevronState = false;
        m_chevron->setIcon(QIcon(toolMatrixColumnUpArrows()));
    }
}

bool CTqToolMatrixColumn::IsChevronVisible() const
{
    // Asks relative to the column, so the answer does not depend on the column itself being on
    // screen.
    return m_chevron->isVisibleTo(this);
}

void CTqToolMatrixColumn::OnChevronPressed()
{
    // The state flips before the matrix is told, so the next column receives the new value.
    // Without a matrix only the icon changes.
    m_chevronState = !m_chevronState;
    m_chevron->setIcon(
        QIcon(m_chevronState ? toolMatrixColumnDownArrows() : toolMatrixColumnUpArrows()));
    if (m_matrix)
        m_matrix->SetColumnsVisibility(m_matrix->GetNextColumn(this), m_chevronState);
}

void CTqToolMatrixColumn::setVisible(bool visible)
{
    if (m_separator)
        m_separator->setVisible(visible);
    // Hiding resets the chevron to its false state; showing the column leaves the state as it was.
    if (!visible)
    {
        m_chevronState = false;
        m_chevron->setIcon(QIcon(toolMatrixColumnUpArrows()));
    }
    QWidget::setVisible(visible);
}

void CTqToolMatrixColumn::resizeEvent(QResizeEvent* event)
{
    AdjustSpacer(event->size().height());
    QWidget::resizeEvent(event);
}
