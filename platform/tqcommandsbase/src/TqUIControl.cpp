/*
 * Keeps a control in step with the active drawing. A document-manager reactor is registered on
 * construction; FollowDrawing then adds listeners for the database, the editor and the input
 * context. Their events are filtered against the followed document and database and passed on to
 * the On... hooks, while ApplyCommandState enables or disables the control. Attach and Detach
 * alone change the followed document and database, so the listeners always match those two fields.
 */
#include <TqCommandsBase/CTqUIControl.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqInputContextReactor.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdAlloc.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QObject>
#include <QTimer>

#include <new>

namespace
{
CTqDocumentManager* uiControlDocumentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetTqDocumentManager() : nullptr;
}

// Null when there is no document, or when the document has no command context.
OdDbDatabase* uiControlDatabaseOf(CTqDocument* document)
{
    CTqCommandContext* context = document != nullptr ? document->GetTqCommandContext() : nullptr;
    return context != nullptr ? context->database() : nullptr;
}

// The cast gives null for another kind of user input object, and the control then simply gets no
// quiescent-state events.
CTqInputPointManagerImpl* uiControlInputOf(CTqDocument* document)
{
    return document != nullptr ? dynamic_cast<CTqInputPointManagerImpl*>(document->GetTqUserIO())
                               : nullptr;
}

// Turns each kind of record change into the same notice. Undoing and redoing an append count as
// well, so a list built from records stays right through undo.
class UIControlDatabaseEvents : public OdDbDatabaseReactor
{
public:
    CTqUIControl* control = nullptr;
    void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override
    {
        control->DatabaseRecordEvent(db, object);
    }
    void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override
    {
        control->DatabaseRecordEvent(db, object);
    }
    void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) override
    {
        control->DatabaseRecordEvent(db, object);
    }
    void objectModified(const OdDbDatabase* db, const OdDbObject* object) override
    {
        control->DatabaseRecordEvent(db, object);
    }
    // The erase flag is dropped, so erasing and unerasing look alike; the receiver must look at
    // the object itself.
    void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool) override
    {
        control->DatabaseRecordEvent(db, object);
    }
    // The last notice while the database still exists, and so the last chance to remove the
    // reactors.
    void goodbye(const OdDbDatabase* db) override { control->DatabaseGoing(db); }
};

// The editor reports for all drawings, not only the followed one, so variable and database events
// are checked against the followed database in the control.
class UIControlEditorEvents : public OdEditorReactor
{
public:
    CTqUIControl* control = nullptr;
    void sysVarChanged(OdDbDatabase* db, const OdString& name) override
    {
        control->VariableEvent(db, name);
    }
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override
    {
        control->CommandStateEvent(true);
    }
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { control->CommandStateEvent(false); }
    void commandCancelled(OdEdCommand*, OdEdCommandContext*) override
    {
        control->CommandStateEvent(false);
    }
    void commandFailed(OdEdCommand*, OdEdCommandContext*) override
    {
        control->CommandStateEvent(false);
    }
    // May report the same closing as goodbye. Whichever comes second finds the followed database
    // already cleared and does nothing.
    void databaseToBeDestroyed(OdDbDatabase* db) override { control->DatabaseGoing(db); }
};

// Quiescent means that no command is running, so its beginning maps to false and its end to true.
class UIControlInputEvents : public CTqInputContextReactor
{
public:
    CTqUIControl* control = nullptr;
    void BeginQuiescentState() override { control->CommandStateEvent(false); }
    void EndQuiescentState() override { control->CommandStateEvent(true); }
};
} // namespace

// What the control needs only while following. It exists from the first FollowDrawing on, and its
// listeners are registered elsewhere by raw pointer, so they must be removed before it is
// destroyed.
class CTqUIControl::Listeners
{
public:
    OdSmartPtr<UIControlDatabaseEvents> database =
        OdRxObjectImpl<UIControlDatabaseEvents>::createObject();
    OdSmartPtr<UIControlEditorEvents> editor = OdRxObjectImpl<UIControlEditorEvents>::createObject();
    UIControlInputEvents input;
    // The editor the reactor was added to, kept so that removal goes to the same object.
    OdEditorImplPtr editorObject;
    // Where the input listener is registered; null when it is registered nowhere.
    CTqInputPointManagerImpl* inputOwner = nullptr;
    // Context of the queued application of the command state: going with the control, it
    // takes a still queued one with it.
    QObject queueContext;
    // True while a queued application is still wanted. Clearing it makes the pending timer call do
    // nothing.
    bool stateQueued = false;
    // The state from the latest event; each new one overwrites the last until the queue runs.
    bool queuedStarting = false;
};

