#pragma once
// A document's C-level programming interface as add-on applications and the LISP
// engine meet it, plus the kernel's conversions between the CAD library's values and
// their interface forms. The program's API object (one per document) implements the
// operations; the LISP engine reaches it through its kernel's GetTqAPI.
//
// An entity name holds the object id's record pointer in its first word and the
// owning database in its second; it converts back only while that database is open
// and owns the record, so a forged or stale name never becomes an id. The null id and
// the zero name stand for each other.

#include <Tq/TqExport.h>
#include <Tq/ksx_resbuf.h>

#include <OdDb/OdDbObjectId.h>

class OdGePoint3d;

class VOVUVOZI_EXPORT CTqAPI
{
public:
    virtual ~CTqAPI() = default;

    // Nodes and texts handed across the interface come from the interface's heap:
    // a one-node chain with a zero value (null when it cannot be made), its release
    // (the whole chain, texts included; 5100), and room for length wide characters
    // and the terminator.
    virtual ksx_resbufW* ksx_newrbW(int type) = 0;
    virtual int ksx_relrbW(ksx_resbufW* list) = 0;
    virtual wchar_t* ksx_strmallocW(int length) = 0;

    // Writes text to the command line as it is; 5100.
    virtual int ksx_promptW(const wchar_t* text) = 0;
    // A system variable of the drawing into the caller's node: 5100 or -5001.
    virtual int ksx_getvarW(const wchar_t* name, ksx_resbufW* result) = 0;
    // Sets a system variable from the first node of value: 5100, -5001, 5019 (read
    // only) or the conversion's failure code.
    virtual int ksx_setvarW(const wchar_t* name, const ksx_resbufW* value) = 0;
    // Runs the tokens of list as commands and answers in the document: 5100, -5001
    // or -5002.
    virtual int ksx_cmdW(const ksx_resbufW* list) = 0;
    // The full path of a support file into result (room for 260 characters): 5100,
    // or -5001 with ERRNO 57 when it is not found.
    virtual int ksx_findfileW(const wchar_t* name, wchar_t* result) = 0;
    // A menu command string ("G", "P", "M", "I" forms): 5100 or -5001.
    virtual int ksx_menucmdW(const wchar_t* command) = 0;

    // Memory of the interface's heap for narrow chains and blocks. The kernel's
    // conversions below allocate through these; an object that does not provide them
    // gives null, and its conversions then fail.
    virtual void* ksx_malloc(unsigned size);
    virtual void ksx_free(void* block);
    virtual char* ksx_strmallocA(int length);
    virtual ksx_resbufA* ksx_newrbA(int type);
    virtual int ksx_relrbA(ksx_resbufA* list);

    // A narrow chain as a new wide chain and back, texts through the locale's code
    // page; the caller releases the result with ksx_relrbW / ksx_relrbA. Null for a
    // null chain and when memory runs out (nothing half-made is handed out).
    virtual ksx_resbufW* ConvertToW(const ksx_resbufA* list);
    virtual ksx_resbufA* ConvertToA(const ksx_resbufW* list);
    // One node into the caller's node (its next pointer untouched): 5100, or -5000
    // when the text or chunk copy cannot be made.
    virtual int ConvertToW(const ksx_resbufA& node, ksx_resbufW& into);
    virtual int ConvertToA(const ksx_resbufW& node, ksx_resbufA& into);

    // The entity name of id into name; the null id gives the zero name.
    static void GetADSName(const OdDbObjectId& id, ksx_name name);
    // The object id named by name: 5100 when it converts (the zero name gives the null
    // id); -5001, with the null id, for a null pointer or a name not made by GetADSName
    // from a database that is still open.
    static int GetObjectId(OdDbObjectId& id, const ksx_name name);
    // Three doubles of a point of the CAD library.
    static void GetPointKSX(const OdGePoint3d& point, double out[3]);
    // The first node of list whose type code is type: 5100, or -5001 (found null).
    static int GetResBuf(ksx_resbufW* list, int type, ksx_resbufW*& found);
};
