#pragma once
// A document's action recorder: while a recording runs it turns what happens in its
// document (commands, answers to prompts, selections, object additions and
// modifications, variable changes, property controls, custom actions) into a tree
// of action records that StopRecording hands to its caller; it also carries the
// playing state of a macro playback. The document owns one for its whole life; the
// command modules start and stop recordings through CTqActionRecorder, the user
// input, the editor, the drawing and the document manager feed it their events.

#include "input/TqUserIORecorder.h"
#include "macros/TqActionRecorderTracker.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqInputContextReactor.h>
#include <Tq/CTqUserInteraction.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>

#include <memory>
#include <utility>
#include <vector>

class CTqDocument;
class CTqUserCommandImpl;
class CTqUserInteractionImpl;
class CTqUserSelectionImpl;
class OdDbDatabase;
class OdDbObject;
class OdEdCommand;
class OdEdCommandContext;
class OdString;
class OdSysVarInfo;

class CTqActionRecorderImpl : public CTqActionRecorder,
                              public CTqUserIORecorder,
                              public CTqInputContextReactor
{
public:
    CTqActionRecorderImpl();
    // Releases the records; DetachAll must have run while the document's parts lived.
    ~CTqActionRecorderImpl() override;

    void SetDocument(CTqDocument* document) { m_document = document; }
    CTqDocument* GetDocument() const { return m_document; }

    // Recording, as the command modules drive it.
    void StartRecording(bool detailed, _Type type) override;
    void StopRecording(OdArray<OdSmartPtr<CTqActionRecord>>& records) override;
    _Type GetType() const override { return m_type; }
    bool IsRecording() const override { return m_recording; }
    bool IsPlaying() const override { return m_playing; }
    void Pause() override;
    void Resume() override;
    bool IsDetailed() override { return m_detailed; }
    void OnPropertyChanged(OdDbObject* object, const CTqPropertyDescription* description,
                           const CTqVariant& value, const CTqVariant& tag) override;
    void OnSelection(CTqSelectionSet* set, CTqUserSelection::SelectionMethod method,
                     const OdArray<OdGePoint3d>& points, OdDbObjectId object) override;
    void OnLayerControlWillStart(const CTqString& stringAnswer,
                                 const CTqString& keywordAnswer) override;
    void OnLayerControlEnded(const CTqString& stringAnswer,
                             const CTqString& keywordAnswer) override;
    void OnCustomAction(int type, const std::vector<CTqCustomActionData>& data) override;
    void CapturePolylineCreation(bool capture) override { m_capturePolylines = capture; }
    void CaptureSheetCreation(bool capture) override { m_captureSheets = capture; }

    // Takes every reactor and the tracker off what they are registered with; the
    // document calls it before its user input, drawing and windows go.
    void DetachAll();

    // Playing, as the macro playback and the user input drive it.
    void StartPlaying()
    {
        m_playing = true;
        m_playbackFailure = CTqString();
        m_failedStep = CTqString();
    }
    void StopPlaying() { m_playing = false; }
    // Ends playing at once and hands what the document's parameter parser still
    // yields to the services object's queue.
    void AbortPlaying() override;
    void FailPlaying(const CTqString& what) override;
    bool HasFailedPlaying() const override { return !m_playbackFailure.empty(); }
    // Why the playback stopped at a step it could not replay; empty when none did. The
    // playback takes it when each record has been sent.
    CTqString TakePlaybackFailure();
    // Why a played step's command failed (its error, or a name that no command has): the
    // command processing notes it while playing; the playback takes it with the step's
    // result.
    void NoteFailedStep(const CTqString& why) { m_failedStep = why; }
    CTqString TakeFailedStep() { return std::exchange(m_failedStep, CTqString()); }
    void SetPrimaryInteractionResult(int code) override { m_primaryInteractionResult = code; }
    int GetPrimaryInteractionResult() const { return m_primaryInteractionResult; }
    void OnGetPointInternal(int code, CTqUserIOImpl* io, const OdGePoint3d& point) override;

    // Command events (the CAD library's editor, while attached).
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context);
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context);
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context);
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context);
    // Variable changes and property-control operations (the editor, while attached).
    void sysVarChanged(OdDbDatabase* database, const OdString& name);
    void modelessOperationWillStart(const OdString& context);
    void modelessOperationEnded(const OdString& context);
    // Drawing events (the document's database, while attached).
    void objectAppended(const OdDbDatabase* database, const OdDbObject* object);
    void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object);
    void objectModified(const OdDbDatabase* database, const OdDbObject* object);
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name);
    // Document events (the document manager, from start to stop of a recording).
    void DocumentToBeDeactivated(CTqDocument* document);
    void DocumentActivated(CTqDocument* document);

    // Prompt events of the document's user input.
    void BeginGetPoint(CTqUserIO* io) override;
    void EndGetPoint(int code, CTqUserIO* io, const OdGePoint3d& value) override;
    void BeginGetAngle(CTqUserIO* io) override;
    void EndGetAngle(int code, CTqUserIO* io, double value) override;
    void BeginGetDistance(CTqUserIO* io) override;
    void EndGetDistance(int code, CTqUserIO* io, double value) override;
    void BeginGetOrientation(CTqUserIO* io) override;
    void EndGetOrientation(int code, CTqUserIO* io, double value) override;
    void BeginGetCorner(CTqUserIO* io) override;
    void EndGetCorner(int code, CTqUserIO* io, const OdGePoint3d& value) override;
    void BeginGetScaleFactor(CTqUserIO* io) override;
    void EndGetScaleFactor(int code, CTqUserIO* io, double value) override;
    void BeginGetString(CTqUserIO* io) override;
    void EndGetString(int code, CTqUserIO* io, const CTqString& value) override;
    void BeginGetKeyword(CTqUserIO* io) override;
    void EndGetKeyword(int code, CTqUserIO* io, const CTqString& value) override;
    void BeginGetInteger(const int* defaultValue, CTqUserIO* io) override;
    void EndGetInteger(int code, CTqUserIO* io, int value) override;
    void BeginGetColor(const int* defaultValue, CTqUserIO* io) override;
    void EndGetColor(int code, CTqUserIO* io, int value) override;
    void BeginGetReal(const double* defaultValue, CTqUserIO* io) override;
    void EndGetReal(int code, CTqUserIO* io, double value) override;
    void BeginEntsel(CTqUserIO* io) override;
    void EndEntsel(int code, CTqUserIO* io, const OdDbObjectId& id) override;
    void BeginNentsel(CTqUserIO* io) override;
    void EndNentsel(int code, CTqUserIO* io, const OdDbFullSubentPath& path,
                    const OdGePoint3d& point) override;
    void BeginSSGet(CTqUserIO* io) override;
    void EndSSGet(int code, CTqUserIO* io, const OdArray<OdDbObjectId>& ids) override;

    // A record built elsewhere, one reference handed over; the next End event of its
    // family finishes it.
    void PushUserInteraction(CTqUserInteractionImpl* record);
    void PushSelection(CTqUserSelectionImpl* record);
    // Files a finished record (adopting its one reference) into the innermost open
    // command record, or among the top-level records.
    void AddAction(CTqActionRecord* record);

    // The name under which a variable typed as a command is recorded: the typed text
    // without trailing spaces, then trailing line feeds, then leading apostrophes,
    // underscores and full stops, in that order.
    static CTqString SetVarCommandName(const CTqString& text);
    // Whether the object lies in an anonymous block at any depth of ownership.
    static bool IsAnonymous(const OdDbObject* object);
    // Whether changes of the variable are recorded whichever drawing announces them.
    static bool isRegistrySysvar(const OdString& name);
    // The property control of a key ("LAYER", "COLOR", ...): its variable, the command
    // and option that replay it for the current selection, and the input mode of its
    // value; false (outputs untouched) for an unknown key.
    bool GetControlProperties(const CTqString& key, CTqString& variable, CTqString& command,
                              CTqString& option, CTqUserInteraction::_Mode& mode) const;
    // The properties of the control a modeless operation's context names; false while a
    // command runs (it records the change itself) or for a context of no known control.
    bool GetModelessControl(const OdString& context, CTqString& variable, CTqString& command,
                            CTqString& option, CTqUserInteraction::_Mode& mode) const;
    // The value a control operation produced: the variable's value with nothing
    // selected, the first selected object's property otherwise; null for none.
    OdResBufPtr GetControlOperationResult(const CTqString& variable) const;
    // The input mode a variable's value calls for.
    CTqUserInteraction::_Mode GetSysVarInteraction(const CTqString& variable) const;

    // The open records and the finished top-level ones, for inspection.
    const OdArray<OdSmartPtr<CTqActionRecord>>& GetTopLevelRecords() const { return m_records; }
    size_t GetCommandDepth() const { return m_commands.size(); }
    size_t GetInteractionDepth() const { return m_interactions.size(); }
    size_t GetSelectionDepth() const { return m_selections.size(); }
    const CTqActionRecorderTracker& GetTracker() const { return m_tracker; }

