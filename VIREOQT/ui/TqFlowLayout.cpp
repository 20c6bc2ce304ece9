/*
 * Arranges a widget's items in a grid of equal cells, row by row. The size answers build on each
 * other: sizeHint asks heightForWidth, which asks rowCount, which takes its columns from
 * ExtraColumns. setGeometry goes through doLayout, which uses the same column count to place the
 * items, so the placing and the reported height agree on the width of a row. Cell size and
 * visibility are read again on each call, so a change in either takes effect at the next layout.
 */
#include "ui/TqFlowLayout.h"
#include "app/TqAccess.h"
#include "ui/TqToolButtonSize.h"

#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"

#include <QWidget>

#include <algorithm>

CTqFlowLayout::CTqFlowLayout(QWidget* parent, int margin, int spacing, int verticalSpacing,
                             int itemSize)
    : QLayout(parent), m_itemSize(itemSize), m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

CTqFlowLayout::~CTqFlowLayout()
{
    // takeAt answers null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int CTqFlowLayout::Margin() const
{
    // The constructor sets all four margins alike, so the left one stands for every side.
    return contentsMargins().left();
}

int CTqFlowLayout::HorizontalSpacing() const
{
    // A negative spacing counts as 0, so neighbouring cells cannot overlap.
    return std::max(spacing(), 0);
}

void CTqFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

Qt::Orientations CTqFlowLayout::expandingDirections() const
{
    return {};
}

QSize CTqFlowLayout::minimumSize() const
{
    return parentWidget() ? parentWidget()->minimumSize() : QSize(0, 0);
}

QLayoutItem* CTqFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* CTqFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int CTqFlowLayout::count() const
{
    return int(m_items.size());
}

bool CTqFlowLayout::hasHeightForWidth() const
{
    return true;
}

QSize CTqFlowLayout::sizeHint() const
{
    // Without a parent the width is 0, which still gives one column.
    const int width = parentWidget() ? parentWidget()->width() : 0;
    return QSize(width, heightForWidth(width));
}

QSize CTqFlowLayout::itemSizeHint() const
{
    if (m_itemSize >= 0)
        return QSize(m_itemSize, m_itemSize);
    // The cell is as large as a tool button of the current icon size; in the tool
    // matrix's small view every button may carry a menu arrow.
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
    return TqToolButtonSizeHint(CTqUIImpl::GetToolbarIconSize(), matrix && matrix->isSmallView());
}

int CTqFlowLayout::ExtraColumns(int width, int cellWidth) const
{
    // The step is at least 1, so a cell size and spacing of 0 cannot divide by zero. With width
    // 200, margin 4, cell 30 and spacing 2 the result is (200 - 8 - 30) / 32 = 5 extra columns,
    // six in all.
    const int step = std::max(cellWidth + HorizontalSpacing(), 1);
    return std::max(width - 2 * Margin() - cellWidth, 0) / step;
}

int CTqFlowLayout::columnCount(int width) const
{
    if (m_items.isEmpty())
        return 0;
    return ExtraColumns(width, itemSizeHint().width()) + 1;
}

int CTqFlowLayout::getVisibleItemCount() const
{
    QWidget* owner = parentWidget();
    return int(std::count_if(m_items.begin(), m_items.end(), [owner](QLayoutItem* item) {
        QWidget* widget = item->widget();
        // isVisibleTo ignores whether the owner itself is shown, so the count is already right
        // before the window first appears.
        return widget && (owner ? widget->isVisibleTo(owner) : !widget->isHidden());
    }));
}

int CTqFlowLayout::rowCount(int width) const
{
    if (m_items.isEmpty())
        return 0;
    const int extra = ExtraColumns(width, itemSizeHint().width());
    // This is a division rounded up: 13 visible items in 6 columns give (5 + 13) / 6 = 3 rows, and
    // no visible items give 5 / 6 = 0.
    return (extra + getVisibleItemCount()) / (extra + 1);
}

int CTqFlowLayout::heightForWidth(int width) const
{
    const int rows = rowCount(width);
    if (rows == 0)
        return 0;
    // Three rows of 30 with vertical spacing 2 and margin 4 need 90 + 4 + 8 = 102.
    return rows * itemSizeHint().height() + (rows - 1) * m_verticalSpacing + 2 * Margin();
}

int CTqFlowLayout::doLayout(const QRect& rect) const
{
    if (m_items.isEmpty())
        return 0;
    const QSize cell = itemSizeHint();
    const int columns = ExtraColumns(rect.width(), cell.width()) + 1;
    const int margin = Margin();
    int placed = 0;
    for (QLayoutItem* item : m_items)
    {
        QWidget* widget = item->widget();
        if (widget && !widget->isVisibleTo(widget->parentWidget()))
            continue;
        // placed counts only the items given a cell, so a hidden one leaves no gap. With 6
        // columns, the eighth placed item has placed = 7 and lands in column 1 of row 1, both
        // counted from 0.
        const QRect target(rect.x() + margin + (placed % columns) * (cell.width() + HorizontalSpacing()),
                           rect.y() + margin + (placed / columns) * (cell.height() + m_verticalSpacing),
                           cell.width(), cell.height());
        if (item->geometry() != target)
            item->setGeometry(target);
        ++placed;
    }
    return heightForWidth(rect.width());
}

void CTqFlowLayout::setGeometry(const QRect& rect)
{
    // The base class is told the height the rows need, not the height that was offered.
    const int height = doLayout(rect);
    QLayout::setGeometry(QRect(rect.topLeft(), QSize(rect.width(), height)));
}
