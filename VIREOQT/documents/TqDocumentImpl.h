#pragma once
// One open drawing: its command context and histories (bases), its user input,
// script engine, output content, pending typed input, window, API object, LISP
// kernel and the drawing attached to it; it follows its drawing's and the layouts'
// events. The document manager creates, numbers, attaches and closes documents; the
// command road, the command window and the events work on them.

#include "commands/TqCommandContextImpl.h"
#include "commands/TqCommandsHistoryImpl.h"
#include "macros/TqActionRecorderImpl.h"

#include <Tq/CTqDocument.h>

#include <TqRenderBase/CTqDeviceReactor.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdRxClass.h>

#include <QPointer>
#include <QSize>

#include <cstdint>
#include <memory>

class CTqAPIImpl;
class CKSXWrapper;
class CTqDocumentWindow;
class OdDbObject;
class CTqLISP;
class CTqLISPKernelImpl;
class CTqMainSelectionSet;
class CTqMainTracker;
class CTqSelectionSet;
class CTqWorkingSelectionSet;
class CTqView;
class CTqScriptEngineImpl;
class CTqUserIOImpl;
class QTextDocument;
class QWidget;

class CTqDocumentImpl : public CTqDocument,
                        public CTqCommandContextImpl,
                        public CTqCommandsHistoryImpl,
                        public CTqDeviceReactor
{
public:
    explicit CTqDocumentImpl(short number = 0);
    ~CTqDocumentImpl() override;

    // Run-time class: registered while the CAD library runs.
    static OdRxClass* g_pDesc;
    static OdRxClass* desc() { return g_pDesc; }
    // Raises OdError(eExtendedError) when the class is registered already.
    static void rxInit();
    static void rxUninit();
    OdRxClass* isA() const override;
    OdRxObject* queryX(const OdRxClass* protocolClass) const override;

    // CTqDocument
    short GetTqNumber() const override { return m_number; }
    CTqCommandContext* GetTqCommandContext() override { return this; }
    CTqScriptEngine* GetTqScriptEngine() override;

    // OdRxObject: counting only here; the document manager makes documents as
    // OdRxObjectImpl<CTqDocumentImpl>, whose last release deletes them.
    void addRef() override { ++m_refs; }
    void release() override { --m_refs; }
    long numRefs() const override { return m_refs; }

    // OdEdCommandContext: the CAD library's prompts over the document's user input.
    OdEdUserIO* userIO() override;
    OdRxObject* baseDatabase() override { return m_database.get(); }

    // CTqCommandContext
    CTqDocument* GetTqDocument() override { return this; }
    const CTqDocument* GetTqDocument() const override { return this; }
    bool IsScriptActive() const override;

    // CTqCommandsHistoryImpl
    CTqDocumentImpl* GetTqDocumentImpl() override { return this; }
    // A command ended: the window's caption, layout tabs and status bar follow the
    // drawing.
    void BeginQuiescentState() override;

    void SetTqNumber(short number) { m_number = number; }

    // Lifecycle, in the order the document manager calls it.
    void OnCreate();
    // Detaches a drawing attached before; a null database only detaches.
    void AttachDatabase(const OdDbDatabasePtr& database);
    void DetachDatabase();
    void OnDestroy();
    // Drops the drawing without any of the detach steps.
    void DoDetach() { m_database = OdDbDatabasePtr(); }
    // False from OnDestroy on.
    bool IsValid() const { return !m_destroyed; }

    bool IsDatabaseAttached() const { return !m_database.isNull(); }
    OdDbDatabase* GetDatabase() const { return m_database.get(); }

    CTqUserIOImpl* GetTqUserIOImpl() const { return m_userIO.get(); }
    // The document's action recorder: its playing state during a macro playback.
    CTqActionRecorderImpl* GetActionRecorder() const override { return m_actionRecorder.get(); }
    // Command modules reach the document's user input through the kernel interface.
    CTqUserIO* GetTqUserIO() override;
    CTqScriptEngineImpl* GetTqScriptEngineImpl() const { return m_scriptEngine.get(); }
    CTqAPIImpl* GetTqAPIImpl() const { return m_api.get(); }
    CTqAPI* GetTqAPI() override;
    // The API object as the LISP side's wrapper; null when another kind was put in.
    CKSXWrapper* GetKSXWrapper() const;
    // The drawing a geometry drag prepared in this process under token; null otherwise.
    OdDbDatabase* GetDragSourceDatabase(const CTqString& token) const override;
    // The main (pick-first) set as the commands reach it; null while no drawing.
    CTqSelectionSet* GetMainSelection() const override;
    // Puts another C-level interface object in place (an add-on host's or a recorder);
    // a null object is refused so the hooks always have somewhere to go.
    void SetTqAPIImpl(std::unique_ptr<CTqAPIImpl> api);
    // The document's LISP kernel (never null) and the engine it owns (null until the
    // first drawing is attached, and when the engine library gave none).
    CTqLISPKernelImpl* GetLISPProcessor() const { return m_lisp.get(); }
    CTqLISP* GetTqLISP() const;
    // Text that waits to be completed into a token.
    CTqString& GetExecutionString() { return m_executionString; }
    const CTqString& GetExecutionString() const { return m_executionString; }
    bool IsRefeditActive() const { return m_refeditActive; }
    // Unique over the process, never reused: tells this document from a later one
    // made at the same address (a close asked for earlier names its document so).
    std::uint64_t GetSerial() const { return m_serial; }
    // Grows with every change the attached drawing reports (objects appended,
    // modified, erased or unerased, header variables); the automatic save compares it
    // with its value at the last copy, as DBMOD stays set until a real save.
    std::uint64_t GetChangeCount() const { return m_changeCount; }
    void SetRefeditActive(bool active) { m_refeditActive = active; }
    bool IsInsideCommand() const { return IsCommandActive(); }
    // The repeat mark of the current input; cleared when input is cancelled.
    bool IsRepeat() const { return m_repeat; }
    void SetRepeat(bool repeat) { m_repeat = repeat; }
    bool IsInsideModelessOperation() const { return m_insideModeless; }
    void SetInsideModelessOperation(bool inside) { m_insideModeless = inside; }

    // The command-line output the command window shows.
    QTextDocument* GetOutputContent() const { return m_output.get(); }
    // All of the output as plain text.
    CTqString GetCommandWindowHistory() const;
    // The output keeps this many blocks: the profile's line count within 25..4096;
    // 100 without a profile's system preferences.
    static int OutputCapacity(const int* preferredLines);

    // The document's window and its drawing area; null when the program runs
    // without widgets.
    CTqDocumentWindow* GetTqDocumentWindow() const;
    QWidget* GetDocumentWindow() const;
    QWidget* GetOverallWindow() const;
    WId GetDocumentWindowHandle() const override;
    WId GetOverallWindowHandle() const override;

    // What the kernel interface passes on to add-ons: the user input's point manager
    // and states, and the shared command log.
    CTqInputPointManagerImpl* GetTqInputPointManager() override;
    std::deque<CTqHistoryObject*>* GetHistory() override;
    bool IsInsideSelect() const override;
    bool IsInsideEntsel() const override;
    bool IsInsideDragSequence() const override;

    // Reactions to the attached drawing's events (registered from AttachDatabase to
    // DetachDatabase) and to the layouts of every open drawing (from OnCreate to
    // OnDestroy). DBMOD gains 1 for a modified, erased or unerased object, 4 for any
    // header variable and 8 for a modified viewport.
    // Each change of a drawing mode also reaches the main window's status bar.
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name);
    // The status bar's MODEL button follows the space now active.
    void headerSysVar_TILEMODE_Changed(const OdDbDatabase* database);
    void objectAppended(const OdDbDatabase* database, const OdDbObject* object);
    void objectModified(const OdDbDatabase* database, const OdDbObject* object);
    void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased);
    void layoutToBeDeactivated(const OdString& name, const OdDbObjectId& layoutId);
    void layoutSwitched(const OdString& name, const OdDbObjectId& layoutId);
    void layoutRenamed(const OdString& oldName, const OdString& newName,
                       const OdDbObjectId& layoutId);
    // The layout the last switch of this drawing showed; null before any.
    OdDbObjectId GetShownLayout() const { return m_shownLayout; }

    // The display device exists while a drawing is attached; the active view is
    // its view, null without a device.
    CTqDisplayDeviceImpl* GetTqDisplayDevice() const { return m_displayDevice.get(); }
    CTqView* GetActiveTqView();
    const CTqView* GetActiveTqView() const;
    // Repaint, and let go of cached display memory; nothing without a device.
    void Redraw();
    void ShrinkMemory();
    // The tracker of view events that no prompt takes; default tracker of the
    // input-point manager from OnCreate to OnDestroy.
    CTqMainTracker* GetMainTracker() const { return m_mainTracker.get(); }

    // The main (pick-first) and working selection sets exist while a drawing is
    // attached; null otherwise.
    CTqMainSelectionSet* GetTqMainSelectionSet() const;
    CTqWorkingSelectionSet* GetTqWorkingSelectionSet() const;
    // A new selection set of this document from the render-base gate, with its
    // nested-entity selection set to nested; null when the gate makes none.
    CTqSelectionSet* CreateSelectionSet(bool first, bool nested);

    // Idle time goes to the input-point manager of the user input.
    void OnIdle();

    // CTqDeviceReactor: the document ignores the device's updates.
    void UpdateStarted() override {}
    void UpdateFinished() override {}

