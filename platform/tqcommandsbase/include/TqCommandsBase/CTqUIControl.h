#pragma once
// The part of a commands-base palette that follows the command state: a palette marked
// "disabled on command" is greyed while a command runs. The palette owner sets it.

class CTqUIControl
{
public:
    virtual ~CTqUIControl() = default;

    void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }

private:
    bool m_disabledOnCommand = false;
};
