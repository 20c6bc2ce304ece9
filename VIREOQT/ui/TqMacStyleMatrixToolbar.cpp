/*
 * Draws tool bars, tool buttons and small arrows in a grey gradient look and leaves other elements
 * to the Fusion base style. For a tool button, drawComplexControl paints in layers: the menu arrow
 * through drawPrimitive, the picture of a checked button through the border helper, then the label
 * through drawControl, which leads to DrawToolButtonLabel. These calls go through proxy(), so a
 * style wrapped around this one can still override each part.
 */
#include "ui/TqMacStyleMatrixToolbar.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <array>

const QColor CTqMacStyleMatrixToolbar::mainWindowGradientBegin(240, 240, 240);
const QColor CTqMacStyleMatrixToolbar::mainWindowGradientEnd(200, 200, 200);

namespace
{

// Rotation of the filled triangle per arrow direction.
struct MacStyleArrowAngle
{
    QStyle::PrimitiveElement element;
    qreal degrees;
};

// The triangle is drawn pointing down, so that direction needs no turn. Positive angles turn
// clockwise on screen, so 90 moves the tip from the bottom to the left.
constexpr std::array<MacStyleArrowAngle, 4> kMacStyleArrowAngles{{
    {QStyle::PE_IndicatorArrowDown, 0},
    {QStyle::PE_IndicatorArrowLeft, 90},
    {QStyle::PE_IndicatorArrowRight, -90},
    {QStyle::PE_IndicatorArrowUp, 180},
}};

// A pressed button's picture: more saturated and half as bright.
QPixmap macStyleDarkened(const QPixmap& pixmap)
{
    // This format keeps alpha apart from the colour channels, so changing a pixel's colour leaves
    // its transparency as it was.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor colour = image.pixelColor(x, y);
            int h = 0, s = 0, v = 0, a = 0;
            colour.getHsv(&h, &s, &v, &a);
            // getHsv reports hue -1 for greys, which becomes 0 and has no effect at saturation 0.
            // Saturation is doubled up to a cap of 100 on a scale of 255: 30 becomes 60, while 80
            // and 200 both become 100. A value of 240 becomes 120.
            image.setPixelColor(x, y, QColor::fromHsv(std::max(h, 0), std::min(s * 2, 100), v / 2, a));
        }
    return QPixmap::fromImage(image);
}

const QPixmap& macStyleOnPixmap()
{
    // The picture is loaded at the first call and then kept. If loading fails it is null, which
    // drawComplexControl tests before using it.
    static const QPixmap pm(QStringLiteral(":/images/matrixtoolbar/leopard-unified-toolbar-on.png"));
    return pm;
}

} // namespace

CTqMacStyleMatrixToolbar::CTqMacStyleMatrixToolbar()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void CTqMacStyleMatrixToolbar::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                             QPainter* painter, const QWidget* widget) const
{
    const auto angle = std::find_if(kMacStyleArrowAngles.begin(), kMacStyleArrowAngles.end(),
                                    [element](const MacStyleArrowAngle& entry)
                                    { return entry.element == element; });
    // Elements outside the arrow table, and calls without an option or painter, go to the base
    // style unchanged.
    if (angle == kMacStyleArrowAngles.end() || !option || !painter)
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect& r = option->rect;
    // The centre is found in whole pixels: edges 10 and 20 give 15, or 14 in a right-to-left
    // layout. The vertical centre is lowered by 2.
    const qreal x = (r.left() + r.right()) / 2 - (option->direction == Qt::RightToLeft ? 1 : 0);
    const qreal y = (r.top() + r.bottom()) / 2 + 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Moving the origin first makes the rotation turn the triangle about its own centre; in the
    // other order it would swing around the painter's origin.
    painter->translate(x, y);
    painter->rotate(angle->degrees);
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, 5), QPointF(-4, -3), QPointF(4, -3)}));
    path.closeSubpath();
    painter->fillPath(path, QColor(0, 0, 0, 135));
    painter->restore();
}

