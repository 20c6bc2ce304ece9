#pragma once
// One open drawing's document, as far as the command road needs it: its command
// context and histories (bases), its user input, script engine, C-level interface
// object, LISP engine and the drawing attached to it. The document manager owns
// documents; the command parser and TqSendCommand work on them.

#include "commands/TqCommandContextImpl.h"
#include "commands/TqCommandsHistoryImpl.h"

#include <Tq/CTqDocument.h>

#include <OdDb/OdDbDatabase.h>

#include <memory>

class CTqAPIImpl;
class CTqLISP;
class CTqScriptEngineImpl;
class CTqUserIOImpl;

class CTqDocumentImpl : public CTqDocument,
                        public CTqCommandContextImpl,
                        public CTqCommandsHistoryImpl
{
public:
    explicit CTqDocumentImpl(short number = 0);
    ~CTqDocumentImpl() override;

    // CTqDocument
    short GetTqNumber() const override { return m_number; }
    CTqCommandContext* GetTqCommandContext() override { return this; }
    CTqScriptEngine* GetTqScriptEngine() override;

    // OdRxObject: the document manager owns documents; counting only.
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

    void AttachDatabase(const OdDbDatabasePtr& database);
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
    bool IsRefeditActive() const { return m_refeditActive; }
    void SetRefeditActive(bool active) { m_refeditActive = active; }

private:
    short m_number;
    long m_refs = 0;
    OdDbDatabasePtr m_database;
    std::unique_ptr<CTqUserIOImpl> m_userIO;
    std::unique_ptr<CTqScriptEngineImpl> m_scriptEngine;
    CTqAPIImpl* m_api = nullptr;
    CTqLISP* m_lisp = nullptr;
    CTqString m_executionString;
    bool m_refeditActive = false;
};
