#pragma once
// The nested loop of one wait of a document's user input: a modal event loop that
// ends on a left click in the document's view, on a token of event 1264 that gives
// an answer, or on cancel; in note-editor mode it ends when the note editor says so.
// Created on the stack by CTqUserIOImpl::MessageLoop and MessageLoopEx; the
// application event filter hands it the events of its document. CTqInputLoopScope
// is what both waits change around the loop and put back.

#include "app/TqModalEventLoop.h"

#include <QPoint>
#include <OdRoot/OdResBuf.h>

#include <exception>
#include <vector>

class CTqDocumentImpl;
class CTqNoteEditorTracker;
class CTqSelectionSetImplPrivate;
class CTqTracker;
class CTqUserIOImpl;
class CTqView;

class CTqInputWaitLoop : public CTqModalEventLoop
{
public:
    CTqInputWaitLoop(CTqDocumentImpl* document, bool acceptPress, bool releaseEnds);
    // Note-editor mode: events are offered to editor only, and the loop ends when the
    // editor reports that editing is done.
    CTqInputWaitLoop(CTqDocumentImpl* document, CTqNoteEditorTracker* editor, bool acceptPress,
                     bool releaseEnds);

    bool eventFilter(QObject* watched, QEvent* event) override;

    const OdResBufPtr& GetResult() const { return m_result; }
    bool IsDone() const { return m_done; }
    // What processing a token threw; it is thrown on once the loop is left, so
    // that it never crosses Qt's event dispatch.
    std::exception_ptr TakeError();
    // Runs the loop: result is its answer ("none" when it gave none); what processing
    // a token threw is thrown on after that.
    void Run(OdResBufPtr& result);

private:
    bool EndsWait(QObject* watched, QEvent* event, CTqDocumentImpl* concerned) const;
    void TakePoint(QEvent* event, CTqDocumentImpl* concerned);
    void ProcessToken(CTqDocumentImpl* concerned);
    bool OfferToEditor(QObject* watched, QEvent* event);

    CTqDocumentImpl* m_documentImpl;
    bool m_acceptPress;
    bool m_releaseEnds;
    // With a release that ends the wait: the left button was down as the wait began
    // (the press that started the command, on a grip say), and where the cursor was.
    mutable bool m_heldAtStart = false;
    QPoint m_heldFrom;
    OdResBufPtr m_result;
    bool m_done = false;
    bool m_noteEditorMode = false;
    CTqNoteEditorTracker* m_editor = nullptr;
    std::exception_ptr m_error;
};

// What a nested wait changes and puts back, also when the wait throws: its trackers
// are the ones on display (from construction), and from Enter the document's pick set
// may be aborted while the hit test and the trackers know that input is awaited.
class CTqInputLoopScope
{
public:
    CTqInputLoopScope(CTqUserIOImpl* io, CTqTracker* tracker,
                      std::vector<CTqTracker*>* extraTrackers);
    ~CTqInputLoopScope();
    CTqInputLoopScope(const CTqInputLoopScope&) = delete;
    CTqInputLoopScope& operator=(const CTqInputLoopScope&) = delete;

    // The view is the one the hit test works in; none for a wait without one.
    void Enter(CTqView* view);

private:
    CTqUserIOImpl* m_io;
    CTqTracker* m_tracker;
    std::vector<CTqTracker*>* m_extraTrackers;
    CTqSelectionSetImplPrivate* m_pickSet = nullptr;
    bool m_abortAllowed = false;
};