private:
    struct EditorEvents;
    struct DatabaseEvents;
    struct DocumentEvents;

    void AttachEventReactors();
    void DetachEventReactors();
    OdDbDatabase* Database() const;
    CTqUserIO* UserIO() const;
    void OpenInteraction(CTqUserInteraction::_Mode mode);
    template <class Value>
    void ProcessEndInteraction(CTqUserIO* io, int code, int type, const Value& value);
    void BeginSelection(CTqUserIO* io, CTqUserSelection::Type type);
    void EndSelection();
    // Pops the top command record and files it, or drops it with its nested records.
    void PopCommand(bool keep);
    bool AskEnterQuestion() const;
    OdSmartPtr<OdEdCommand> LayerCommand() const;
    // The variable's "ODDB_SYSVARDICT" entry, null when it is not registered.
    static OdSmartPtr<OdSysVarInfo> VariableEntry(const OdString& name);
    // The entry's value for the database, rewritten by its map-type function.
    static OdResBufPtr VariableValue(const OdSysVarInfo& entry, OdDbDatabase* database);

    bool m_recording = false;
    bool m_playing = false;
    CTqString m_playbackFailure;
    CTqString m_failedStep;
    bool m_detailed = true;
    _Type m_type = _Type(0);
    CTqDocument* m_document = nullptr;
    CTqActionRecorderTracker m_tracker;
    OdArray<OdSmartPtr<CTqActionRecord>> m_records;
    std::vector<CTqUserCommandImpl*> m_commands;
    std::vector<CTqUserInteractionImpl*> m_interactions;
    std::vector<CTqUserSelectionImpl*> m_selections;
    int m_primaryInteractionResult = 5100;
    bool m_capturePolylines = true;
    bool m_captureSheets = true;

    // Which of the registrations are in place, so that each is undone exactly once.
    bool m_eventsAttached = false;
    bool m_frameAttached = false;
    // A layer-control operation opened its command record and awaits its end.
    bool m_layerControlOpen = false;
    OdSmartPtr<EditorEvents> m_editorEvents;
    OdSmartPtr<DatabaseEvents> m_databaseEvents;
    OdSmartPtr<DocumentEvents> m_documentEvents;
};
