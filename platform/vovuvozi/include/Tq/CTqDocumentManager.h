#pragma once
// The program's list of open documents: implemented by the program
// (CTqDocumentManagerImpl) and reached through the services object. Command
// modules call it by virtual slot: the order below is fixed. The kernel uses it
// to find the active document (ACTIVE_DOCUMENT()).

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdString.h>

class OdDbDatabase;
template <class T> class OdSmartPtr;
class QWidget;

class CTqDocument;
class CTqDocumentIterator;
class CTqDocumentManagerReactor;

class CTqDocumentManager
{
public:
    virtual ~CTqDocumentManager() = default;

    // mode: a plain mode value only (0, 1, 38, 40 for new; 0-3, 32, 34-36, 45 for
    // open); any other value does nothing. A request record goes to the overloads below.
    virtual CTqDocument* NewDocument(const CTqString& templateFile, unsigned long mode,
                                     const OdString& text, const CTqString& drawingName) = 0;
    virtual CTqDocument* OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                                      unsigned long mode, const OdString& password) = 0;
    // A document that still runs a command, a LISP evaluation or a script is closed
    // once they have ended, not under them.
    virtual void CloseDocument(CTqDocument* document) = 0;
    // The active document, null when there is none.
    virtual CTqDocument* GetActiveDocument() const = 0;
    // Both answer the previously active document.
    virtual CTqDocument* SetActiveDocument(CTqDocument* document) = 0;
    virtual CTqDocument* SetActiveDocument(QWidget* documentWindow) = 0;
    virtual unsigned short GetDocumentCount() const = 0;
    virtual CTqDocument* GetDocumentByIndex(unsigned short index) const = 0;
    virtual CTqDocument* GetDocumentByTqNumber(unsigned short number) const = 0;
    virtual CTqDocument* GetDocumentByFileName(const CTqString& fileName) const = 0;
    virtual CTqDocument* GetTqDocument(const OdDbDatabase* database) const = 0;
    virtual void AddReactor(CTqDocumentManagerReactor* reactor) = 0;
    virtual void RemoveReactor(CTqDocumentManagerReactor* reactor) = 0;
    virtual OdSmartPtr<CTqDocumentIterator> CreateDocumentIterator() const = 0;
    virtual CTqDocument* SetActiveDocumentImpl(CTqDocument* document) = 0;
    virtual CTqDocument* SetActiveDocumentImpl(QWidget* documentWindow) = 0;
    virtual void OnIdle() = 0;
    // The same entries with a request record (the callbacks need its document).
    virtual CTqDocument* NewDocument(const CTqString& templateFile, const CTqDocRequest& request,
                                     const OdString& text, const CTqString& drawingName)
    {
        return nullptr;
    }
    virtual CTqDocument* OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                                      const CTqDocRequest& request, const OdString& password)
    {
        return nullptr;
    }
};
