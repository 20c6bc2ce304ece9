#pragma once
// One open drawing: its command context and histories (bases), its user input,
// script engine, output content, pending typed input, window and the drawing
// attached to it. The document manager creates, numbers, attaches and closes
// documents; the command road, the command window and the events work on them.

#include "commands/TqCommandContextImpl.h"
#include "commands/TqCommandsHistoryImpl.h"

#include <Tq/CTqDocument.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdRxClass.h>

#include <QPointer>

#include <memory>

class CTqAPIImpl;
class CTqDocumentWindow;
class CTqLISP;
class CTqScriptEngineImpl;
class CTqUserIOImpl;
class QTextDocument;
class QWidget;

class CTqDocumentImpl : public CTqDocument,
                        public CTqCommandContextImpl,
                        public CTqCommandsHistoryImpl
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

    // OdEdCommandContext
    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return m_database.get(); }

    // CTqCommandContext
    CTqDocument* GetTqDocument() override { return this; }
    const CTqDocument* GetTqDocument() const override { return this; }
    bool IsScriptActive() const override;

    // CTqCommandsHistoryImpl
    CTqDocumentImpl* GetTqDocumentImpl() override { return this; }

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
    CTqScriptEngineImpl* GetTqScriptEngineImpl() const { return m_scriptEngine.get(); }
    CTqAPIImpl* GetTqAPIImpl() const { return m_api; }
    // The document does not own the API object handed in.
    void SetTqAPIImpl(CTqAPIImpl* api) { m_api = api; }
    // The document's LISP engine; null while none is loaded.
    CTqLISP* GetLISPProcessor() const { return m_lisp; }
    void SetLISPProcessor(CTqLISP* lisp) { m_lisp = lisp; }
    // Text that waits to be completed into a token.
    CTqString& GetExecutionString() { return m_executionString; }
    const CTqString& GetExecutionString() const { return m_executionString; }
    bool IsRefeditActive() const { return m_refeditActive; }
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

private:
    short m_number;
    long m_refs = 0;
    OdDbDatabasePtr m_database;
    std::unique_ptr<CTqUserIOImpl> m_userIO;
    std::unique_ptr<QTextDocument> m_output;
    CTqString m_executionString;
    std::unique_ptr<CTqScriptEngineImpl> m_scriptEngine;
    QPointer<CTqDocumentWindow> m_window;
    CTqAPIImpl* m_api = nullptr;
    CTqLISP* m_lisp = nullptr;
    bool m_refeditActive = false;
    bool m_destroyed = false;
    bool m_insideModeless = false;
    bool m_repeat = false;
};

// The active document as the program's document class; null when none.
CTqDocumentImpl* ACTIVE_DOCUMENTIMPL();
// False when EXTMIN exceeds EXTMAX in x, y or z; equal or unordered values are valid.
bool IsExtentsValid(const OdDbDatabase* database);
