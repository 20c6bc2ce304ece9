#pragma once
// The one object that creates, opens, activates and closes documents, numbers them
// and fires the document events to its reactors. A member of the services object,
// handed out by GetTqDocumentManager; "._DOCINIT" calls it back for the second
// phase of every open and new.

#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocumentIterator.h>
#include <Tq/CTqDocumentManager.h>

#include <OdRoot/OdSmartPtr.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CTqDocumentManagerReactor;
class CTqExpressionParser;

class CTqDocumentManagerImpl : public CTqDocumentManager
{
public:
    CTqDocumentManagerImpl();
    // Releases the documents still open without events, then unregisters the
    // documents' run-time class when this manager registered it.
    ~CTqDocumentManagerImpl() override;

    // The services object's manager, made once the CAD library runs: registers the
    // documents' run-time class (when nothing has yet) and makes the manager.
    static std::unique_ptr<CTqDocumentManagerImpl> Create();
    CTqDocumentManagerImpl(const CTqDocumentManagerImpl&) = delete;
    CTqDocumentManagerImpl& operator=(const CTqDocumentManagerImpl&) = delete;

    // Plain mode values; anything outside the known modes does nothing.
    CTqDocument* NewDocument(const CTqString& templateFile, unsigned long mode,
                             const OdString& text, const CTqString& drawingName) override;
    CTqDocument* OpenDocument(const CTqString& fileName, OdCodePageId* codePage, unsigned long mode,
                              const OdString& password) override;
    CTqDocument* NewDocument(const CTqString& templateFile, const CTqDocRequest& request,
                             const OdString& text, const CTqString& drawingName) override;
    CTqDocument* OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                              const CTqDocRequest& request, const OdString& password) override;
    // A document still running a command or a LISP evaluation is not closed under them:
    // the close waits as the program's close event, which a computation that polls for
    // a break holds back, and is tried again once that event arrives, until the document
    // is at rest. Its own CLOSE, at the command line, a script's line or from LISP,
    // closes it at once: the document leaves the list and its drawing goes, what is
    // left of it lives until the command has returned and nothing runs in it.
    void CloseDocument(CTqDocument* document) override;
    CTqDocument* GetActiveDocument() const override { return m_active; }
    CTqDocument* SetActiveDocument(CTqDocument* document) override;
    CTqDocument* SetActiveDocument(QWidget* documentWindow) override;
    unsigned short GetDocumentCount() const override;
    CTqDocument* GetDocumentByIndex(unsigned short index) const override;
    CTqDocument* GetDocumentByTqNumber(unsigned short number) const override;
    CTqDocument* GetDocumentByFileName(const CTqString& fileName) const override;
    CTqDocument* GetTqDocument(const OdDbDatabase* database) const override;
    void AddReactor(CTqDocumentManagerReactor* reactor) override;
    void RemoveReactor(CTqDocumentManagerReactor* reactor) override;
    OdSmartPtr<CTqDocumentIterator> CreateDocumentIterator() const override;
    CTqDocument* SetActiveDocumentImpl(CTqDocument* document) override;
    CTqDocument* SetActiveDocumentImpl(QWidget* documentWindow) override;
    void OnIdle() override;

    // Closes every document, the last first, at once.
    void Destroy();
    // True while document runs a command or a LISP evaluation, or a parser runs its
    // input (a script's lines among it).
    static bool IsRunning(const CTqDocumentImpl* document);
    // True while the close of document waits for what runs in it to end: its save
    // question has been answered.
    bool IsCloseWaiting(const CTqDocument* document) const;
    // True while the close of document waits and it is still the active drawing: the
    // last one left, which stays only so that a script can open the next; nothing more
    // is to reach its drawing.
    bool IsClosingLast(const CTqDocument* document) const
    {
        return document == m_active && IsCloseWaiting(document);
    }
    // Lets go of the documents closed by their own command that nothing runs in any
    // more, their windows at once when windowsNow (not from inside a window's event);
    // asks again later for those still on their way back.
    void ReleaseClosed(bool windowsNow);
    // The smallest number no open document carries.
    short GetFreeTqNumber() const;
    // Judges a file's format from its first bytes: "dwg", "dxf", "dwf" or "qvx".
    static bool guessFormat(const QString& path, QString& format);
    // DocumentCreateCanceled for document, then closes it.
    void CancelDocumentCreation(CTqDocumentImpl* document, CTqDocument* unused);

    void Fire_DocumentCreateStarted(CTqDocument* document);
    void Fire_DocumentCreated(CTqDocument* document);
    void Fire_DocumentToBeDestroyed(CTqDocument* document);
    void Fire_DocumentDestroyed(CTqDocument* document, const CTqString& fileName);
    void Fire_DatabaseAttached(CTqDocument* document);
    void Fire_DatabaseDetached(CTqDocument* document);
    void Fire_DocumentToBeActivated(CTqDocument* document);
    void Fire_DocumentToBeDeactivated(CTqDocument* document);
    void Fire_DocumentActivated(CTqDocument* document);
    void Fire_DocumentCreateCanceled(CTqDocument* document);
    void Fire_DocumentBecameCurrent(CTqDocument* document);
    void Fire_DocumentActivationModified(bool activation);
    void Fire_DocumentPreOpen(CTqDocument* document, const CTqString& fileName, int codePage,
                              int openFlags);

