#pragma once
// The page area of the print preview: shows the rendered page with a frame and a drop
// shadow and lets the user pan it, zoom it in real time or with the wheel, and zoom
// to a window; two scroll bars of the dialog follow and move the page. The preview
// dialog creates it as its child, chooses its mode and fits the page on resize.

#include <QCursor>
#include <QFrame>
#include <QPoint>
#include <QRect>

#include <memory>

class CTqPlPreviewEngine;
class QLabel;
class QScrollBar;

class CTqPlotPreviewScrollArea : public QFrame
{
    Q_OBJECT

public:
    enum InteractingMode
    {
        kPan = 0,
        kZoom = 1,
        kZoomWindow = 2
    };

    CTqPlotPreviewScrollArea(CTqPlPreviewEngine* engine, QScrollBar* vertical,
                             QScrollBar* horizontal, QWidget* parent);
    ~CTqPlotPreviewScrollArea() override;

    // The page holder: never shown; its pixmap is the page and its geometry the page's
    // rectangle in the area.
    QLabel* widget() const { return m_page.get(); }

    void setMode(InteractingMode mode);
    void setActiveMode(InteractingMode mode);
    InteractingMode mode() const { return m_mode; }
    InteractingMode activeMode() const { return m_activeMode; }
    // The zoom window being drawn; empty when none.
    QRect zoomWindow() const { return m_zoomWindow; }

    // Fits the page to 80 % of the area's height, centred.
    void reset();
    // Sets the scroll bars from the page's place and renders the page smoothly again.
    void widgetChanged();
    // Replaces the page pixmap with the rendered page scaled smoothly to the page's
    // size, unless the page is larger than 4000 pixels either way.
    void drawSmoothPixmap();
    // Gives the page holder the rendered page at full resolution.
    void drawInitPixmap();
    // Scales the page geometry taken at the last press or wheel step by factor about
    // centre.
    void zoomGeom(double factor, const QPoint& centre, bool unused = false);

signals:
    void zoomWindowFinished();

public slots:
    void onVSliderChanged(int value);
    void onHSliderChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the page's position and geometry as the start of a drag or wheel step.
    void TakePageGeometry();
    bool HasRenderedPage() const;

    InteractingMode m_mode = kZoom;
    InteractingMode m_activeMode = kZoom;
    QPoint m_pressPoint;
    QPoint m_pagePosition;
    QRect m_pageGeometry;
    QRect m_zoomWindow;
    std::unique_ptr<QLabel> m_page;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    QCursor m_zoomCursor;
    CTqPlPreviewEngine* m_engine;
};
