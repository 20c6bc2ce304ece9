#pragma once
// Whether the user's activity breaks off a long regeneration of a document's views.
// Each document's input-point manager is one: its trackers decide (the main tracker
// asks the UI manager's input-activity monitor). Asked by whoever regenerates.

class CTqRegenAbortController
{
public:
    virtual ~CTqRegenAbortController() = default;

    // True when the regeneration in progress should stop.
    virtual bool IsRegenAborted() const = 0;
};