private:
    using DocumentPtr = OdSmartPtr<CTqDocumentImpl>;

    // Lets the previous parser run hidden commands while "._DOCINIT" takes its
    // pending input, and puts its switch back afterwards, so that later typed or
    // scripted input meets hidden commands refused again.
    class HiddenSwitch
    {
    public:
        HiddenSwitch() = default;
        HiddenSwitch(const HiddenSwitch&) = delete;
        HiddenSwitch& operator=(const HiddenSwitch&) = delete;
        ~HiddenSwitch();
        void Allow(const CTqDocumentManagerImpl* owner, CTqDocument* document,
                   CTqExpressionParser* parser);

    private:
        const CTqDocumentManagerImpl* m_owner = nullptr;
        CTqDocument* m_document = nullptr;
        CTqExpressionParser* m_parser = nullptr;
        bool m_before = false;
    };

    class CloseEvents;

    // Closes document now, whatever runs in it.
    void CloseNow(CTqDocument* document);
    // Whether the command that asks for the close of document is its own CLOSE, run
    // as a command of its own or by a LISP evaluation (not inside another command),
    // and another document remains to become active.
    bool ClosesItself(const CTqDocumentImpl* document) const;
    // Has the close of document wait as a close event, posted after delayMs.
    void CloseLater(CTqDocumentImpl* document, int delayMs);
    // A waiting close's event arrived: closes document when it is the one the close
    // was asked for and at rest, or has it wait again.
    void CloseWaiting(const CTqDocument* document);

    // Calls event on every registered reactor; see the definition for removal and
    // addition while a firing is in progress.
    template <class Event> void DoReactorCall(Event&& event);

    // First phase: a new numbered document in the list.
    DocumentPtr CreateDocument(bool open, const CTqString& fileName);
    // Sends chain to the new document and judges the answer; closes a document that
    // failed or ended up without a drawing.
    CTqDocument* FinishFirstPhase(const DocumentPtr& document, OdResBufPtr chain);
    OdResBufPtr PendingInputOfPrevious(CTqDocument* previous, HiddenSwitch& hidden) const;

    CTqDocument* OpenCallback(const CTqString& fileName, OdCodePageId* codePage,
                              const CTqDocRequest& request, const OdString& password);
    CTqDocument* NewCallback(const CTqString& templateFile, const CTqDocRequest& request,
                             const CTqString& drawingName);
    // A drawing opened from its download becomes a new drawing named after its web
    // address: its file is temporary.
    static void TakeFromTheWeb(CTqDocumentImpl* document, const CTqString& fileName);
    // Named plot styles give way to colour-dependent ones: the layouts lose their
    // plot style tables, the entities their plot style names, PSTYLEMODE turns on.
    static void ConvertToColorDependentPlotStyles(OdDbDatabase* database);
    void ReadPlain(CTqDocumentImpl* document, const CTqString& fileName, int flags,
                   const OdString& password);
    void ReadRecovered(CTqDocumentImpl* document, const CTqString& fileName, int flags,
                       const OdString& password);
    int IndexOf(const CTqDocument* document) const;
    // The password an open of document was given; empty when none.
    OdString HeldPassword(const CTqDocument* document) const;
    void Activate(CTqDocument* document);

    std::vector<DocumentPtr> m_documents;
    std::vector<CTqDocumentManagerReactor*> m_reactors;
    int m_firingDepth = 0;
    CTqDocument* m_active = nullptr;
    bool m_ownsDocumentClass = false;
    bool m_ownsActiveDatabaseFn = false;
    // Passwords of opens whose "._DOCINIT" is running, by document.
    std::vector<std::pair<const CTqDocument*, OdString>> m_passwords;
    // Closes that wait, by document and its serial (a later document made at the same
    // address is not the one to close); the object their events go to.
    std::vector<std::pair<const CTqDocument*, std::uint64_t>> m_closesWaiting;
    std::unique_ptr<CloseEvents> m_closeEvents;
    // Documents closed by their own command, held until the command has returned, with
    // their drawings: the command's own machinery (the editor's reactors) still
    // reaches the drawing on its way back.
    struct ClosedRunning
    {
        DocumentPtr document;
        OdDbDatabasePtr drawing;
    };
    std::vector<ClosedRunning> m_closedRunning;
};
