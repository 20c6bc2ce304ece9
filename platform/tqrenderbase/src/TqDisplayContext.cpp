#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <QMouseEvent>
#include <QPainter>

CTqDisplayContext* CTqDisplayContext::CreateDisplayContext(QWidget* parent, CTqDocument* document,
                                                           int kind)
{
    return new CTqDisplayContext(parent, document, kind);
}

CTqDisplayContext::CTqDisplayContext(QWidget* parent, CTqDocument* document, int kind)
    : QWidget(parent), m_document(document), m_kind(kind)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setAutoFillBackground(false);
}

CTqDisplayContext::~CTqDisplayContext()
{
    if (m_device != nullptr && m_device->GetDisplayContext() == this)
        m_device->SetDisplayContext(nullptr);
}

void CTqDisplayContext::SetDisplayDevice(CTqDisplayDeviceImpl* device)
{
    m_device = device;
    update();
}

void CTqDisplayContext::OSWakeup()
{
    if (m_device != nullptr)
        m_device->Redraw();
    update();
}

void CTqDisplayContext::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_device == nullptr)
    {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    m_device->Paint(painter);
}

void CTqDisplayContext::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_device != nullptr)
        m_device->SizeViews(width(), height(), false);
}

bool CTqDisplayContext::HandInput(QEvent* event)
{
    return m_device != nullptr && m_device->HandInput(event);
}

void CTqDisplayContext::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    HandInput(event);
}

void CTqDisplayContext::mouseReleaseEvent(QMouseEvent* event)
{
    HandInput(event);
}

void CTqDisplayContext::mouseMoveEvent(QMouseEvent* event)
{
    HandInput(event);
}

void CTqDisplayContext::mouseDoubleClickEvent(QMouseEvent* event)
{
    HandInput(event);
}

void CTqDisplayContext::wheelEvent(QWheelEvent* event)
{
    HandInput(event);
    event->accept();
}

// Escape belongs to the view, and so does a key that a tracker takes (a raw key
// read); other keys go on to the command line.
void CTqDisplayContext::keyPressEvent(QKeyEvent* event)
{
    if (HandInput(event) || event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}