// The control's one document-manager reactor: the creation and destruction hooks always,
// and, once the control follows the drawing, the switch of the followed document. Owned by
// the control, never freed by reference counting.
class CTqUIControl::DocumentEvents : public CTqDocumentManagerReactor
{
public:
    explicit DocumentEvents(CTqUIControl& control) : m_control(control) {}

    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    // The control's own hook runs first, then the followed document is checked again.
    void DocumentCreated(CTqDocument* document) override
    {
        m_control.DocumentCreated(document);
        m_control.DocumentEvent();
    }
    // The hook runs while the control is still attached to the document; only then is it let go.
    void DocumentToBeDestroyed(CTqDocument* document) override
    {
        m_control.DocumentToBeDestroyed(document);
        m_control.DocumentGoing(document);
    }
    // Another document may be the active one by now, so the control looks for what to follow.
    void DocumentDestroyed(CTqDocument*, const CTqString&) override { m_control.DocumentEvent(); }
    void DatabaseAttached(CTqDocument*) override { m_control.DocumentEvent(); }
    void DatabaseDetached(CTqDocument* document) override { m_control.DocumentGoing(document); }
    void DocumentActivated(CTqDocument*) override { m_control.DocumentEvent(); }
    void DocumentBecameCurrent(CTqDocument*) override { m_control.DocumentEvent(); }

    // The manager it was added to; removal goes to the current one only when it is the same.
    CTqDocumentManager* manager = nullptr;

private:
    CTqUIControl& m_control;
};

// Registered even for a control that never follows a drawing, because the creation and destruction
// hooks are passed on regardless.
CTqUIControl::CTqUIControl()
    : m_documentEvents(std::make_unique<DocumentEvents>(*this))
{
    if (CTqDocumentManager* manager = uiControlDocumentManager())
    {
        manager->AddReactor(m_documentEvents.get());
        m_documentEvents->manager = manager;
    }
}

CTqUIControl::~CTqUIControl()
{
    if (CTqDocumentManager* manager = uiControlDocumentManager();
        manager != nullptr && manager == m_documentEvents->manager)
        manager->RemoveReactor(m_documentEvents.get());
    // No listeners means FollowDrawing was never called, so nothing else is registered.
    if (!m_listeners)
        return;
    // Must come before the listeners are freed, or the database and the input manager would keep
    // pointers to dead reactors.
    Detach();
    if (!m_listeners->editorObject.isNull())
        m_listeners->editorObject->removeReactor(m_listeners->editor.get());
}

