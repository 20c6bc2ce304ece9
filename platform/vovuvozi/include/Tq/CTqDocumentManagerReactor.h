#pragma once
// Receiver of the thirteen document events that the program's document manager
// fires. Every event does nothing unless a reactor overrides it. Reference counted
// run-time class; the program registers the class at the CAD-library start.
// Slot order after OdRxObject's: the events as listed.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdSmartPtr.h>

class CTqDocument;

class VOVUVOZI_EXPORT CTqDocumentManagerReactor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CTqDocumentManagerReactor);

    virtual void DocumentCreateStarted(CTqDocument* document) {}
    virtual void DocumentCreated(CTqDocument* document) {}
    virtual void DocumentToBeDestroyed(CTqDocument* document) {}
    // fileName: the file name of the closed drawing.
    virtual void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) {}
    virtual void DatabaseAttached(CTqDocument* document) {}
    virtual void DatabaseDetached(CTqDocument* document) {}
    virtual void DocumentToBeActivated(CTqDocument* document) {}
    virtual void DocumentToBeDeactivated(CTqDocument* document) {}
    virtual void DocumentActivated(CTqDocument* document) {}
    virtual void DocumentCreateCanceled(CTqDocument* document) {}
    virtual void DocumentBecameCurrent(CTqDocument* document) {}
    virtual void DocumentActivationModified(bool activation) {}
    virtual void DocumentPreOpen(CTqDocument* document, const CTqString& fileName, int codePage,
                                 int openFlags)
    {
    }
};

using CTqDocumentManagerReactorPtr = OdSmartPtr<CTqDocumentManagerReactor>;
