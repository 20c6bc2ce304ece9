#pragma once
// The program's own document reactor: puts each document's window into the main
// window's document-window manager and takes it out again, keeps the drawing area
// usable (enabled, the program's cursor, repainted), brings the status bar in line
// with the active document and restarts the drawing's user timer as documents are
// created, deactivated and activated; tells the loaded modules of attached and
// detached drawings. A member of the services object, registered
// with the document manager while the CAD library runs.

#include <Tq/CTqDocumentManagerReactor.h>

class CTqDocumentManagerReactorImpl : public CTqDocumentManagerReactor
{
public:
    void DocumentCreateStarted(CTqDocument* document) override;
    void DatabaseAttached(CTqDocument* document) override;
    void DatabaseDetached(CTqDocument* document) override;
    void DocumentCreated(CTqDocument* document) override;
    void DocumentToBeDeactivated(CTqDocument* document) override;
    void DocumentActivated(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;
    void DocumentCreateCanceled(CTqDocument* document) override;
};
