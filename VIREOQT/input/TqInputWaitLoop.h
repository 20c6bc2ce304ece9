#pragma once
// The nested loop of one wait of a document's user input: a modal event loop that
// ends on a left click in the document's view, on a token of event 1264 that gives
// an answer, or on cancel. Created on the stack by CTqUserIOImpl::MessageLoop; the
// application event filter hands it the events of its document.

#include "app/TqModalEventLoop.h"

#include <OdRoot/OdResBuf.h>

#include <exception>

class CTqDocumentImpl;

class CTqInputWaitLoop : public CTqModalEventLoop
{
public:
    CTqInputWaitLoop(CTqDocumentImpl* document, bool acceptPress, bool releaseEnds);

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

    CTqDocumentImpl* m_documentImpl;
    bool m_acceptPress;
    bool m_releaseEnds;
    OdResBufPtr m_result;
    bool m_done = false;
    std::exception_ptr m_error;
};
