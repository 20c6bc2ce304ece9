// The grid flow layout of the tool-matrix entries: columns and rows for a width, the
// height for a width, and placement that skips hidden widgets.

#include <gtest/gtest.h>

#include "ui/TqFlowLayout.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace
{

// A layout of fixed 10 x 10 cells, margin 2, spacing 1 and vertical spacing 3, on a
// widget with `count` child widgets.
struct FlowLayoutBench
{
    explicit FlowLayoutBench(int count)
        : owner(std::make_unique<QWidget>()), layout(new CTqFlowLayout(owner.get(), 2, 1, 3, 10))
    {
        for (int i = 0; i < count; ++i)
        {
            auto* child = new QWidget(owner.get());
            layout->addWidget(child);
            children.push_back(child);
        }
    }

    std::unique_ptr<QWidget> owner;
    CTqFlowLayout* layout;
    std::vector<QWidget*> children;
};

} // namespace

TEST(FlowLayout, ColumnsRowsAndHeightFollowTheWidth)
{
    FlowLayoutBench bench(5);
    struct Case
    {
        int width;
        int columns;
        int rows;
        int height;
    };
    // A cell needs 10 + 2 x 2 pixels; every further column 11 more.
    for (const Case& c : {Case{0, 1, 5, 5 * 10 + 4 * 3 + 4}, Case{5, 1, 5, 66},
                          Case{14, 1, 5, 66}, Case{24, 1, 5, 66}, Case{25, 2, 3, 3 * 10 + 2 * 3 + 4},
                          Case{47, 4, 2, 2 * 10 + 3 + 4}, Case{58, 5, 1, 10 + 4},
                          Case{500, 45, 1, 14}})
    {
        EXPECT_EQ(bench.layout->columnCount(c.width), c.columns) << c.width;
        EXPECT_EQ(bench.layout->rowCount(c.width), c.rows) << c.width;
        EXPECT_EQ(bench.layout->heightForWidth(c.width), c.height) << c.width;
    }
}

TEST(FlowLayout, EmptyAndAllHiddenLayoutsTakeNoHeight)
{
    FlowLayoutBench empty(0);
    EXPECT_EQ(empty.layout->columnCount(100), 0);
    EXPECT_EQ(empty.layout->rowCount(100), 0);
    EXPECT_EQ(empty.layout->heightForWidth(100), 0);
    EXPECT_EQ(empty.layout->doLayout(QRect(0, 0, 100, 100)), 0);

    FlowLayoutBench hidden(3);
    for (QWidget* child : hidden.children)
        child->hide();
    EXPECT_EQ(hidden.layout->getVisibleItemCount(), 0);
    EXPECT_EQ(hidden.layout->columnCount(100), 8);
    EXPECT_EQ(hidden.layout->rowCount(100), 0);
    EXPECT_EQ(hidden.layout->heightForWidth(100), 0);
    EXPECT_EQ(hidden.layout->count(), 3);
}

TEST(FlowLayout, HiddenWidgetsTakeNoCellSoTheOthersCloseUp)
{
    FlowLayoutBench bench(4);
    bench.children[1]->hide();
    // Two columns: 2 + 10 + 1 + 10 + 2 = 25 pixels.
    const int height = bench.layout->doLayout(QRect(5, 7, 25, 100));
    EXPECT_EQ(bench.layout->getVisibleItemCount(), 3);
    EXPECT_EQ(height, 2 * 10 + 3 + 4);
    EXPECT_EQ(bench.children[0]->geometry(), QRect(7, 9, 10, 10));
    EXPECT_EQ(bench.children[2]->geometry(), QRect(18, 9, 10, 10));
    EXPECT_EQ(bench.children[3]->geometry(), QRect(7, 22, 10, 10));

    // setGeometry keeps the given width and takes the height the cells need.
    bench.layout->setGeometry(QRect(0, 0, 25, 300));
    EXPECT_EQ(bench.layout->geometry(), QRect(0, 0, 25, 27));
}

TEST(FlowLayout, ItemsOutsideTheListAreNullAndTakingRemovesOne)
{
    FlowLayoutBench bench(2);
    EXPECT_EQ(bench.layout->itemAt(-1), nullptr);
    EXPECT_EQ(bench.layout->itemAt(2), nullptr);
    EXPECT_EQ(bench.layout->takeAt(2), nullptr);
    std::unique_ptr<QLayoutItem> taken(bench.layout->takeAt(0));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->widget(), bench.children[0]);
    EXPECT_EQ(bench.layout->count(), 1);
    EXPECT_TRUE(bench.layout->hasHeightForWidth());
    EXPECT_EQ(bench.layout->expandingDirections(), Qt::Orientations());
}

TEST(FlowLayout, MeasuredCellsFollowAToolButton)
{
    QWidget owner;
    auto* layout = new CTqFlowLayout(&owner, 1, 1, 1, -1);
    const QSize cell = layout->itemSizeHint();
    EXPECT_GT(cell.width(), 0);
    EXPECT_GT(cell.height(), 0);
    // Fixed cells are squares of the item size.
    QWidget fixed;
    EXPECT_EQ((new CTqFlowLayout(&fixed, 1, 1, 1, 0))->itemSizeHint(), QSize(0, 0));
}
