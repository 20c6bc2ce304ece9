/*
 * Paints a page image inside a frame widget and moves or scales it by mouse, wheel and two scroll
 * bars. The page lives in a label that is never shown: the label's geometry records where the page
 * lies, and paintEvent stretches its pixmap into that rectangle. Mouse and wheel handlers save the
 * page geometry first, compute the new one from that saved copy and then call widgetChanged, which
 * brings the bars into line and rescales the picture. The lasting mode m_mode stays put while a
 * middle-button pan replaces the active mode until release.
 */
#include "ui/TqPlotPreviewScrollArea.h"

#include "app/TqAccess.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqMouseWheelAccumulator.h>
#include <TqExport/CTqPlPreviewEngine.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Larger pages are drawn stretched from the pixmap they have: scaling them smoothly
// would take too long and too much memory.
constexpr int kPreviewSmoothLimit = 4000;
// A drag down by the area's height or more would scale the page to nothing or turn
// it over; the page shrinks no further than this.
constexpr double kPreviewMinimumFactor = 0.05;
// Qt counts wheel rotation in eighths of a degree, so a common notch of 15 degrees arrives as 120.
constexpr int kPreviewNotch = 120;
constexpr int kPreviewShadow = 10;

} // namespace

CTqPlotPreviewScrollArea::CTqPlotPreviewScrollArea(CTqPlPreviewEngine* engine,
                                                   QScrollBar* vertical, QScrollBar* horizontal,
                                                   QWidget* parent)
    : QFrame(parent), m_page(std::make_unique<QLabel>()), m_vertical(vertical),
      m_horizontal(horizontal), m_engine(engine)
{
    setMouseTracking(true);
    if (m_vertical)
        connect(m_vertical, &QScrollBar::valueChanged, this,
                &CTqPlotPreviewScrollArea::onVSliderChanged);
    if (m_horizontal)
        connect(m_horizontal, &QScrollBar::valueChanged, this,
                &CTqPlotPreviewScrollArea::onHSliderChanged);
    // The hot spot is the middle of the picture; a cross cursor stands in when the image cannot be
    // loaded.
    const QPixmap zoom(QStringLiteral(":/images/dzoom.png"));
    m_zoomCursor = zoom.isNull() ? QCursor(Qt::CrossCursor)
                                 : QCursor(zoom, zoom.width() / 2, zoom.height() / 2);
    m_mode = kZoom;
    // The member already starts as kZoom and setActiveMode returns early for an unchanged mode, so
    // without this detour the zoom cursor would not be set.
    m_activeMode = kPan;
    setActiveMode(kZoom);
    m_page->setScaledContents(true);
    m_page->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_page->setBackgroundRole(QPalette::Base);
    m_page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The placeholder stays only while the engine has no image; otherwise drawInitPixmap replaces
    // it at once.
    m_page->setPixmap(QPixmap(QStringLiteral(":/images/nopreview.png")));
    drawInitPixmap();
}

CTqPlotPreviewScrollArea::~CTqPlotPreviewScrollArea() = default;

bool CTqPlotPreviewScrollArea::HasRenderedPage() const
{
    return m_engine && m_engine->GetPreviewPlotter()->HasImage();
}

void CTqPlotPreviewScrollArea::drawInitPixmap()
{
    if (HasRenderedPage())
        m_page->setPixmap(QPixmap::fromImage(m_engine->GetPreviewPlotter()->GetImage()));
}

