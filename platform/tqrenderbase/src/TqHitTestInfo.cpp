/*
 * Turns one Qt event into the flat record of pointer, wheel, gesture and key state that the
 * trackers read. FromEvent first clears what belongs to a single event, then fills in only the
 * fields that the event's type supplies. The screen point, the held buttons and the shift and ctrl
 * states survive from event to event, so a timer tick still knows where the pointer is and what is
 * held.
 */
#include <TqRenderBase/CTqHitTestInfo.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

namespace
{
int buttonOf(Qt::MouseButton button)
{
    switch (button)
    {
    case Qt::LeftButton:
        return CTqHitTestInfo::kLeft;
    case Qt::RightButton:
        return CTqHitTestInfo::kRight;
    case Qt::MiddleButton:
        return CTqHitTestInfo::kMiddle;
    // Side buttons and the NoButton of a move both end here, so pressing a side button sets
    // m_pointerButton but leaves m_pressed at kNoButton.
    default:
        return CTqHitTestInfo::kNoButton;
    }
}

int heldOf(Qt::MouseButtons buttons)
{
    int held = CTqHitTestInfo::kNoButton;
    if (buttons & Qt::LeftButton)
        held |= CTqHitTestInfo::kLeft;
    if (buttons & Qt::RightButton)
        held |= CTqHitTestInfo::kRight;
    if (buttons & Qt::MiddleButton)
        held |= CTqHitTestInfo::kMiddle;
    return held;
}
} // namespace

void CTqHitTestInfo::ClearEventState()
{
    m_wheelDelta = 0;
    m_gesture = kNoGesture;
    m_panDelta = OdGeVector2d();
    // 1.0 is the neutral zoom factor, not 0.
    m_magnification = 1.0;
    m_pressed = kNoButton;
    m_released = kNoButton;
    m_leftDoubleClick = false;
    m_middleDoubleClick = false;
    m_escape = false;
    m_timerTick = false;
    m_pointerUpdate = false;
    m_pointerButton = false;
    m_buttonTaken = false;
    m_keyboard = false;
    m_keyTaken = false;
    m_text = CTqString();
}

void CTqHitTestInfo::FromEvent(const QEvent* event)
{
    // Runs before the null test, so a null event still wipes the previous event's state.
    ClearEventState();
    if (event == nullptr)
        return;
    if (const auto* input = dynamic_cast<const QInputEvent*>(event))
    {
        m_shift = (input->modifiers() & Qt::ShiftModifier) != 0;
        m_ctrl = (input->modifiers() & Qt::ControlModifier) != 0;
    }
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        m_screenPoint = OdGePoint2d(mouse->position().x(), mouse->position().y());
        // Qt reports the buttons as they are after the event: the release of the left button no
        // longer counts it as held.
        m_held = heldOf(mouse->buttons());
        const int button = buttonOf(mouse->button());
        m_pointerButton = event->type() != QEvent::MouseMove;
        if (event->type() == QEvent::MouseButtonPress)
            m_pressed = button;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_released = button;
        else if (event->type() == QEvent::MouseButtonDblClick)
        {
            // Qt sends a double-click in place of the second press, so m_pressed stays kNoButton
            // for it.
            m_leftDoubleClick = button == kLeft;
            m_middleDoubleClick = button == kMiddle;
        }
        else
            m_pointerUpdate = true;
        break;
    }
    case QEvent::Wheel:
    {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        m_screenPoint = OdGePoint2d(wheel->position().x(), wheel->position().y());
        m_wheelDelta = wheel->angleDelta().y();
        break;
    }
    case QEvent::NativeGesture:
    {
        const auto* gesture = static_cast<const QNativeGestureEvent*>(event);
        m_screenPoint = OdGePoint2d(gesture->position().x(), gesture->position().y());
        if (gesture->gestureType() == Qt::ZoomNativeGesture)
        {
            m_gesture = kZoomGesture;
            // Qt gives the zoom as an increment: a value of 0.05 becomes the factor 1.05.
            m_magnification = 1.0 + gesture->value();
        }
        else if (gesture->gestureType() == Qt::PanNativeGesture)
        {
            m_gesture = kPanGesture;
            m_panDelta = OdGeVector2d(gesture->delta().x(), gesture->delta().y());
        }
        break;
    }
    case QEvent::KeyPress:
    {
        const auto* key = static_cast<const QKeyEvent*>(event);
        m_escape = key->key() == Qt::Key_Escape;
        m_keyboard = true;
        m_text = CTqString(key->text());
        break;
    }
    case QEvent::Timer:
        m_timerTick = true;
        break;
    default:
        break;
    }
}