void CTqMacStyleMatrixToolbar::DrawToolBar(const QStyleOption* option, QPainter* painter) const
{
    const QRect& r = option->rect;
    const bool horizontal = option->state.testFlag(State_Horizontal);
    // The gradient runs across the bar, from top to bottom when it is horizontal and from left to
    // right when it is vertical.
    QLinearGradient gradient(r.topLeft(), horizontal ? r.bottomLeft() : r.topRight());
    gradient.setColorAt(0, mainWindowGradientBegin);
    gradient.setColorAt(1, mainWindowGradientEnd);
    painter->fillRect(r, gradient);
    painter->save();
    // A light line marks the edge where the gradient begins and a dark one the edge where it ends.
    // Lightening 240 by 114 percent passes the maximum and gives white; darkening 200 gives about
    // 175.
    painter->setPen(mainWindowGradientBegin.lighter(114));
    painter->drawLine(r.topLeft(), horizontal ? r.topRight() : r.bottomLeft());
    painter->setPen(mainWindowGradientEnd.darker(114));
    if (horizontal)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    else
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

void CTqMacStyleMatrixToolbar::DrawToolButtonLabel(const QStyleOption* option, QPainter* painter,
                                                   const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!button || button->version < 1)
        return;
    QStyleOptionToolButton copy(*button);
    // The option is const, so the auto-raise flag is cleared in a copy, which the drawing below
    // then uses.
    copy.state &= ~State_AutoRaise;
    const bool down = copy.state & (State_Sunken | State_On);
    const QPoint shift = down ? QPoint(proxy()->pixelMetric(PM_ButtonShiftHorizontal, &copy, widget),
                                       proxy()->pixelMetric(PM_ButtonShiftVertical, &copy, widget))
                              : QPoint(0, 0);
    // Buttons that show an arrow instead of an icon are left to the base style's label drawing.
    if (copy.features & QStyleOptionToolButton::Arrow)
    {
        QProxyStyle::drawControl(CE_ToolButtonLabel, &copy, painter, widget);
        return;
    }
    Qt::ToolButtonStyle buttonStyle = copy.toolButtonStyle;
    // A button with text but no icon is drawn as text only, whatever style it asks for.
    if (copy.icon.isNull() && !copy.text.isEmpty())
        buttonStyle = Qt::ToolButtonTextOnly;
    QRect textRect = copy.rect;
    int alignment = Qt::AlignCenter;
    if (buttonStyle != Qt::ToolButtonTextOnly)
    {
        if (buttonStyle != Qt::ToolButtonIconOnly && buttonStyle != Qt::ToolButtonTextBesideIcon &&
            buttonStyle != Qt::ToolButtonTextUnderIcon)
            return;
        const QIcon::Mode mode = (copy.state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = (copy.state & State_On) ? QIcon::On : QIcon::Off;
        // The icon is limited to the button's own size: a 32 by 32 icon size in a 20 by 20 button
        // asks for 20 by 20.
        QPixmap pixmap = copy.icon.pixmap(copy.rect.size().boundedTo(copy.iconSize), mode, state);
        QRect pixmapRect = copy.rect;
        if (buttonStyle == Qt::ToolButtonTextUnderIcon)
        {
            // The icon takes a strip at the top and the text gets the rest. In a button 40 high
            // with its top at 0, a 24 high icon fills rows 0 to 23 and the text starts at 24.
            pixmapRect.setHeight(pixmap.height());
            textRect.setTop(pixmapRect.bottom() + 1);
            textRect.setBottom(textRect.bottom() + 1);
        }
        else if (buttonStyle == Qt::ToolButtonTextBesideIcon)
        {
            // The 8 extra pixels leave 4 on each side of the centred icon. A 16 wide icon takes
            // 24, and the text begins right after that.
            pixmapRect.setWidth(pixmap.width() + 8);
            textRect.setLeft(pixmapRect.right() + 1);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        // A button with a menu part has its icon moved 5 pixels to the left, away from the arrow.
        if (copy.subControls & SC_ToolButtonMenu)
            pixmapRect.translate(-5, 0);
        // Only a pressed button has its icon shifted and darkened. A checked one keeps its icon in
        // place, while its text below is shifted in both cases.
        if (copy.state & State_Sunken)
        {
            pixmapRect.translate(shift);
            pixmap = macStyleDarkened(pixmap);
        }
        proxy()->drawItemPixmap(painter, pixmapRect, Qt::AlignCenter, pixmap);
        if (buttonStyle == Qt::ToolButtonIconOnly)
            return;
    }
    if (down)
        textRect.translate(shift);
    proxy()->drawItemText(painter, textRect, alignment, copy.palette,
                          bool(copy.state & State_Enabled), copy.text, QPalette::NoRole);
}

void CTqMacStyleMatrixToolbar::drawControl(ControlElement element, const QStyleOption* option,
                                           QPainter* painter, const QWidget* widget) const
{
    // The two helpers read the option without testing it, so a call lacking an option or painter
    // goes to the base style.
    if (option && painter && element == CE_ToolBar)
        DrawToolBar(option, painter);
    else if (option && painter && element == CE_ToolButtonLabel)
        DrawToolButtonLabel(option, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void CTqMacStyleMatrixToolbar::drawComplexControl(ComplexControl control,
                                                  const QStyleOptionComplex* option,
                                                  QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ToolButton)
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    // A tool button is never passed to the base style's complex drawing, so no Fusion button panel
    // appears behind the label.
    if (!button || button->version < 1 || !painter)
        return;
    if (button->subControls & SC_ToolButtonMenu)
    {
        QStyleOption arrow(*button);
        const QRect menu = proxy()->subControlRect(control, button, SC_ToolButtonMenu, widget);
        // The arrow gets the upper half of the menu area's lower half. For an area 40 high from 0,
        // middle is 20 and the height is (39 - 20 + 1) / 2 = 10.
        const int middle = menu.top() + menu.height() / 2;
        arrow.rect = QRect(menu.left(), middle, menu.width(), (menu.bottom() - middle + 1) / 2);
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    // The checked picture is painted before the label, so icon and text stay on top of it.
    if ((button->state & State_On) && !macStyleOnPixmap().isNull())
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        QStyleHelper_drawBorderPixmap(macStyleOnPixmap(), painter, button->rect, 2, 2, 2, 2);
    }
    proxy()->drawControl(CE_ToolButtonLabel, button, painter, widget);
}

// Draws a picture as a frame in up to nine pieces: corners keep their size, edges stretch along
// one direction and the centre stretches along both. Border lines therefore stay equally thick at
// any button size.
void QStyleHelper_drawBorderPixmap(const QPixmap& pixmap, QPainter* painter, const QRect& rect,
                                   int left, int top, int right, int bottom)
{
    if (pixmap.isNull() || !painter)
        return;
    const QSize size = pixmap.size();
    const int midSourceW = size.width() - left - right;
    const int midSourceH = size.height() - top - bottom;
    // With borders of 2, a target of 30 by 24 leaves a middle of 26 by 20.
    const int midW = rect.width() - left - right;
    const int midH = rect.height() - top - bottom;
    auto piece = [&](const QRect& target, const QRect& source)
    {
        // Pieces without area are skipped, as happens to the middle when the target is no larger
        // than its borders.
        if (target.width() > 0 && target.height() > 0 && source.width() > 0 && source.height() > 0)
            painter->drawPixmap(target, pixmap, source);
    };
    // QRect::right() and bottom() name the last pixel inside, so adding 1 gives the edge just past
    // it, from which the right and bottom pieces are measured back.
    const int x = rect.x(), y = rect.y(), r = rect.right() + 1, b = rect.bottom() + 1;
    const int sr = size.width(), sb = size.height();
    piece(QRect(x + left, y + top, midW, midH), QRect(left, top, midSourceW, midSourceH));
    if (top > 0)
    {
        // The top edge stretches only in width; its two corners are drawn only when the matching
        // side border exists.
        piece(QRect(x + left, y, midW, top), QRect(left, 0, midSourceW, top));
        if (left > 0)
            piece(QRect(x, y, left, top), QRect(0, 0, left, top));
        if (right > 0)
            piece(QRect(r - right, y, right, top), QRect(sr - right, 0, right, top));
    }
    if (bottom > 0)
    {
        // The bottom row mirrors the top one, with its source rows counted back from the picture's
        // lower edge.
        piece(QRect(x + left, b - bottom, midW, bottom), QRect(left, sb - bottom, midSourceW, bottom));
        if (left > 0)
            piece(QRect(x, b - bottom, left, bottom), QRect(0, sb - bottom, left, bottom));
        if (right > 0)
            piece(QRect(r - right, b - bottom, right, bottom),
                  QRect(sr - right, sb - bottom, right, bottom));
    }
    // The side edges keep their width and stretch to midH, so they fill exactly the gap between
    // the upper and lower corners.
    if (left > 0)
        piece(QRect(x, y + top, left, midH), QRect(0, top, left, midSourceH));
    if (right > 0)
        piece(QRect(r - right, y + top, right, midH), QRect(sr - right, top, right, midSourceH));
}
