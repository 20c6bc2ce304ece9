#pragma once
// The tool matrix's "unified grey" look: tool-bar backgrounds in a grey gradient, tool
// buttons drawn as label only, with small filled arrows. A proxy over the Fusion style;
// each button of the matrix and its expand button own an instance made for them.

#include <QColor>
#include <QProxyStyle>

class QPixmap;

class CTqMacStyleMatrixToolbar : public QProxyStyle
{
    Q_OBJECT

public:
    CTqMacStyleMatrixToolbar();

    static const QColor mainWindowGradientBegin;
    static const QColor mainWindowGradientEnd;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    void DrawToolBar(const QStyleOption* option, QPainter* painter) const;
    void DrawToolButtonLabel(const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const;
};

// Nine-slice drawing: corners unscaled, edges stretched along the rectangle's edges and
// the middle over the rest; a zero border skips its corner and edge pieces.
void QStyleHelper_drawBorderPixmap(const QPixmap& pixmap, QPainter* painter, const QRect& rect,
                                   int left, int top, int right, int bottom);
