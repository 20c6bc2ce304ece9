// The recorder's frame: starting, pausing and stopping, the placement of finished
// records, the command and drawing events and the playing state.

#include "macros/TqActionRecorderImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "macros/TqCustomActionImpl.h"
#include "macros/TqObjectAddedImpl.h"
#include "macros/TqObjectAttachment.h"
#include "macros/TqObjectModifiedImpl.h"
#include "macros/TqPropertyChangedImpl.h"
#include "macros/TqSysVarChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <Tq/CTqActionMacro.h>
#include <Tq/CTqCommandContext.h>
#include <Tq/CTqCommandToken.h>
#include <Tq/CTqDatabaseReactor.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqPropertyDescription.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectReactor.h>
#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdSysVarInfo.h>

#include <utility>

namespace
{
// Commands carrying this flag (the recording commands themselves) leave no record.
constexpr OdInt32 kActionRecorderNotRecorded = 0x1000;
} // namespace

CTqString CTqActionRecorderImpl::SetVarCommandName(const CTqString& text)
{
    std::wstring name = text.std_wstr();
    auto dropTrailing = [&name](wchar_t c)
    {
        while (!name.empty() && name.back() == c)
            name.pop_back();
    };
    auto dropLeading = [&name](wchar_t c)
    {
        size_t count = 0;
        while (count < name.size() && name[count] == c)
            ++count;
        name.erase(0, count);
    };
    dropTrailing(L' ');
    dropTrailing(L'\n');
    dropLeading(L'\'');
    dropLeading(L'_');
    dropLeading(L'.');
    return CTqString(name);
}

OdSmartPtr<OdSysVarInfo> CTqActionRecorderImpl::VariableEntry(const OdString& name)
{
    OdRxDictionaryPtr dictionary =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    if (dictionary.isNull())
        return OdSmartPtr<OdSysVarInfo>();
    return OdSmartPtr<OdSysVarInfo>(OdSysVarInfo::cast(dictionary->getAt(name).get()));
}

OdResBufPtr CTqActionRecorderImpl::VariableValue(const OdSysVarInfo& entry, OdDbDatabase* database)
{
    if (entry.getFn == nullptr)
        return OdResBufPtr();
    OdResBufPtr value = entry.getFn(database);
    if (!value.isNull() && entry.mapTypeFn != nullptr)
        entry.mapTypeFn(database, value.get(), 0);
    return value;
}

// The three event receivers are counted objects of their own: a list that fires
// from a copy (the command stack keeps one copy for a whole command) may still call
// one after the recorder detached it or went away. They pass an event on only while
// their recorder lives and has its event reactors attached.
struct CTqActionRecorderImpl::EditorEvents : OdEditorReactor
{
    CTqActionRecorderImpl* recorder = nullptr;
    CTqActionRecorderImpl* Live() const
    {
        return recorder != nullptr && recorder->m_eventsAttached ? recorder : nullptr;
    }
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->commandWillStart(command, context);
    }
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->commandEnded(command, context);
    }
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->commandCancelled(command, context);
    }
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->commandFailed(command, context);
    }
    void sysVarChanged(OdDbDatabase* database, const OdString& name) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->sysVarChanged(database, name);
    }
    void modelessOperationWillStart(const OdString& context) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->modelessOperationWillStart(context);
    }
    void modelessOperationEnded(const OdString& context) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->modelessOperationEnded(context);
    }
};

struct CTqActionRecorderImpl::DatabaseEvents : CTqDatabaseReactor
{
    CTqActionRecorderImpl* recorder = nullptr;
    CTqActionRecorderImpl* Live() const
    {
        return recorder != nullptr && recorder->m_eventsAttached ? recorder : nullptr;
    }
    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->objectAppended(database, object);
    }
    void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->objectOpenedForModify(database, object);
    }
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->objectModified(database, object);
    }
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override
    {
        if (CTqActionRecorderImpl* r = Live())
            r->headerSysVarChanged(database, name);
    }
};

