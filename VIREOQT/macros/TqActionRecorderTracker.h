#pragma once
// The recording mark: a small red disc beside the cursor in every view of a document
// whose action recorder records. One is a member of each action recorder, which
// hands it to the document's input-point manager while a recording runs; the
// display device draws it with the other trackers.

#include <Tq/CTqTracker.h>

class CTqActionRecorderTracker : public CTqTracker
{
public:
    CTqActionRecorderTracker();

    CTqString GetName() const override { return m_name; }
    void Update(CTqTrackerContext*, CTqHitTestInfo*) override {}
    // Draws nothing unless the context's document records and the hit-test
    // information and the context can be drawn on (see the .cpp).
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* info) const override;

private:
    CTqString m_name;
};
