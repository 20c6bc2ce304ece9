#pragma once
// The part of a commands-base control that follows the documents and the drawing. Every
// control hears the document manager's creation and destruction events while it lives;
// once a control asks for more (FollowDrawing), it also hears the active drawing's database
// (records added, changed, erased), the active document's input context (command prompt
// reached or left) and the editor (commands, variables). A control marked "disabled on
// command" is greyed while a command runs. The control's owner sets that mark; controls
// live in the CAD library's heap, like its other objects.

#include <OdDb/OdDbObjectId.h>

#include <cstddef>
#include <memory>
#include <vector>

class CTqDocument;
class CTqString;
class OdDbDatabase;
class OdDbObject;
class OdString;
class QObject;

class CTqUIControl
{
public:
    // Registers for the document events with the current document manager, when there is one.
    CTqUIControl();
    virtual ~CTqUIControl();
    CTqUIControl(const CTqUIControl&) = delete;
    CTqUIControl& operator=(const CTqUIControl&) = delete;

    void SetDisabledOnCommand(bool disabled);
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }

    virtual void DocumentCreated(CTqDocument*) {}
    virtual void DocumentToBeDestroyed(CTqDocument*) {}
    virtual void Update() {}
    virtual void UpdateInternal() {}
    virtual QObject* GetQObject() { return nullptr; }

    // The document whose drawing the control follows: the active one, null when none.
    CTqDocument* GetFollowedDocument() const { return m_document; }
    OdDbDatabase* GetFollowedDatabase() const { return m_database; }
    // True while a command of the followed document runs.
    bool IsCommandRunning() const;

    // Through odrxAlloc; std::bad_alloc when it gives nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    // Construction in place (as Qt's meta-type system does) stays possible.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // Event entries of the reactors; controls react through the protected hooks.
    void DocumentEvent();
    void DocumentGoing(CTqDocument* document);
    void DatabaseRecordEvent(const OdDbDatabase* database, const OdDbObject* object);
    void DatabaseGoing(const OdDbDatabase* database);
    void VariableEvent(const OdDbDatabase* database, const OdString& name);
    // starting: a command is about to run.
    void CommandStateEvent(bool starting);

protected:
    // Starts listening; the control calls it once it is fully made.
    void FollowDrawing();
    // The objects of the followed document's main selection that still stand.
    std::vector<OdDbObjectId> FollowedSelectionIds() const;
    // Opens the undo record of one change made through the control, named as U names
    // it when it undoes the change.
    static void StartUndoRecord(OdDbDatabase* database, const CTqString& name);

    // The active document or its drawing changed (the new one may be null).
    virtual void OnDocumentChanged() {}
    // A record of the followed drawing was added, changed or erased.
    virtual void OnRecordChanged(const OdDbObject*) {}
    // A variable changed: of the followed drawing, or application-wide (database null).
    virtual void OnVariableChanged(const OdString&) {}
    // A command of the followed document started or ended; the selection may have changed.
    virtual void OnCommandStateChanged() {}
    // Called when the disabled-on-command rule gives another state.
    virtual void EnableControl(bool) {}

private:
    class Listeners;

    void Attach(CTqDocument* document);
    void Detach();
    void ApplyCommandState(bool starting = false);
    void ApplyQueuedCommandState();
    bool ScriptRuns() const;

    bool m_disabledOnCommand = false;
    bool m_following = false;
    CTqDocument* m_document = nullptr;
    OdDbDatabase* m_database = nullptr;
    std::unique_ptr<Listeners> m_listeners;
    class DocumentEvents;
    std::unique_ptr<DocumentEvents> m_documentEvents;
};