struct CTqActionRecorderImpl::DocumentEvents : CTqDocumentManagerReactor
{
    CTqActionRecorderImpl* recorder = nullptr;
    void DocumentToBeDeactivated(CTqDocument* document) override
    {
        if (recorder != nullptr)
            recorder->DocumentToBeDeactivated(document);
    }
    void DocumentActivated(CTqDocument* document) override
    {
        if (recorder != nullptr)
            recorder->DocumentActivated(document);
    }
};

CTqActionRecorderImpl::CTqActionRecorderImpl()
    : m_editorEvents(new OdRxObjectImpl<EditorEvents>, kOdRxObjAttach),
      m_databaseEvents(new OdRxObjectImpl<DatabaseEvents>, kOdRxObjAttach),
      m_documentEvents(new OdRxObjectImpl<DocumentEvents>, kOdRxObjAttach)
{
    m_editorEvents->recorder = this;
    m_databaseEvents->recorder = this;
    m_documentEvents->recorder = this;
}

CTqActionRecorderImpl::~CTqActionRecorderImpl()
{
    m_editorEvents->recorder = nullptr;
    m_databaseEvents->recorder = nullptr;
    m_documentEvents->recorder = nullptr;
    m_records.clear();
    for (CTqUserCommandImpl* record : m_commands)
        if (record != nullptr)
            record->release();
    for (CTqUserInteractionImpl* record : m_interactions)
        if (record != nullptr)
            record->release();
    for (CTqUserSelectionImpl* record : m_selections)
        if (record != nullptr)
            record->release();
}

OdDbDatabase* CTqActionRecorderImpl::Database() const
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    return document != nullptr ? document->GetDatabase() : nullptr;
}

CTqUserIO* CTqActionRecorderImpl::UserIO() const
{
    return m_document != nullptr ? m_document->GetTqUserIO() : nullptr;
}

void CTqActionRecorderImpl::AttachEventReactors()
{
    if (m_eventsAttached)
        return;
    m_eventsAttached = true;
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    if (document != nullptr)
        document->GetTqUserIOImpl()->AddInputContextReactor(this);
    if (OdEditorImplPtr editor = odedEditor(); !editor.isNull())
        editor->addReactor(m_editorEvents.get());
    // A document without a drawing has no drawing events to give.
    if (OdDbDatabase* database = Database())
        database->addReactor(m_databaseEvents.get());
}

void CTqActionRecorderImpl::DetachEventReactors()
{
    if (!m_eventsAttached)
        return;
    m_eventsAttached = false;
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    if (document != nullptr)
        document->GetTqUserIOImpl()->RemoveInputContextReactor(this);
    if (OdEditorImplPtr editor = odedEditor(); !editor.isNull())
        editor->removeReactor(m_editorEvents.get());
    if (OdDbDatabase* database = Database())
        database->removeReactor(m_databaseEvents.get());
}

void CTqActionRecorderImpl::StartRecording(bool detailed, _Type type)
{
    m_type = type;
    m_recording = true;
    m_detailed = detailed;
    m_capturePolylines = true;
    m_captureSheets = true;
    AttachEventReactors();
    if (m_frameAttached)
        return;
    m_frameAttached = true;
    CTqSystemServices* services = GetTqSystemServices();
    if (CTqDocumentManager* manager = services ? services->GetTqDocumentManager() : nullptr)
        manager->AddReactor(m_documentEvents.get());
    if (auto* document = dynamic_cast<CTqDocumentImpl*>(m_document))
        document->GetTqUserIOImpl()->AddTracker(&m_tracker, true);
}

void CTqActionRecorderImpl::StopRecording(OdArray<OdSmartPtr<CTqActionRecord>>& records)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    if (m_frameAttached && document != nullptr)
        document->GetTqUserIOImpl()->RemoveTracker(&m_tracker);
    m_recording = false;
    m_detailed = false;
    DetachEventReactors();
    if (m_frameAttached)
    {
        CTqSystemServices* services = GetTqSystemServices();
        if (CTqDocumentManager* manager = services ? services->GetTqDocumentManager() : nullptr)
            manager->RemoveReactor(m_documentEvents.get());
    }
    m_frameAttached = false;
    records.clear();
    for (const OdSmartPtr<CTqActionRecord>& record : m_records)
        records.append(record);
    m_records.clear();
    m_type = _Type(0);
}

