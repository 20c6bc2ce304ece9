// The OpenGL column of the tool matrix: the paint filter on its children and how deep it
// goes, the gradient palette, and the pictures of its visible children. The offscreen
// platform has no OpenGL context, so the pictures are checked on an image.

#include "ui/TqMacStyleMatrixToolbar.h"
#include "ui/TqMatrixToolbarColumnGL.h"
#include "ui/TqMatrixToolbarEventFilter.h"

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

// A widget that fills itself with one colour and counts its own paintings.
class ColumnGLSwatch : public QWidget
{
public:
    ColumnGLSwatch(QWidget* parent, QColor colour) : QWidget(parent), m_colour(colour)
    {
        resize(10, 10);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

// Lets the test draw the children on an image of its own.
class ColumnGLOnImage : public CTqMatrixToolbarColumnGL
{
public:
    using CTqMatrixToolbarColumnGL::CTqMatrixToolbarColumnGL;
    QImage picture()
    {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const auto& picture : grabChildren())
            painter.drawPixmap(picture.first, picture.second);
        return image;
    }
};

bool sendPaint(QWidget* widget)
{
    QPaintEvent paint(widget->rect());
    return QCoreApplication::sendEvent(widget, &paint);
}

} // namespace

TEST(MatrixToolbarColumnGL, TheFilterReachesFourLevelsAndSwallowsPaintingUntilReverted)
{
    CTqMatrixToolbarColumnGL column;
    // Five levels of widgets below the column.
    auto* top = new ColumnGLSwatch(&column, Qt::red);
    QWidget* parent = top;
    QList<ColumnGLSwatch*> levels{top};
    for (int level = 2; level <= 5; ++level)
    {
        levels << new ColumnGLSwatch(parent, Qt::blue);
        parent = levels.back();
    }
    column.setupEventFilter(true);
    EXPECT_EQ(column.eventFilter()->installedOn().size(), 4) << "four levels, not five";

    EXPECT_FALSE(column.allowPainting());
    sendPaint(top);
    sendPaint(levels[3]);
    sendPaint(levels[4]);
    EXPECT_EQ(top->paints, 0);
    EXPECT_EQ(levels[3]->paints, 0);
    EXPECT_EQ(levels[4]->paints, 1) << "below the filter's reach";

    column.setupEventFilter(false);
    sendPaint(top);
    EXPECT_EQ(top->paints, 1);
    EXPECT_EQ(column.eventFilter()->installedOn().size(), 4) << "the list is kept";
}

TEST(MatrixToolbarColumnGL, AFilterWithoutDepthInstallsNothing)
{
    CTqMatrixToolbarColumnGL column;
    QWidget child(&column);
    column.eventFilter()->installEventFilterRecursive(&child, 0);
    EXPECT_TRUE(column.eventFilter()->installedOn().isEmpty());
}

TEST(MatrixToolbarColumnGL, ThePaletteIsAGradientMadeOnceFromTheFirstColumn)
{
    CTqMatrixToolbarColumnGL first;
    first.resize(101, 20);
    QPalette* palette = first.paletteMacBackground();
    ASSERT_NE(palette, nullptr);
    const QBrush brush = palette->brush(QPalette::Inactive, QPalette::Window);
    ASSERT_EQ(brush.style(), Qt::LinearGradientPattern);
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    EXPECT_EQ(gradient->start(), QPointF(0, 0));
    EXPECT_EQ(gradient->finalStop(), QPointF(100, 0));
    ASSERT_EQ(gradient->stops().size(), 2);
    EXPECT_EQ(gradient->stops().front().second, CTqMacStyleMatrixToolbar::mainWindowGradientBegin);
    EXPECT_EQ(gradient->stops().back().second, CTqMacStyleMatrixToolbar::mainWindowGradientEnd);

    CTqMatrixToolbarColumnGL second;
    second.resize(300, 20);
    EXPECT_EQ(second.paletteMacBackground(), palette) << "one palette for the process";
}

TEST(MatrixToolbarColumnGL, VisibleChildrenAreDrawnAsPicturesAtTheirPlaces)
{
    ColumnGLOnImage column;
    column.resize(40, 40);
    auto* shown = new ColumnGLSwatch(&column, Qt::red);
    shown->move(5, 5);
    auto* hidden = new ColumnGLSwatch(&column, Qt::blue);
    hidden->move(20, 20);
    hidden->hide();

    const QImage picture = column.picture();
    EXPECT_EQ(picture.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(25, 25), QColor(Qt::white)) << "hidden children are left out";
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(hidden->paints, 0);

    // With the filter on, a child paints only while the column draws it.
    column.setupEventFilter(true);
    shown->paints = 0;
    EXPECT_NE(column.picture().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(shown->paints, 0);
    column.drawWidgets();
    EXPECT_EQ(shown->paints, 1);
    EXPECT_FALSE(column.allowPainting());
}
