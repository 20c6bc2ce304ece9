#pragma once
// A grid layout that flows equal cells into rows as wide as the widget allows; hidden
// widgets take no cell. The tool-matrix entry lays its tool buttons out with two of them;
// the layout owns its layout items, never their widgets.

#include <QLayout>
#include <QList>

class CTqFlowLayout : public QLayout
{
    Q_OBJECT

public:
    // An item size of 0 or more is the side of every cell; -1 measures a tool button.
    CTqFlowLayout(QWidget* parent, int margin, int spacing, int verticalSpacing, int itemSize);
    ~CTqFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The size of one cell, measured anew on every call.
    QSize itemSizeHint() const;
    int columnCount(int width) const;
    int rowCount(int width) const;
    // Items whose widget is visible to the layout's widget.
    int getVisibleItemCount() const;
    // Places the visible items cell by cell and answers the height used.
    int doLayout(const QRect& rect) const;

    int verticalSpacing() const { return m_verticalSpacing; }

private:
    int Margin() const;
    int HorizontalSpacing() const;
    // Full columns after the first in a width: max(width - 2m - cell, 0) / (cell + s).
    int ExtraColumns(int width, int cellWidth) const;

    int m_itemSize;
    int m_verticalSpacing;
    QList<QLayoutItem*> m_items;
};