// Takes the memory from the ODA allocator, so operator delete must give it back with odrxFree. A
// null block becomes bad_alloc, since a new expression does not expect null from this operator.
void* CTqUIControl::operator new(std::size_t size)
{
    void* block = odrxAlloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void CTqUIControl::operator delete(void* block) noexcept
{
    odrxFree(block);
}

// Takes effect at once on a following control; before that the flag is only stored and is used
// when following starts.
void CTqUIControl::SetDisabledOnCommand(bool disabled)
{
    m_disabledOnCommand = disabled;
    ApplyCommandState();
}

bool CTqUIControl::IsCommandRunning() const
{
    CTqCommandContext* context = m_document != nullptr ? m_document->GetTqCommandContext() : nullptr;
    return context != nullptr && !context->IsQuiescent();
}

// Starts following once; later calls return at once. Derived constructors call it at their end,
// since OnDocumentChanged is called from inside it.
void CTqUIControl::FollowDrawing()
{
    if (m_following)
        return;
    m_following = true;
    m_listeners = std::make_unique<Listeners>();
    // The back pointers are set before any reactor is registered, because an event arriving
    // earlier would go through a null control.
    m_listeners->database->control = this;
    m_listeners->editor->control = this;
    m_listeners->input.control = this;
    m_listeners->editorObject = odedEditor();
    if (!m_listeners->editorObject.isNull())
        m_listeners->editorObject->addReactor(m_listeners->editor.get());
    Attach(ACTIVE_DOCUMENT());
    OnDocumentChanged();
    ApplyCommandState();
}

// Expects nothing to be attached; otherwise the earlier reactors would stay registered with no
// record of where. The document may be null or lack a database, and ApplyCommandState then leaves
// the control disabled.
void CTqUIControl::Attach(CTqDocument* document)
{
    m_document = document;
    m_database = uiControlDatabaseOf(document);
    if (m_database != nullptr)
        m_database->addReactor(m_listeners->database.get());
    m_listeners->inputOwner = uiControlInputOf(document);
    if (m_listeners->inputOwner != nullptr)
        m_listeners->inputOwner->AddInputContextReactor(&m_listeners->input);
}

// Skips whatever is null, so a second call does nothing. The listeners must exist.
void CTqUIControl::Detach()
{
    if (m_database != nullptr)
        m_database->removeReactor(m_listeners->database.get());
    if (m_listeners->inputOwner != nullptr)
        m_listeners->inputOwner->RemoveInputContextReactor(&m_listeners->input);
    m_listeners->inputOwner = nullptr;
    m_database = nullptr;
    m_document = nullptr;
}

// Called for many events that may change nothing, such as an activation right after a creation, so
// it acts only on a real difference.
void CTqUIControl::DocumentEvent()
{
    if (!m_following)
        return;
    CTqDocument* active = ACTIVE_DOCUMENT();
    // Both are compared, because the same document can be given another database.
    if (active == m_document && uiControlDatabaseOf(active) == m_database)
        return;
    Detach();
    Attach(active);
    OnDocumentChanged();
    ApplyCommandState();
}

void CTqUIControl::DocumentGoing(CTqDocument* document)
{
    if (!m_following || document != m_document)
        return;
    // The closing document's parts go with it: nothing of it is touched again.
    Detach();
    // Document and database are null now, so the hook sees no drawing and the next call disables
    // the control until another document is picked up.
    OnDocumentChanged();
    ApplyCommandState();
}

void CTqUIControl::DatabaseRecordEvent(const OdDbDatabase* database, const OdDbObject* object)
{
    // The null test keeps an event without a database from matching a control that follows none.
    if (database == m_database && m_database != nullptr)
        OnRecordChanged(object);
}

// Drops the document along with its database; a later document event finds the difference and
// attaches again.
void CTqUIControl::DatabaseGoing(const OdDbDatabase* database)
{
    if (database == nullptr || database != m_database)
        return;
    Detach();
    OnDocumentChanged();
    ApplyCommandState();
}

// An event without a database passes whichever drawing is followed; one with a database must match
// the followed one.
void CTqUIControl::VariableEvent(const OdDbDatabase* database, const OdString& name)
{
    if (database == nullptr || (database == m_database && m_database != nullptr))
        OnVariableChanged(name);
}

void CTqUIControl::CommandStateEvent(bool starting)
{
    // A script starts and ends a command per line: the controls take the latest state once
    // per turn of the event loop instead, which nobody can tell from once per command.
    if (m_listeners && ScriptRuns())
    {
        // Events in one turn collapse into one: start, end, start, end leaves false here, and the
        // control is updated once with that.
        m_listeners->queuedStarting = starting;
        if (!m_listeners->stateQueued)
        {
            m_listeners->stateQueued = true;
            QTimer::singleShot(0, &m_listeners->queueContext, [this] { ApplyQueuedCommandState(); });
        }
        return;
    }
    // An immediate event is newer than a queued one, so the queued one is cancelled and cannot
    // bring back an old state.
    if (m_listeners)
        m_listeners->stateQueued = false;
    // A starting command is not on the document's stack yet when its events come.
    ApplyCommandState(starting);
    OnCommandStateChanged();
}

void CTqUIControl::ApplyQueuedCommandState()
{
    // The flag is already down if an immediate event has overtaken this call.
    if (!m_listeners || !m_listeners->stateQueued)
        return;
    m_listeners->stateQueued = false;
    ApplyCommandState(m_listeners->queuedStarting);
    OnCommandStateChanged();
}

bool CTqUIControl::ScriptRuns() const
{
    CTqCommandContext* context = m_document != nullptr ? m_document->GetTqCommandContext() : nullptr;
    return context != nullptr && context->IsScriptActive();
}

// The control is enabled only with a database, and not while a command runs if it was asked to be
// off then. With that request and starting true, it is disabled even though IsCommandRunning still
// says false; without the request it stays enabled.
void CTqUIControl::ApplyCommandState(bool starting)
{
    if (!m_following)
        return;
    // With starting false the context still decides, so the end of one command does not enable the
    // control while the context is not quiescent.
    const bool running = starting || IsCommandRunning();
    EnableControl(m_database != nullptr && !(m_disabledOnCommand && running));
}

std::vector<OdDbObjectId> CTqUIControl::FollowedSelectionIds() const
{
    std::vector<OdDbObjectId> ids;
    CTqSelectionSet* selection = m_document != nullptr ? m_document->GetMainSelection() : nullptr;
    if (selection == nullptr)
        return ids;
    // Null and erased ids are left out, as a selection can outlast the objects it names.
    for (const OdDbObjectId& id : ss_impl(selection)->GetIdArray())
        if (!id.isNull() && !id.isErased())
            ids.push_back(id);
    return ids;
}

// The name is kept only by a CTqDatabase; any other database starts an unnamed record. The
// database must not be null.
void CTqUIControl::StartUndoRecord(OdDbDatabase* database, const CTqString& name)
{
    if (auto* drawing = dynamic_cast<CTqDatabase*>(database))
        drawing->StartUndoRecord(name);
    else
        database->startUndoRecord();
}
