// The tool matrix's style: the grey tool-bar gradient in both orientations, the filled
// arrows, the nine-slice border drawing, and pressed buttons drawn darker.

#include <gtest/gtest.h>

#include "ui/TqMacStyleMatrixToolbar.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QToolButton>

namespace
{

// Filling with white matters for two reasons: a new QImage holds undefined pixels, and the tests
// tell painted from unpainted spots by comparing against white.
QImage matrixStyleCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(MatrixToolbarStyle, ToolBarsRunFromLightToDarkAlongTheirCrossAxis)
{
    CTqMacStyleMatrixToolbar style;
    struct Case
    {
        bool horizontal;
        QPoint light, dark;
    };
    // The gradient runs across the bar, so the horizontal bar is sampled at one x and two heights
    // (y 2 and 37 of 40). The vertical case swaps the coordinates.
    for (const Case& c : {Case{true, QPoint(20, 2), QPoint(20, 37)},
                          Case{false, QPoint(2, 20), QPoint(37, 20)}})
    {
        QImage image = matrixStyleCanvas(40, 40);
        QPainter painter(&image);
        QStyleOptionToolBar option;
        option.rect = QRect(0, 0, 40, 40);
        // The orientation reaches the style through this flag alone; State_None stands for a
        // vertical bar.
        option.state = c.horizontal ? QStyle::State_Horizontal : QStyle::State_None;
        style.drawControl(QStyle::CE_ToolBar, &option, &painter);
        painter.end();
        const QColor light = image.pixelColor(c.light);
        const QColor dark = image.pixelColor(c.dark);
        EXPECT_GT(light.value(), dark.value()) << c.horizontal;
        // The two bands, 228 to 252 and 188 to 212, do not overlap, so a flat fill in one grey
        // cannot pass both checks.
        EXPECT_NEAR(light.red(), 240, 12) << c.horizontal;
        EXPECT_NEAR(dark.red(), 200, 12) << c.horizontal;
        // The far edge line is darker than the gradient's end.
        const QPoint edge = c.horizontal ? QPoint(20, 39) : QPoint(39, 20);
        EXPECT_LT(image.pixelColor(edge).red(), 200) << c.horizontal;
    }
}

TEST(MatrixToolbarStyle, ArrowsAreFilledTrianglesPointingTheirWay)
{
    CTqMacStyleMatrixToolbar style;
    struct Case
    {
        QStyle::PrimitiveElement element;
        QPoint inside, beyondBase;
    };
    // Centre (10, 12); a down arrow's tip lies 5 below it, its base 3 above.
    for (const Case& c : {Case{QStyle::PE_IndicatorArrowDown, QPoint(10, 11), QPoint(10, 7)},
                          Case{QStyle::PE_IndicatorArrowUp, QPoint(10, 13), QPoint(10, 17)}})
    {
        // With the centre at y 12, the down arrow covers y 9 to 17 and the up arrow, its mirror
        // image, y 7 to 15. Each beyondBase point is the tip of the opposite arrow, so an arrow
        // pointing the wrong way fails.
        QImage image = matrixStyleCanvas(21, 21);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = QRect(0, 0, 21, 21);
        style.drawPrimitive(c.element, &option, &painter);
        painter.end();
        EXPECT_LT(image.pixelColor(c.inside).value(), 200) << int(c.element);
        EXPECT_EQ(image.pixelColor(c.beyondBase), QColor(Qt::white)) << int(c.element);
    }
}

TEST(MatrixToolbarStyle, BorderPixmapsKeepTheirCornersAndSkipZeroBorders)
{
    // With borders of one pixel, each of the nine slices of this 3 x 3 source is exactly one
    // pixel, so a colour in the result names the slice it came from.
    QImage source(3, 3, QImage::Format_ARGB32);
    source.fill(Qt::green);
    source.setPixelColor(0, 0, Qt::red);
    source.setPixelColor(2, 2, Qt::blue);
    const QPixmap pixmap = QPixmap::fromImage(source);

    QImage image = matrixStyleCanvas(10, 10);
    QPainter painter(&image);
    // The corners stay 1 x 1 while the edges stretch to 8 pixels and the middle to 8 x 8. The
    // pixel at (5, 0) therefore comes from the green source pixel (1, 0), not from the red corner.
    QStyleHelper_drawBorderPixmap(pixmap, &painter, QRect(0, 0, 10, 10), 1, 1, 1, 1);
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(5, 0), QColor(Qt::green));

    // Without borders only the middle is drawn, stretched over everything.
    QImage middle = matrixStyleCanvas(10, 10);
    QPainter second(&middle);
    QStyleHelper_drawBorderPixmap(pixmap, &second, QRect(0, 0, 10, 10), 0, 0, 0, 0);
    second.end();
    // Only the fact that the corner was painted is checked, not its colour.
    EXPECT_NE(middle.pixelColor(0, 0), QColor(Qt::white));
    // A null pixmap draws nothing.
    QImage untouched = matrixStyleCanvas(4, 4);
    QPainter third(&untouched);
    QStyleHelper_drawBorderPixmap(QPixmap(), &third, QRect(0, 0, 4, 4), 1, 1, 1, 1);
    third.end();
    EXPECT_EQ(untouched.pixelColor(2, 2), QColor(Qt::white));
}

TEST(MatrixToolbarStyle, APressedButtonsIconIsDrawnDarker)
{
    CTqMacStyleMatrixToolbar style;
    QPixmap icon(16, 16);
    icon.fill(QColor(200, 120, 120));
    // Draws the label alone and returns one pixel of it. A 16 x 16 icon centred in 24 x 24 covers
    // 4 to 19, so (12, 12) lies well inside, and a small shift of the pressed icon would not
    // change the result.
    auto draw = [&](QStyle::State state)
    {
        QImage image = matrixStyleCanvas(24, 24);
        QPainter painter(&image);
        QStyleOptionToolButton option;
        option.rect = QRect(0, 0, 24, 24);
        // Without State_Enabled the icon would be drawn in its disabled look and the plain colour
        // would no longer match.
        option.state = QStyle::State_Enabled | state;
        option.icon = QIcon(icon);
        option.iconSize = QSize(16, 16);
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        style.drawControl(QStyle::CE_ToolButtonLabel, &option, &painter);
        painter.end();
        return image.pixelColor(12, 12);
    };
    const QColor plain = draw(QStyle::State_None);
    const QColor pressed = draw(QStyle::State_Sunken);
    EXPECT_EQ(plain, QColor(200, 120, 120));
    EXPECT_LT(pressed.value(), plain.value());
    // The value of a colour is its largest channel, here 200, so the pressed icon should come out
    // near 100.
    EXPECT_NEAR(pressed.value(), plain.value() / 2, 2);
}