void CTqActionRecorderImpl::DetachAll()
{
    if (!m_frameAttached && !m_eventsAttached)
        return;
    OdArray<OdSmartPtr<CTqActionRecord>> unclaimed;
    StopRecording(unclaimed);
}

void CTqActionRecorderImpl::Pause()
{
    if (!IsRecording())
        return;
    DetachEventReactors();
}

void CTqActionRecorderImpl::Resume()
{
    if (!IsRecording())
        return;
    AttachEventReactors();
}

void CTqActionRecorderImpl::DocumentToBeDeactivated(CTqDocument* document)
{
    if (document == m_document)
        Pause();
}

void CTqActionRecorderImpl::DocumentActivated(CTqDocument* document)
{
    if (document == m_document)
        Resume();
}

void CTqActionRecorderImpl::AddAction(CTqActionRecord* record)
{
    if (record == nullptr)
        return;
    OdSmartPtr<CTqActionRecord> held(record, kOdRxObjAttach);
    if (!m_commands.empty() && m_commands.back() != nullptr)
        m_commands.back()->GetNestedActions().append(held);
    else
        m_records.append(held);
}

void CTqActionRecorderImpl::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
    if (command == nullptr)
        return;
    CTqString globalName;
    CTqString localName;
    auto* tqContext = dynamic_cast<CTqCommandContext*>(context);
    const CTqCommandToken* token =
        tqContext != nullptr ? tqContext->GetActiveCommandToken() : nullptr;
    if (token != nullptr && token->IsSetVarCommand())
    {
        globalName = SetVarCommandName(token->GetToken());
        localName = globalName;
    }
    else
    {
        globalName = CTqString(command->globalName().c_str());
        localName = CTqString(command->localName().c_str());
    }
    const bool macro = CTqString(command->groupName().c_str()) == CTqActionMacro::GroupName();
    m_commands.push_back(new CTqUserCommandImpl(globalName, localName, macro));
}

void CTqActionRecorderImpl::PopCommand(bool keep)
{
    if (m_commands.empty())
        return;
    CTqUserCommandImpl* record = m_commands.back();
    m_commands.pop_back();
    if (record == nullptr)
        return;
    if (keep)
        AddAction(record);
    else
        record->release();
}

void CTqActionRecorderImpl::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    PopCommand(command == nullptr || (command->flags() & kActionRecorderNotRecorded) == 0);
}

void CTqActionRecorderImpl::commandCancelled(OdEdCommand* command, OdEdCommandContext* context)
{
    commandEnded(command, context);
}

void CTqActionRecorderImpl::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
    PopCommand(false);
}

bool CTqActionRecorderImpl::IsAnonymous(const OdDbObject* object)
{
    if (object == nullptr)
        return false;
    if (OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(object);
        !block.isNull() && block->isAnonymous())
        return true;
    OdDbObjectId owner = object->ownerId();
    // Each owner is held only while it is tested; a chain that loops ends at its
    // first repeat.
    for (int depth = 0; depth < 256 && !owner.isNull(); ++depth)
    {
        OdDbObjectPtr current = owner.openObject(OdDb::kForRead, true);
        if (current.isNull())
            return false;
        if (OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(current.get());
            !block.isNull() && block->isAnonymous())
            return true;
        owner = current->ownerId();
    }
    return false;
}

void CTqActionRecorderImpl::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
    if (!m_detailed || !m_capturePolylines || !m_captureSheets || IsAnonymous(object))
        return;
    AddAction(new CTqObjectAddedImpl(object));
}