private:
    class DatabaseEvents;
    class LayoutEvents;

    // Loads the fonts of every text style of the attached drawing.
    void LoadTextStyleFonts();
    // Sets bits in the attached drawing's DBMOD, which stores without events.
    void AddModificationBits(short bits);
    // Sets the drawing's dimension variables from its current dimension style.
    void CopyDimensionStyle(OdDbDatabase* database);
    bool IsOwnDrawing(const OdDbObjectId& id) const;
    // The display device's steps of attaching a drawing: the device, its widget,
    // its listeners and the current layout in a view of the window's size.
    void CreateDisplayDevice();
    void DestroyDisplayDevice();
    // Width and height the views take: the overall window's when it is shown, else
    // the document window's; 0 without a window.
    QSize ViewSize() const;

    short m_number;
    std::uint64_t m_changeCount = 0;
    long m_refs = 0;
    OdDbDatabasePtr m_database;
    // Declared before the user input, which holds it, so that it outlives it.
    std::unique_ptr<CTqActionRecorderImpl> m_actionRecorder;
    std::unique_ptr<CTqUserIOImpl> m_userIO;
    std::unique_ptr<CTqMainTracker> m_mainTracker;
    CTqDisplayDeviceImplPtr m_displayDevice;
    OdSmartPtr<CTqSelectionSet> m_mainSelectionSet;
    OdSmartPtr<CTqSelectionSet> m_workingSelectionSet;
    std::unique_ptr<QTextDocument> m_output;
    CTqString m_executionString;
    std::unique_ptr<CTqScriptEngineImpl> m_scriptEngine;
    QPointer<CTqDocumentWindow> m_window;
    std::unique_ptr<CTqAPIImpl> m_api;
    // After the API object, which it hands to the engine, so that it goes first.
    std::unique_ptr<CTqLISPKernelImpl> m_lisp;
    std::unique_ptr<DatabaseEvents> m_databaseEvents;
    std::unique_ptr<LayoutEvents> m_layoutEvents;
    bool m_layoutReactorAdded = false;
    OdDbObjectId m_shownLayout;
    bool m_refeditActive = false;
    bool m_destroyed = false;
    bool m_insideModeless = false;
    const std::uint64_t m_serial = NextSerial();
    static std::uint64_t NextSerial();
    bool m_repeat = false;
};

// The active document as the program's document class; null when none.
CTqDocumentImpl* ACTIVE_DOCUMENTIMPL();
// False when EXTMIN exceeds EXTMAX in x, y or z; equal or unordered values are valid.
bool IsExtentsValid(const OdDbDatabase* database);
