#pragma once
// The current input event as the trackers see it: the document, the last cursor
// position, the event type and whether input is awaited. Owned by the input-point
// manager, which fills it from the events handed to it.

#include <TqRenderBase/CTqHitTestInfo.h>

#include <OdGe/OdGePoint3d.h>

class CTqDocument;

class CTqHitTestInfoImpl : public CTqHitTestInfo
{
public:
    void SetDocument(CTqDocument* document) { m_document = document; }
    CTqDocument* GetDocument() const override { return m_document; }

    void SetCursor(const OdGePoint3d& point) { m_cursor = point; }
    const OdGePoint3d& GetCursor() const override { return m_cursor; }
    void SetEventType(int type) { m_eventType = type; }
    int GetEventType() const { return m_eventType; }
    void SetInputAwaited(bool awaited) { m_inputAwaited = awaited; }
    bool IsInputAwaited() const { return m_inputAwaited; }

    // Set by a tracker that takes the keyboard itself while it runs: the command line
    // then leaves the keys to it.
    void SetSkipKeyboardInput(bool skip) { m_skipKeyboardInput = skip; }
    bool GetSkipKeyboardInput() const { return m_skipKeyboardInput; }

    void DisableCursor() { ++m_cursorDisableCount; }
    int GetCursorDisableCount() const { return m_cursorDisableCount; }
    void ClearCursorDisableCount() { m_cursorDisableCount = 0; }

    // Forgets the document and the event; the manager stays usable.
    void Uninit();

    // While set (a grip drag, a value prompt), inference points are not offered as
    // object-tracking base points.
    void SetTrackingPointsExcluded(bool excluded) { m_trackingPointsExcluded = excluded; }
    bool AreTrackingPointsExcluded() const { return m_trackingPointsExcluded; }

private:
    bool m_trackingPointsExcluded = false;

public:

private:
    CTqDocument* m_document = nullptr;
    OdGePoint3d m_cursor;
    int m_eventType = 0;
    bool m_inputAwaited = false;
    int m_cursorDisableCount = 0;
    bool m_skipKeyboardInput = false;
};
