#pragma once
// The tracker of a prompt's wait when the prompt has no base point: it hands the
// cursor point to the command's input tracker, if any. Built and deleted by each
// request of the user input object around its waits.

#include <Tq/CTqEdInputTracker.h>
#include <Tq/CTqTracker.h>

class CTqUserIOTracker : public CTqTracker
{
public:
    explicit CTqUserIOTracker(CTqEdInputTracker* userTracker) : m_userTracker(userTracker) {}

    CTqString GetName() const override { return CTqString(L"CTqUserIOTracker"); }
    CTqEdInputTracker* GetUserTracker() const { return m_userTracker; }

private:
    CTqEdInputTracker* m_userTracker;
};