void CTqPlotPreviewScrollArea::drawSmoothPixmap()
{
    if (m_page->pixmap().isNull() || !HasRenderedPage())
        return;
    const QSize size = m_page->size();
    // A side of exactly 4000 pixels is still rescaled; at 4001 the previous pixmap is kept and
    // merely stretched when painted.
    if (size.width() > kPreviewSmoothLimit || size.height() > kPreviewSmoothLimit ||
        size.isEmpty())
        return;
    // Scaling starts from the engine's full image, not from the pixmap in use, so repeated zooming
    // does not add up losses. With the aspect ratio kept, the result can be slightly smaller than
    // the page in one direction; paintEvent evens that out.
    m_page->setPixmap(QPixmap::fromImage(m_engine->GetPreviewPlotter()->GetImage().scaled(
        size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Sets the lasting mode together with the active one; mouseReleaseEvent returns to the mode stored
// here.
void CTqPlotPreviewScrollArea::setMode(InteractingMode mode)
{
    m_mode = mode;
    setActiveMode(mode);
}

void CTqPlotPreviewScrollArea::setActiveMode(InteractingMode mode)
{
    if (mode == m_activeMode)
        return;
    m_activeMode = mode;
    switch (mode)
    {
    case kPan:
        setCursor(Qt::OpenHandCursor);
        break;
    case kZoom:
        setCursor(m_zoomCursor);
        break;
    case kZoomWindow:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void CTqPlotPreviewScrollArea::reset()
{
    const QPixmap pixmap = m_page->pixmap();
    // Without any picture there is nothing to fit (and nothing to divide by).
    if (pixmap.isNull() || pixmap.height() <= 0)
        return;
    // Only the height decides the scale. In an area 600 by 500, a pixmap of 1000 by 2000 gives r =
    // 0.2, a page of 200 by 400 and the position (200, 50).
    const double r = 0.8 * height() / pixmap.height();
    m_page->resize(std::max(1, qRound(pixmap.width() * r)), std::max(1, qRound(pixmap.height() * r)));
    m_page->move(int(width() * 0.5) - int(m_page->width() * 0.5),
                 int(height() * 0.5) - int(m_page->height() * 0.5));
    widgetChanged();
    update();
}

void CTqPlotPreviewScrollArea::widgetChanged()
{
    {
        // setRange and setValue would otherwise emit valueChanged, and the slider slots would move
        // the page while its place is still being copied to the bars. Either bar may be null,
        // which QSignalBlocker accepts.
        const QSignalBlocker blockVertical(m_vertical);
        const QSignalBlocker blockHorizontal(m_horizontal);
        const auto follow = [](QScrollBar* bar, int extent, int length, int start)
        {
            if (bar == nullptr)
                return;
            // A page wholly inside the area in this direction needs no bar. The disabled state
            // also makes the slider slots ignore the bar's old value.
            if (start >= 0 && start + length <= extent)
            {
                bar->setEnabled(false);
                return;
            }
            bar->setEnabled(true);
            // The bar's value is the page's top or left coordinate itself, so the range has to
            // contain start. In an area of 400, a page of 600 at -50 gives m = -201 and the range
            // -201 to 1; a page of 300 at 150 gives 99 to 150.
            const int m = extent - length - 1;
            if (start >= 0)
                bar->setRange(m, start);
            else
                bar->setRange(std::min(m, start), 1);
            bar->setValue(start);
        };
        const QRect page = m_page->geometry();
        follow(m_vertical, height(), page.height(), page.top());
        follow(m_horizontal, width(), page.width(), page.left());
    }
    drawSmoothPixmap();
}

void CTqPlotPreviewScrollArea::onVSliderChanged(int value)
{
    if (m_vertical == nullptr || !m_vertical->isEnabled())
        return;
    // Only the position changes, so neither the bars nor the smooth pixmap need renewing.
    m_page->move(m_page->x(), value);
    update();
}

void CTqPlotPreviewScrollArea::onHSliderChanged(int value)
{
    if (m_horizontal == nullptr || !m_horizontal->isEnabled())
        return;
    m_page->move(value, m_page->y());
    update();
}

void CTqPlotPreviewScrollArea::zoomGeom(double factor, const QPoint& centre, bool)
{
    factor = std::max(factor, kPreviewMinimumFactor);
    const QRect& from = m_pageGeometry;
    // Each edge's distance from centre is multiplied by factor, so the point at centre stays
    // still. Edges 100 and 299 with centre 200 and factor 2 become 0 and 398.
    const int left = centre.x() - qRound((centre.x() - from.left()) * factor);
    const int top = centre.y() - qRound((centre.y() - from.top()) * factor);
    const int right = centre.x() + qRound((from.right() - centre.x()) * factor);
    const int bottom = centre.y() + qRound((from.bottom() - centre.y()) * factor);
    // Keeps the page at least one pixel wide and high when rounding brings the edges together.
    m_page->setGeometry(QRect(QPoint(left, top), QPoint(std::max(left, right), std::max(top, bottom))));
}

void CTqPlotPreviewScrollArea::TakePageGeometry()
{
    m_pagePosition = m_page->pos();
    m_pageGeometry = m_page->geometry();
}

void CTqPlotPreviewScrollArea::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    // The moves of a drag are computed from this start, not from the previous move, so rounding
    // errors do not build up.
    TakePageGeometry();
    // Clearing the window at every press means that the release after a middle-button pan finds
    // nothing to zoom to.
    m_zoomWindow = QRect();
    if (event->buttons() & Qt::MiddleButton)
        setActiveMode(kPan);
    if (m_activeMode == kZoom)
        drawSmoothPixmap();
    update();
}

void CTqPlotPreviewScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking reports moves without a button too, and the repaint lets the small box of the
    // zoom-window mode follow the cursor. That is why each case below tests the buttons itself.
    update();
    const QPoint point = event->position().toPoint();
    switch (m_activeMode)
    {
    case kPan:
        if (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))
        {
            m_page->move(m_pagePosition + (point - m_pressPoint));
            widgetChanged();
        }
        break;
    case kZoom:
        if ((event->buttons() & Qt::LeftButton) && height() > 0)
        {
            const QPoint centre((m_pageGeometry.left() + m_pageGeometry.right()) / 2,
                                (m_pageGeometry.top() + m_pageGeometry.bottom()) / 2);
            // Dragging up enlarges and dragging down shrinks: in an area 400 high, 100 pixels up
            // give 1.25, and 400 down give 0, which zoomGeom raises to its minimum.
            zoomGeom(double(m_pressPoint.y() - point.y()) / height() + 1.0, centre);
            widgetChanged();
        }
        break;
    case kZoomWindow:
        if (event->buttons() & Qt::LeftButton)
            m_zoomWindow = QRect(std::min(m_pressPoint.x(), point.x()),
                                 std::min(m_pressPoint.y(), point.y()),
                                 std::abs(point.x() - m_pressPoint.x()),
                                 std::abs(point.y() - m_pressPoint.y()));
        break;
    }
}

void CTqPlotPreviewScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    // On a release, buttons() no longer contains the button just let go. The block is therefore
    // skipped when another button is released while the left one is still held.
    if (!(event->buttons() & Qt::LeftButton))
    {
        const QRect window = m_zoomWindow.normalized();
        // A click or a line has no area to fit: the page stays as it is.
        if (!window.isEmpty() && m_page->width() > 0 && m_page->height() > 0)
        {
            const QPoint c((window.left() + window.right()) / 2,
                           (window.top() + window.bottom()) / 2);
            // The smaller ratio makes the whole window fit: 100 by 100 in an area 600 by 400 gives
            // min(4, 6) = 4.
            const double s = std::min(double(height()) / window.height(),
                                      double(width()) / window.width());
            // The window's centre is kept as a fraction of the page, taken before the resize
            // changes width and height. The move below then puts that same fraction at the middle
            // of the area.
            const QPoint inPage = c - m_page->pos();
            const double ry = double(inPage.y()) / m_page->height();
            const double rx = double(inPage.x()) / m_page->width();
            m_page->setGeometry(0, 0, std::max(1, qRound(m_page->width() * s)),
                                std::max(1, qRound(m_page->height() * s)));
            m_page->move(int(width() * 0.5) - qRound(m_page->width() * rx),
                         int(height() * 0.5) - qRound(m_page->height() * ry));
            widgetChanged();
            // A zoom window serves once. Setting the lasting mode here also decides what the
            // setActiveMode call at the end restores.
            setMode(kZoom);
            emit zoomWindowFinished();
            update();
        }
        drawSmoothPixmap();
    }
    m_zoomWindow = QRect();
    setActiveMode(m_mode);
}

void CTqPlotPreviewScrollArea::wheelEvent(QWheelEvent* event)
{
    update();
    TakePageGeometry();
    // The lasting mode counts here, so the wheel does nothing in the pan and zoom-window modes.
    if (m_mode != kZoom)
        return;
    CTqHostAppServices* host = TqHostServices();
    const int zoomFactor = host ? host->getZOOMFACTOR() : 60;
    const int zoomWheel = host ? host->getZOOMWHEEL() : 0;
    int delta = event->angleDelta().y();
    if (zoomWheel == 1)
        delta = -delta;
    CTqMouseWheelAccumulator& accumulator = CTqMouseWheelAccumulator::instance();
    int e = accumulator.getAccumulatedDelta(delta, 0);
    // ZOOMFACTOR is kept within 3 to 100, so g stays well above zero.
    const double g = 1.0 - std::clamp(zoomFactor, 0, 300) / 600.0;
    double f = 1.0;
    // Each full notch is one step, and the rest goes back to the accumulator. With a zoom factor
    // of 60, g is 0.9: a total of 150 gives f = 1.11 and leaves 30, while -240 gives 0.81.
    while (std::abs(e) >= kPreviewNotch)
    {
        if (e > 0)
        {
            f /= g;
            e -= kPreviewNotch;
        }
        else
        {
            f *= g;
            e += kPreviewNotch;
        }
    }
    accumulator.setAccumulatedDelta(e, 0);
    zoomGeom(f, event->position().toPoint());
    widgetChanged();
}

void CTqPlotPreviewScrollArea::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect page = m_page->geometry();
    const QPixmap pixmap = m_page->pixmap();
    if (!pixmap.isNull())
        painter.drawPixmap(page, pixmap, pixmap.rect());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, so this
    // frame lies just outside the page on all four sides.
    painter.drawRect(QRect(QPoint(page.left() - 1, page.top() - 1), QPoint(page.right(), page.bottom())));
    if (m_mode == kZoomWindow)
    {
        const QPoint cursor = mapFromGlobal(QCursor::pos());
        painter.drawRect(QRect(QPoint(cursor.x() + 20, cursor.y() + 20),
                               QPoint(cursor.x() + 35, cursor.y() + 30)));
        if (!m_zoomWindow.isNull())
            painter.drawRect(m_zoomWindow);
    }
    // Both strips are shifted by the shadow's depth and overlap in the lower right corner, which
    // leaves the upper right and lower left corners open as a drop shadow does.
    painter.fillRect(QRect(page.left() + kPreviewShadow, page.bottom() + 1, page.width(), kPreviewShadow),
                     Qt::black);
    painter.fillRect(QRect(page.right() + 1, page.top() + kPreviewShadow, kPreviewShadow, page.height()),
                     Qt::black);
}
