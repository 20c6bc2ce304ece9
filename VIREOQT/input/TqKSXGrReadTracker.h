#pragma once
// Watches the events of one raw-input wait of the C-level interface (grread): the
// first key, button press or (when tracking) pointer movement becomes one token for
// the waiting request. The user input makes one on the stack of each wait; the
// input-point manager calls Update for every event of the wait.

#include <Tq/CTqString.h>
#include <Tq/CTqTracker.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdResBuf.h>

class CTqDocument;

class CTqKSXGrReadTracker : public CTqTracker
{
public:
    // With flag 4 the caller's *type holds the cursor type it wants.
    CTqKSXGrReadTracker(int flags, bool track, int* type);

    CTqString GetName() const override { return CTqString(L"CTqKSXGrReadTracker"); }
    void Update(CTqTrackerContext* context, CTqHitTestInfo* info) override;
    // A raw read draws nothing over the view.
    void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const override {}

    // A movement was reported (the answer is the rubber-line point).
    bool IsMoved() const { return m_moved; }
    // A key was reported (the answer is the key's text).
    bool IsKey() const { return m_key; }
    const CTqString& GetKeyText() const { return m_keyText; }
    int GetCursorType() const { return m_cursorType; }

protected:
    // Hands the token to the document's waiting request.
    virtual void SendToken(CTqDocument* document, const OdResBufPtr& token);

private:
    void Send(CTqDocument* document, const OdResBufPtr& token);

    int m_flags;
    bool m_track;
    int m_cursorType;
    bool m_moved = false;
    bool m_key = false;
    OdGePoint3d m_lastPoint;
    CTqString m_keyText;
    bool m_armed = true;
};
