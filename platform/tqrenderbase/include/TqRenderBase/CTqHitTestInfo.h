#pragma once
// What the trackers learn of the current input event of a document's views: the
// widget pixel, the buttons pressed, released and held, Shift and Ctrl, wheel turns
// and gestures, double clicks, Escape, the continuous-event timer and pointer
// updates, and the blocking states set by the running prompt. The input-point
// manager fills it from each event (FromEvent) before its trackers run.

#include <Tq/CTqString.h>

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector2d.h>

class CTqDocument;
class QEvent;

class CTqHitTestInfo
{
public:
    virtual ~CTqHitTestInfo() = default;

    virtual CTqDocument* GetDocument() const = 0;
    // The cursor in world coordinates (on the view plane of the active view).
    virtual const OdGePoint3d& GetCursor() const = 0;

    // Mouse buttons, with the values of Qt::MouseButton (1 left, 2 right, 4 middle).
    enum Button
    {
        kNoButton = 0,
        kLeft = 1,
        kRight = 2,
        kMiddle = 4
    };
    enum Gesture
    {
        kNoGesture = 0,
        kPanGesture = 1,
        kZoomGesture = 2
    };
    // A tick of the continuous-event timer reaches the trackers as a timer event
    // (QEvent::Timer) while a button is held.
    static constexpr int kTimerTickEvent = 1;

    // Takes the state of a Qt event: mouse, wheel, key, native gesture; other
    // events only clear the one-shot states.
    void FromEvent(const QEvent* event);
    // Clears the event states (not the blocks or the drag data).
    void ClearEventState();

    // The cursor position in view pixels.
    const OdGePoint2d& GetScreenPoint() const { return m_screenPoint; }
    void SetScreenPoint(const OdGePoint2d& point) { m_screenPoint = point; }

    bool IsWheel() const { return m_wheelDelta != 0; }
    // In wheel units, 120 per notch.
    int GetWheelDelta() const { return m_wheelDelta; }
    int GetGesture() const { return m_gesture; }
    // Pan gesture: movement in pixels; zoom gesture: magnification (1 keeps).
    const OdGeVector2d& GetGesturePanDelta() const { return m_panDelta; }
    double GetGestureMagnification() const { return m_magnification; }

    bool IsButtonPressed(Button button) const { return m_pressed == button; }
    bool IsButtonReleased(Button button) const { return m_released == button; }
    bool IsButtonHeld(Button button) const { return (m_held & button) != 0; }
    bool IsShiftPressed() const { return m_shift; }
    bool IsCtrlPressed() const { return m_ctrl; }
    void SetShiftPressed(bool pressed) { m_shift = pressed; }
    void SetCtrlPressed(bool pressed) { m_ctrl = pressed; }
    bool IsLeftDoubleClick() const { return m_leftDoubleClick; }
    bool IsMiddleDoubleClick() const { return m_middleDoubleClick; }
    bool IsEscape() const { return m_escape; }
    bool IsTimerTick() const { return m_timerTick; }
    bool IsPointerUpdate() const { return m_pointerUpdate; }
    // A button press or release of the pointer (double clicks included).
    bool IsPointerButton() const { return m_pointerButton; }
    // A raw read of the input (grread) takes a button event as its answer: the view
    // then does not act on it as well.
    void TakePointerButton() { m_buttonTaken = true; }
    bool IsPointerButtonTaken() const { return m_buttonTaken; }

    // A key press in the view and the text it types. A tracker may take the key for
    // itself (the view then keeps it from the command line) or hand it on to the
    // command line, which is where keys go when no tracker takes them.
    bool IsKeyboardInput() const { return m_keyboard; }
    const CTqString& GetText() const { return m_text; }
    void TakeKeyboardInput() { m_keyTaken = true; }
    void HandOnKeyboardInput() { m_keyTaken = false; }
    bool IsKeyboardInputTaken() const { return m_keyTaken; }

    // Blocks set by the running prompt: under A or B a left press sends nothing
    // and the mouse hook does not apply (A also keeps drags from starting); C
    // keeps the main selection from following clicks.
    bool IsBlockA() const { return m_blockA; }
    bool IsBlockB() const { return m_blockB; }
    bool IsBlockC() const { return m_blockC; }
    void SetBlocks(bool a, bool b, bool c)
    {
        m_blockA = a;
        m_blockB = b;
        m_blockC = c;
    }

    // Whether a drag-and-drop is in progress over the view; CloseDragDrop ends it.
    bool HasDragDropData() const { return m_dragDrop; }
    void SetDragDropData(bool present) { m_dragDrop = present; }
    void CloseDragDrop() const { m_dragDrop = false; }

private:
    OdGePoint2d m_screenPoint;
    int m_wheelDelta = 0;
    int m_gesture = kNoGesture;
    OdGeVector2d m_panDelta;
    double m_magnification = 1.0;
    int m_pressed = kNoButton;
    int m_released = kNoButton;
    int m_held = kNoButton;
    bool m_shift = false;
    bool m_ctrl = false;
    bool m_leftDoubleClick = false;
    bool m_middleDoubleClick = false;
    bool m_escape = false;
    bool m_timerTick = false;
    bool m_pointerUpdate = false;
    bool m_pointerButton = false;
    bool m_buttonTaken = false;
    bool m_keyboard = false;
    bool m_keyTaken = false;
    CTqString m_text;
    bool m_blockA = false;
    bool m_blockB = false;
    bool m_blockC = false;
    mutable bool m_dragDrop = false;
};
