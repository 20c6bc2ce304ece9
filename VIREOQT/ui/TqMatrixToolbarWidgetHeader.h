#pragma once
// The clickable header line of a tool-matrix entry (its name): a release exactly where the
// button went down reports a header click. Part of the entry's form; the entry connects
// the click to its expand and collapse.

#include <QFrame>
#include <QPoint>

class CTqMatrixToolbarWidgetHeader : public QFrame
{
    Q_OBJECT

public:
    explicit CTqMatrixToolbarWidgetHeader(QWidget* parent = nullptr,
                                          Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void signal_HeaderPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The global position mapped into the parent, so that a move of the header between
    // press and release does not count as the same point.
    QPoint MapToParent(const QPointF& global) const;

    QPoint m_pressPoint;
};
