#pragma once
// The input-activity monitor the UI manager asks whether the user touched mouse or
// keyboard since a moment (a long regeneration is aborted on it). Owned by the UI
// manager, made by CreateEventHandler; only the GUI thread calls it.

class CTqUIImplEventHandler
{
public:
    // Activity bits: a mouse move, the wheel, a mouse button (or drag), a key.
    enum Activity
    {
        kMove = 1,
        kWheel = 2,
        kButton = 4,
        kKey = 8
    };

    virtual ~CTqUIImplEventHandler() = default;

    // Forgets the activity recorded so far.
    virtual void ResetEvents() = 0;
    // True when activity of one of the asked kinds was recorded since the last reset.
    virtual bool CheckEvents(bool buttons, bool wheel, bool move, bool keys) = 0;
};

// The monitor of this platform; the caller owns it.
CTqUIImplEventHandler* CreateEventHandler();
