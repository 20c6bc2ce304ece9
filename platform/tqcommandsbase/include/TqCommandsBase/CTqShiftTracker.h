#pragma once
// Knows whether Shift is held, from the input events the application delivers while
// it lives. The selection prompt creates one per interactive selection and reads it
// to decide whether a pick adds or toggles.

#include <Tq/CTqTracker.h>

#include <QObject>

class CTqShiftTracker : public QObject, public CTqTracker
{
public:
    // Starts from the modifiers of the last input event and watches the
    // application's events from then on.
    CTqShiftTracker();
    ~CTqShiftTracker() override;

    CTqString GetName() const override { return CTqString(L"CTqShiftTracker"); }
    bool IsShiftPressed() const { return m_shift; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_shift = false;
};
