#pragma once
// The nested loop of one wait of a document's user input: a modal event loop that
// ends on a left click in the document's view, on a token of event 1264 that gives
// an answer, or on cancel; in note-editor mode it ends when the note editor says so.
// Created on the stack by CTqUserIOImpl::MessageLoop and MessageLoopEx; the
// application event filter hands it the events of its document.

#include "app/TqModalEventLoop.h"

#include <OdRoot/OdResBuf.h>

#include <exception>

class CTqDocumentImpl;
class CTqNoteEditorTracker;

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

private:
    bool EndsWait(QObject* watched, QEvent* event, CTqDocumentImpl* concerned) const;
    void TakePoint(QEvent* event, CTqDocumentImpl* concerned);
    void ProcessToken(CTqDocumentImpl* concerned);
    bool OfferToEditor(QObject* watched, QEvent* event);

    CTqDocumentImpl* m_documentImpl;
    bool m_acceptPress;
    bool m_releaseEnds;
    OdResBufPtr m_result;
    bool m_done = false;
    bool m_noteEditorMode = false;
    CTqNoteEditorTracker* m_editor = nullptr;
    std::exception_ptr m_error;
};
