#pragma once
// The small painted close button of a floating tool bar: half as wide as the tool-bar
// icons are high, with a square active area at its top. A child of CTqToolBarImpl, which
// shows it (as a widget action) only while it floats horizontally.

#include <QAbstractButton>

class CTqCloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CTqCloseButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The square from (0, 0) with the button's width as side.
    QRect ActiveArea() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    int m_height;
};
