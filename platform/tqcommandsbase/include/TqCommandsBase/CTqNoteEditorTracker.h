#pragma once
// The in-place note editor as the input loop sees it: a tracker that is offered every
// event of its wait before anything else handles it. The note-editor request makes
// one per edit and hands it to the user input's note-editor wait.

#include <Tq/CTqString.h>
#include <Tq/CTqTracker.h>

#include <OdRoot/OdResBuf.h>

class QEvent;
class QObject;

class CTqNoteEditorTracker : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"CTqNoteEditorTracker"); }

    // Offered an event of the wait; true when the editor consumed it. It sets *done
    // when editing is over and leaves its answer in result: 5100 when the text is
    // finished, a point (5009) for a click outside the editor, -5002 when cancelled.
    virtual bool eventFilter(QObject* watched, QEvent* event, bool* done,
                             OdResBufPtr& result) = 0;
};
