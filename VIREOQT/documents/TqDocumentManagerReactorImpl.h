#pragma once
// The program's own document reactor: keeps each document's drawing area usable
// (enabled, the program's cursor, repainted) and restarts the drawing's user timer
// as documents are created, deactivated and activated. A member of the services
// object, registered with the document manager while the CAD library runs.

#include <Tq/CTqDocumentManagerReactor.h>

class CTqDocumentManagerReactorImpl : public CTqDocumentManagerReactor
{
public:
    void DocumentCreated(CTqDocument* document) override;
    void DocumentToBeDeactivated(CTqDocument* document) override;
    void DocumentActivated(CTqDocument* document) override;
};