void CTqActionRecorderImpl::objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object)
{
    if (object == nullptr || object->isNewObject() || !m_detailed || IsAnonymous(object))
        return;
    // Attachments are found again by their class, which the macro manager registers.
    if (CTqObjectAttachment::desc() == nullptr)
        return;
    auto* record = new CTqObjectModifiedImpl(object);
    record->ModificationStarted(object);
    OdSmartPtr<CTqObjectAttachment> attachment(new OdRxObjectImpl<CTqObjectAttachment>,
                                               kOdRxObjAttach);
    attachment->SetRecord(record);
    // The object's reactor list keeps the attachment, and with it the record.
    const_cast<OdDbObject*>(object)->addReactor(attachment.get());
}

void CTqActionRecorderImpl::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    if (object == nullptr || object->isNewObject() || !m_detailed ||
        CTqObjectAttachment::desc() == nullptr)
        return;
    OdSmartPtr<CTqObjectAttachment> attachment(CTqObjectAttachment::cast(
        OdDbObjectReactor::findReactor(object, CTqObjectAttachment::desc())));
    if (attachment.isNull())
        return;
    const_cast<OdDbObject*>(object)->removeReactor(attachment.get());
    CTqObjectModifiedImpl* record = attachment->TakeRecord();
    if (record == nullptr)
        return;
    if (IsAnonymous(object))
    {
        record->release();
        return;
    }
    record->ModificationEnded(object);
    AddAction(record);
}

void CTqActionRecorderImpl::headerSysVarChanged(const OdDbDatabase* database, const OdString& name)
{
    if (database == nullptr || database != Database() || !m_detailed)
        return;
    OdSmartPtr<OdSysVarInfo> entry = VariableEntry(name);
    if (entry.isNull())
        return;
    OdSmartPtr<CTqSysVarChangedImpl> record(new CTqSysVarChangedImpl(CTqString(name.c_str())),
                                            kOdRxObjAttach);
    record->SetValue(VariableValue(*entry, const_cast<OdDbDatabase*>(database)));
    AddAction(record.detach());
}

void CTqActionRecorderImpl::OnPropertyChanged(OdDbObject* object,
                                              const CTqPropertyDescription* description,
                                              const CTqVariant& value, const CTqVariant& tag)
{
    CTqPropertyKey key;
    if (description != nullptr)
        key = CTqPropertyKey(description->GetCategory(), description->GetName());
    AddAction(
        new CTqPropertyChangedImpl(object, description != nullptr ? &key : nullptr, value, tag));
}

void CTqActionRecorderImpl::OnCustomAction(int type, const std::vector<CTqCustomActionData>& data)
{
    AddAction(new CTqCustomActionImpl(type, data));
}

void CTqActionRecorderImpl::FailPlaying(const CTqString& what)
{
    m_playing = false;
    m_playbackFailure = what;
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    CTqUserIOImpl* io = document != nullptr ? document->GetTqUserIOImpl() : nullptr;
    if (CTqExpressionParser* parser = io != nullptr ? io->GetParameterParser() : nullptr)
        parser->ClearBuffer();
}

CTqString CTqActionRecorderImpl::TakePlaybackFailure()
{
    return std::exchange(m_playbackFailure, CTqString());
}

void CTqActionRecorderImpl::AbortPlaying()
{
    m_playing = false;
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    CTqUserIOImpl* io = document != nullptr ? document->GetTqUserIOImpl() : nullptr;
    CTqExpressionParser* parser = io != nullptr ? io->GetParameterParser() : nullptr;
    if (parser == nullptr)
        return;
    parser->ClearBuffer();
    OdResBufPtr head;
    OdResBufPtr last;
    OdResBufPtr token;
    while (parser->GetToken(token))
    {
        if (token.isNull())
            continue;
        if (head.isNull())
            head = token;
        else
            last->setNext(token.get());
        last = token;
        while (!last->next().isNull())
            last = last->next();
        token = OdResBufPtr();
    }
    if (head.isNull())
        return;
    if (CTqSystemServices* services = GetTqSystemServices())
        services->QueueExpr(head);
}
