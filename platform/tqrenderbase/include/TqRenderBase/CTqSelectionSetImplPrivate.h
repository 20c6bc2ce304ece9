#pragma once
// The selection-set object of the input-point manager and of each prompt level.
// Only its abort-allowed switch is read here: while on, a long selection may be
// broken off by the user. Owned by the point manager or the input context.

class CTqSelectionSetImplPrivate
{
public:
    bool IsAbortAllowed() const { return m_abortAllowed; }
    void SetAbortAllowed(bool allowed) { m_abortAllowed = allowed; }

private:
    bool m_abortAllowed = false;
};
