#pragma once
// A document's C-level programming interface object, as far as the program uses it:
// the notifications to the add-on applications, the entity the database hooks work
// on and the database hooks themselves. The document owns one for its whole life.

#include "documents/KSXDatabaseReactor.h"

#include <Tq/CTqAPI.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdResBuf.h>

#include <cstdarg>

class CTqDocumentImpl;
class CTqString;
class OdDbDatabase;
struct ksx_resbufW;
struct resbuf_iW;
union ksx_u_valW;

class CTqAPIImpl : public CTqAPI
{
public:
    ~CTqAPIImpl() override = default;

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
    // Asks the main window to close the bound document once the running event is
    // over (closing it here would pull the drawing from under the caller); 5100.
    virtual int ksx_qvxclose(int);
    // The bound document's drawing; null when unbound or without drawing.
    virtual OdDbDatabase* GetTqDatabase() const;

    // Memory handed across the interface comes from the CAD library's heap and goes
    // back through these (VIREOQT/api/TqAPIResBuf.cpp). Null on failure; size 0 gives null.
    virtual void* ksx_malloc(unsigned size);
    virtual void ksx_free(void* block);
    // Room for length wide characters and the terminator, the first one set to 0.
    wchar_t* ksx_strmallocW(int length) override;
    virtual void ksx_strfreeW(wchar_t* text);

    // Result buffers. The value kind (a type code of 5000 and above) of a group code,
    // or the code itself when it names none.
    virtual int ksx_norm_dxfcode(int code);
    // A new one-node chain with a zero value; null when it cannot be made.
    ksx_resbufW* ksx_newrbW(int type) override;
    // Releases a chain the interface made, sparing the nodes an owner holds; 5100.
    int ksx_relrbW(ksx_resbufW* list) override;
    // A new chain from pairs of a type code and its value, ended by 0 (or 5000); null
    // when it cannot be made, and with ERRNO 13 for a code of no known kind.
    virtual ksx_resbufW* ksx_buildlistW(int code, ...);
    virtual ksx_resbufW* ksx_buildlistW(int code, va_list args);
    // (code, 0) would otherwise pick the va_list form with a null list: a code without
    // a value followed by the end marker goes the variadic way.
    ksx_resbufW* ksx_buildlistW(int code, int next) { return ksx_buildlistW(code, next, 0); }
    // A deep copy into *out: 5100; -5001 for a null list, -5000 when memory runs out.
    virtual int ksx_copyresbufW(const ksx_resbufW* list, ksx_resbufW** out);
    // A new node of type with value, linked right after node; 5100, -5001 when it
    // cannot be made.
    virtual int AddResBuf(ksx_resbufW* node, int type, const ksx_u_valW& value);
    // Unlinks and releases the first node of list with that type code; 5100.
    virtual int RemoveResBuf(ksx_resbufW*& list, int type);
    // The CAD library's chain of an interface chain (VIREOQT/api/TqAPIResBufConvert.cpp):
    // all of it, or its first count nodes when count is positive; comments (999) are
    // skipped and a node whose value does not fit its code's type gives no node. 5100,
    // or -5001 (out unchanged) at a node of a kind the library has no value for.
    virtual int GetResBufDDW(const ksx_resbufW* list, OdResBufPtr& out, int count);
    // System variables by name (VIREOQT/api/TqAPISysVars.cpp).
    int ksx_getvarW(const wchar_t* name, ksx_resbufW* result) override;
    int ksx_setvarW(const wchar_t* name, const ksx_resbufW* value) override;
    // Commands (VIREOQT/api/TqAPICommands.cpp).
    int ksx_cmdW(const ksx_resbufW* list) override;
    // Prompts, messages and file search (VIREOQT/api/TqAPIUserIO.cpp).
    int ksx_promptW(const wchar_t* text) override;
    int ksx_findfileW(const wchar_t* name, wchar_t* result) override;
    // Menu command strings (VIREOQT/api/TqAPIMenuCommand.cpp).
    int ksx_menucmdW(const wchar_t* command) override;
    // Raw and general input of the active document's user input
    // (VIREOQT/api/TqAPIInput.cpp).
    int ksx_grreadW(int flags, int* type, ksx_resbufW* result, bool track) override;
    ksx_resbufW* ksx_inputW(const wchar_t* prompt, int flags) override;

    // Zeroes the drawing's ERRNO without undo record or events.
    virtual void ResetZVERRNO();

    // Appends one node to the chain *list heads (making the chain when null): 0, or -1
    // when memory runs out.
    int ksxi_resbuf_addW(resbuf_iW** list, int type, const void* value, int length);
    // The release walk behind ksx_relrbW.
    void ksxi_resbuf_freeW(resbuf_iW* list);
    // A copy of text from the interface's heap; null when it cannot be made.
    wchar_t* string_duplicateW(const wchar_t* text);
    // *out := a copy (null for a null text): 5100, -5001 when memory runs out.
    int string_duplicateW(const wchar_t* text, wchar_t** out);
    // Inserts a string node holding text after node; returns node.
    ksx_resbufW* appendStringToBuf(const CTqString& text, ksx_resbufW* node);
    // Sets the drawing's ERRNO (nothing without a drawing).
    void setERRNO(int code);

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
// The same object as the implementation class, for the interface's own parts.
CTqAPIImpl* TQAPIIMPL();
