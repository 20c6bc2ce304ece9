#pragma once
// Listener of a display device: told when views come and go and when a redraw,
// regeneration or update starts and ends. The document and its input-point manager
// register while a drawing is attached; every operation does nothing by default.

class CTqView;

class CTqDeviceReactor
{
public:
    virtual ~CTqDeviceReactor() = default;

    virtual void ViewCreated(CTqView*) {}
    virtual void ViewAdded(CTqView*) {}
    virtual void ViewRemoved(CTqView*) {}
    virtual void ViewDestroyed(CTqView*) {}
    virtual void RedrawStarted() {}
    virtual void RedrawFinished() {}
    virtual void RegenStarted() {}
    virtual void RegenFinished() {}
    virtual void UpdateStarted() {}
    virtual void UpdateFinished() {}
};
