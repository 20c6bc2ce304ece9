#include "ui/TqMatrixToolbarColumnGL.h"

#include "ui/TqMacStyleMatrixToolbar.h"
#include "ui/TqMatrixToolbarEventFilter.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QOpenGLContext>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSurfaceFormat>

QPalette* CTqMatrixToolbarColumnGL::m_paletteMacBackground = nullptr;

namespace
{
// Raised by the drawing code of the original column for its own redraws; it carries
// nothing here and is dropped.
constexpr int kColumnRedrawEvent = 2553;
} // namespace

CTqMatrixToolbarColumnGL::CTqMatrixToolbarColumnGL(QWidget* parent, QOpenGLWidget*)
    : QOpenGLWidget(parent)
{
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    setFormat(surface);
    m_filter = new CTqMatrixToolbarEventFilter(this);
}

CTqMatrixToolbarColumnGL::~CTqMatrixToolbarColumnGL()
{
    setupEventFilter(false);
    delete m_filter;
}

bool CTqMatrixToolbarColumnGL::IsOpenGLAvailable()
{
    static const bool available = []
    {
        // A context can be made on platforms that cannot show an OpenGL widget: the
        // offscreen platform makes one wherever an X display is at hand, and its
        // window's flush then fails. Only the platforms that put OpenGL widgets on the
        // screen count.
        const QString platform = QGuiApplication::platformName();
        const bool showsOpenGL = platform == QLatin1String("xcb") ||
                                 platform.startsWith(QLatin1String("wayland")) ||
                                 platform == QLatin1String("eglfs");
        if (!showsOpenGL)
            return false;
        QOpenGLContext context;
        return context.create();
    }();
    return available;
}

void CTqMatrixToolbarColumnGL::setupEventFilter(bool install)
{
    for (QObject* child : children())
    {
        if (install)
            m_filter->installEventFilterRecursive(child, 4);
        else
            m_filter->revertInstalledEventFilter();
    }
}

QList<QPair<QPoint, QPixmap>> CTqMatrixToolbarColumnGL::grabChildren()
{
    QList<QPair<QPoint, QPixmap>> pictures;
    for (QObject* object : children())
    {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isHidden())
            pictures.append({child->pos(), child->grab(QRect(0, 0, -1, -1))});
    }
    return pictures;
}

void CTqMatrixToolbarColumnGL::drawWidgets()
{
    m_allowPainting = true;
    const QPalette saved = palette();
    setPalette(*paletteMacBackground());
    // The children paint into their pictures with the gradient as their background.
    const QList<QPair<QPoint, QPixmap>> pictures = grabChildren();
    {
        QPainter painter(this);
        // Without an OpenGL context (no display) there is nothing to paint on.
        if (painter.isActive())
        {
            painter.fillRect(rect(), palette().brush(QPalette::Window));
            for (const auto& picture : pictures)
                painter.drawPixmap(picture.first, picture.second);
        }
    }
    setPalette(saved);
    m_allowPainting = false;
}

void CTqMatrixToolbarColumnGL::paintResize(QResizeEvent*)
{
    drawWidgets();
}

void CTqMatrixToolbarColumnGL::drawWidget(QWidget*) {}

QPalette* CTqMatrixToolbarColumnGL::paletteMacBackground()
{
    if (m_paletteMacBackground != nullptr)
        return m_paletteMacBackground;
    QLinearGradient gradient(0, 0, width() - 1, 0);
    gradient.setColorAt(0, CTqMacStyleMatrixToolbar::mainWindowGradientBegin);
    gradient.setColorAt(1, CTqMacStyleMatrixToolbar::mainWindowGradientEnd);
    // Kept for the life of the process, as every column shares it.
    m_paletteMacBackground = new QPalette();
    m_paletteMacBackground->setBrush(QPalette::All, QPalette::Window, QBrush(gradient));
    return m_paletteMacBackground;
}

void CTqMatrixToolbarColumnGL::changeEvent(QEvent* event)
{
    // The palette swapped for one drawing would otherwise ask for the next one, and the
    // column would never stop painting.
    if (event->type() == QEvent::PaletteChange && m_allowPainting)
        return;
    QOpenGLWidget::changeEvent(event);
}

void CTqMatrixToolbarColumnGL::customEvent(QEvent* event)
{
    if (int(event->type()) == kColumnRedrawEvent)
        return;
    QOpenGLWidget::customEvent(event);
}

void CTqMatrixToolbarColumnGL::initializeGL() {}

void CTqMatrixToolbarColumnGL::resizeGL(int, int) {}

// The surface's painting happens here in Qt's OpenGL widget: the column draws its
// children each time it is painted.
void CTqMatrixToolbarColumnGL::paintGL()
{
    drawWidgets();
}
