#pragma once
// A document's C-level programming interface as add-on applications and the LISP
// engine meet it, plus the kernel's conversions between the CAD library's values and
// their interface forms. The program's API object (one per document) implements the
// operations; the LISP engine reaches it through its kernel's GetTqAPI.
//
// An entity name holds the object id's record pointer in its first word and 0 in its
// second, so a name made here converts back to the same id; the null id and the zero
// name stand for each other.

#include <Tq/TqExport.h>
#include <Tq/ksx_resbuf.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>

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
    // One raw input event of the active document: a key (*type 2), a picked point
    // (3) or, with track, a pointer movement (5), its value in result: 5100,
    // -5002 on cancel, -5001 on error or without a document.
    virtual int ksx_grreadW(int flags, int* type, ksx_resbufW* result, bool track) = 0;
    // One general input (keyword, number, point or text) of the active document as a
    // new chain whose first short tells its kind; null when none can be built.
    virtual ksx_resbufW* ksx_inputW(const wchar_t* prompt, int flags) = 0;

    // A point handed out by the interface: record becomes a 3D point (5009) holding
    // point; 5100, or -5001 for a null record.
    static int GetPointKSX(ksx_resbufW* record, const OdGePoint3d& point);

    // The entity name of id into name; the null id gives the zero name.
    static void GetADSName(const OdDbObjectId& id, ksx_name name);
    // The object id named by name: 5100 when it converts (the zero name gives the null
    // id); -5001, with the null id, for a null pointer or a name not made by GetADSName.
    static int GetObjectId(OdDbObjectId& id, const ksx_name name);
};
