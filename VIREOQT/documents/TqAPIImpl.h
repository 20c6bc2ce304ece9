#pragma once
// A document's C-level programming interface object, as far as the program uses it:
// the notifications to the add-on applications, the entity the database hooks work
// on and the database hooks themselves. The document owns one for its whole life.

#include "documents/KSXDatabaseReactor.h"

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdResBuf.h>

class CTqDocumentImpl;
class OdDbDatabase;

class CTqAPIImpl
{
public:
    virtual ~CTqAPIImpl() = default;

    // Code with an optional text; 5100.
    virtual int ksxi_notify(int code, const wchar_t* text);
    // Code with an integer; 5100.
    virtual int ksxi_notify_short(int code, int value);

    // Loads a LISP file into the document's engine; -5001 while no engine is bound.
    virtual int ksx_loadW(const wchar_t* file);
    // Evaluates through the document's command road. 5100 with the evaluation's chain
    // (null when it gave none, and when no engine is bound), -5002 when cancelled,
    // -5001 on an error or when called from inside another evaluation.
    virtual int ksx_invoke_lispW(const wchar_t* expression, OdResBufPtr& result);
    // Loads an add-on module for the bound document through the services object's
    // add-on registry; -5001 when the registry gives no entry or one that failed to load.
    virtual int ksx_drxloadW(const wchar_t* path);
    // Unloads it again; 5100 when the registry unloaded it, else -5001.
    virtual int ksx_drxunloadW(const wchar_t* path);
    // Releases the chain (result becomes null); 5100.
    virtual int ksx_relrbW(OdResBufPtr& result);
    // The bound document's drawing; null when unbound or without drawing.
    virtual OdDbDatabase* GetTqDatabase() const;

    // Binds the object to its document (null unbinds).
    void SetDatabase(CTqDocumentImpl* document) { m_document = document; }
    CTqDocumentImpl* GetDocument() const { return m_document; }

    OdDbObjectId GetCurrentEntity() const { return m_currentEntity; }
    void SetCurrentEntity(const OdDbObjectId& id) { m_currentEntity = id; }
    CKSXDatabaseReactor* GetDatabaseReactor() { return &m_databaseReactor; }

private:
    CTqDocumentImpl* m_document = nullptr;
    OdDbObjectId m_currentEntity;
    CKSXDatabaseReactor m_databaseReactor;
};

// The API object of the active document; null when there is none.
CTqAPIImpl* TQAPI();
