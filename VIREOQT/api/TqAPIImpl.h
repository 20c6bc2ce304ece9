#pragma once
// A document's C-level programming interface object: the operations of the kernel's
// table that the program provides (memory, result lists and their conversions,
// variables, commands, prompts, LISP, entities, tables and dictionaries, with the
// table utilities and the entity maker), the notifications to the add-on applications,
// the entity the database hooks work on and the hooks themselves. The document owns
// one for its whole life; add-ons and the LISP engine call it through the table.

#include "api/KSXSelectReactor.h"
#include "api/KSXSelectionSets.h"
#include "api/KSXTableUtils.h"
#include "api/TqEntityMaker.h"
#include "api/TqUnitRecord.h"
#include "api/KSXDatabaseReactor.h"

#include <Tq/CTqAPI.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdResBuf.h>

#include <cstdarg>
#include <memory>
#include <vector>

class CTqDocument;
class CTqDocumentImpl;
class CTqString;
class OdDbDatabase;
struct ksx_resbufW;
struct resbuf_iA;
struct resbuf_iW;
union ksx_u_valW;
class CTqUserIO;
class CTqView;
class OdGeMatrix3d;
class OdGePoint3d;
class OdGeVector3d;

class CTqAPIImpl : public CTqAPI
{
public:
    CTqAPIImpl();
    // Takes back the cached object lists this object made (VIREOQT/api/TqAPIEntities.cpp).
    ~CTqAPIImpl() override;

    // Evaluates through the document's command road. 5100 with the evaluation's chain
    // (null when it gave none, and when no engine is bound), -5002 when cancelled,
    // -5001 on an error or when called from inside another evaluation.
    virtual int ksx_invoke_lispW(const wchar_t* expression, OdResBufPtr& result);
    // Loads an add-on module for the bound document through the services object's
    // add-on registry; -5001 when the registry gives no entry or one that failed to load.
    int ksx_drxloadW(const wchar_t* path) override;
    // Unloads it again; 5100 when the registry unloaded it, else -5001.
    int ksx_drxunloadW(const wchar_t* path) override;
    // Releases the chain (result becomes null); 5100.
    virtual int ksx_relrbW(OdResBufPtr& result);
    // The bound document's drawing; null when unbound or without drawing.
    OdDbDatabase* GetTqDatabase() const override;
    OdDbDatabase* GetTqDatabase() override { return static_cast<const CTqAPIImpl*>(this)->GetTqDatabase(); }

    // Memory handed across the interface comes from the CAD library's heap and goes
    // back through these (VIREOQT/api/TqAPIResBuf.cpp). Null on failure; size 0 gives null.
    void* ksx_malloc(unsigned size) override;
    void ksx_free(void* block) override;
    // Room for length characters and the terminator, the first one set to 0.
    wchar_t* ksx_strmallocW(int length) override;
    char* ksx_strmallocA(int length) override;
    void ksx_strfreeW(wchar_t* text) override;
    void ksx_strfreeA(char* text) override;
    // The same through the table, for the interface's own callers.
    wchar_t* create_char_arrayW(int length);
    char* create_char_arrayA(int length);
    // A narrow text of the locale's code page as the program's string; null gives "".
    static CTqString Conv(const char* text);
    // The id of the dictionary an entity name names; null when the name does not
    // convert or names no dictionary (VIREOQT/api/TqAPITables.cpp).
    static OdDbObjectId DictionaryOf(const unsigned long* name);

    // Result buffers. The value kind (a type code of 5000 and above) of a group code,
    // or the code itself when it names none.
    int ksx_norm_dxfcode(int code) override;
    // A new one-node chain with a zero value; null when it cannot be made.
    ksx_resbufW* ksx_newrbW(int type) override;
    // Releases a chain the interface made, sparing the nodes an owner holds; 5100.
    int ksx_relrbW(ksx_resbufW* list) override;
    // A new chain from pairs of a type code and its value, ended by 0 (or 5000); null
    // when it cannot be made, and with ERRNO 13 for a code of no known kind.
    ksx_resbufW* ksx_buildlistW(int code, ...) override;
    ksx_resbufW* ksx_buildlistW(int code, va_list args) override;
    // (code, 0) would otherwise pick the va_list form with a null list: a code without
    // a value followed by the end marker goes the variadic way.
    ksx_resbufW* ksx_buildlistW(int code, int next) { return ksx_buildlistW(code, next, 0); }
    // A deep copy into *out: 5100; -5001 for a null list, -5000 when memory runs out.
    int ksx_copyresbufW(const ksx_resbufW* list, ksx_resbufW** out) override;
    // The narrow chains: the same operations over packed nodes with locale texts.
    ksx_resbufA* ksx_newrbA(int type) override;
    int ksx_relrbA(ksx_resbufA* list) override;
    ksx_resbufA* ksx_buildlistA(int code, ...) override;
    ksx_resbufA* ksx_buildlistA(int code, va_list args) override;
    ksx_resbufA* ksx_buildlistA(int code, int next) { return ksx_buildlistA(code, next, 0); }
    int ksx_copyresbufA(const ksx_resbufA* list, ksx_resbufA** out) override;
    // A new node of type with value, linked right after node; 5100, -5001 when it
    // cannot be made.
    int AddResBuf(ksx_resbufW* node, int type, const ksx_u_valW& value) override;
    // Unlinks and releases the first node of list with that type code; 5100.
    int RemoveResBuf(ksx_resbufW*& list, int type) override;
    // The CAD library's chain of an interface chain (VIREOQT/api/TqAPIResBufConvert.cpp):
    // all of it, or its first count nodes when count is positive; comments (999) are
    // skipped and a node whose value does not fit its code's type gives no node. 5100,
    // or -5001 (out unchanged) at a node of a kind the library has no value for.
    int GetResBufDDW(const ksx_resbufW* list, OdResBufPtr& out, int count) override;
    // The interface chain of a CAD-library chain, built with the list writers: 5100,
    // -5001 for a null chain, -5000 when an item cannot be made (nothing is handed
    // out then). Extended data (1001-1999, or a -3 item) ends the list unless
    // withExtendedData; markExtendedData puts a -3 item before the first 1001-1999 item.
    int GetResBufKSXW(OdResBufPtr chain, ksx_resbufW** out, bool withExtendedData,
                              bool markExtendedData) override;
    int GetResBufKSXW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData,
                              bool markExtendedData) override;
    // The entity-type item (group 0) of list becomes the entity-name item (-1) of name:
    // 5100, or the look-up's -5001 when the list has no group-0 item.
    int ReplaceDXFName(ksx_resbufW* list, const unsigned long name[2]) override;

    // List writers: each sets *out to a new one-item list of code and its value, 0; -1
    // when G_ERROR is set or the item cannot be made (which sets G_ERROR, except for
    // the two text writers). WriteStringMW cuts the text into items of 250 characters,
    // group 3 for each piece but the last, 1 for the last; its code is not used.
    int WriteStringW(int code, const wchar_t* text, resbuf_iW** out) override;
    int WriteStringMW(int code, const wchar_t* text, resbuf_iW** out) override;
    int WriteChunkW(int code, const unsigned char* bytes, int length, resbuf_iW** out) override;
    int WriteIntW(int code, int value, resbuf_iW** out) override;
    int WriteLongW(int code, int value, resbuf_iW** out) override;
    int WriteDoubleW(int code, double value, resbuf_iW** out) override;
    int WritePointW(int code, const double point[3], resbuf_iW** out) override;
    int WriteEnameW(int code, const unsigned long name[2], resbuf_iW** out) override;
    int WriteRestype(int code, resbuf_iW** out) override;
    // System variables by name (VIREOQT/api/TqAPISysVars.cpp).
    int ksx_getvarW(const wchar_t* name, ksx_resbufW* result) override;
    int ksx_setvarW(const wchar_t* name, const ksx_resbufW* value) override;
    // The narrow forms: the name through Conv, the value node through the kernel's
    // node conversion; setting uses only the first node of value.
    int ksx_getvarA(const char* name, ksx_resbufA* result) override;
    int ksx_setvarA(const char* name, const ksx_resbufA* value) override;
    // Commands (VIREOQT/api/TqAPICommands.cpp).
    int ksx_cmdW(const ksx_resbufW* list) override;
    int ksx_cmdA(const ksx_resbufA* list) override;
    // Prompts, messages and file search (VIREOQT/api/TqAPIUserIO.cpp).
    int ksx_promptW(const wchar_t* text) override;
    int ksx_promptA(const char* text) override;
    int ksx_printfW(const wchar_t* format, ...) override;
    int ksx_printfW(const wchar_t* format, va_list arguments) override;
    int ksx_printfA(const char* format, ...) override;
    int ksx_printfA(const char* format, va_list arguments) override;
    int ksx_findfileW(const wchar_t* name, wchar_t* result) override;
    // Menu command strings (VIREOQT/api/TqAPIMenuCommand.cpp).
    int ksx_menucmdW(const wchar_t* command) override;
    // The menu command's code and answer (the answer only with 5100).
    int ksx_menucmdreplyW(const wchar_t* command, ksx_resbufW** reply) override;
    int ksx_menugroupW(const wchar_t* name, ksx_resbufW** reply) override;
    int ksx_menucmdA(const char* command) override;
    // Prompts of the bound document's user input (VIREOQT/api/TqAPIUserInput.cpp, the
    // narrow forms in TqAPIUserInputNarrow.cpp). Each answers 5100, 5000 (Enter), -5005
    // (a keyword, read back with ksx_getinputW), -5002 (cancel) or -5001 (no drawing,
    // a null result pointer, a base point that does not read). Base points and points
    // returned are in the user's coordinates. Text results are cut to count - 1
    // characters and a terminator; a null buffer or a count below 1 gives -5001.
    int ksx_initgetW(int flags, const wchar_t* keywords) override;
    int ksx_initgetA(int flags, const char* keywords) override;
    int ksx_getpointW(const double* base, const wchar_t* prompt, double* point) override;
    int ksx_getpointA(const double* base, const char* prompt, double* point) override;
    int ksx_getcornerW(const double* base, const wchar_t* prompt, double* point) override;
    int ksx_getcornerA(const double* base, const char* prompt, double* point) override;
    int ksx_getdistW(const double* base, const wchar_t* prompt, double* value) override;
    int ksx_getdistA(const double* base, const char* prompt, double* value) override;
    int ksx_getangleW(const double* base, const wchar_t* prompt, double* value) override;
    int ksx_getangleA(const double* base, const char* prompt, double* value) override;
    int ksx_getorientW(const double* base, const wchar_t* prompt, double* value) override;
    int ksx_getorientA(const double* base, const char* prompt, double* value) override;
    int ksx_getintW(const wchar_t* prompt, int* value) override;
    int ksx_getintA(const char* prompt, int* value) override;
    int ksx_getrealW(const wchar_t* prompt, double* value) override;
    int ksx_getrealA(const char* prompt, double* value) override;
    int ksx_getstringW(int spaces, const wchar_t* prompt, wchar_t* buffer, int count) override;
    int ksx_getstringA(int spaces, const char* prompt, char* buffer, int count) override;
    int ksx_getkwordW(const wchar_t* prompt, wchar_t* buffer, int count) override;
    int ksx_getkwordA(const char* prompt, char* buffer, int count) override;
    int ksx_getinputW(wchar_t* buffer, int count) override;
    int ksx_getinputA(char* buffer, int count) override;
    int ksx_setosnapinactive() override;
    // The caller's prompt HTML-encoded, its last line decorated as the user input shows
    // prompts (keywords, bold, the closing mark); an empty last line stays undecorated.
    CTqString PreprocessPromptAndDecorate(const wchar_t* prompt) const;
    static CTqString PreprocessPrompt(const wchar_t* prompt);
    // Line feeds trimmed from both ends, then split at the last one left.
    static void SplitPrompt(const CTqString& prompt, CTqString& head, CTqString& lastLine);
    // Error lines, wildcard matches and the user break (VIREOQT/api/TqAPIUserIO.cpp).
    int ksx_failW(const wchar_t* text) override;
    int ksx_failA(const char* text) override;
    int ksx_wcmatchW(const wchar_t* string, const wchar_t* pattern) override;
    int ksx_wcmatchA(const char* string, const char* pattern) override;
    int ksx_usrbrk() override;
    // The buffer holds 260 bytes.
    int ksx_findfileA(const char* name, char* result) override;
    // A file name from the file dialog (VIREOQT/api/TqAPIUserInputFiles.cpp). With flag 8
    // the path goes into the string the result node holds (at most 515 characters and
    // a terminator), or into a new one when the node holds none.
    int ksx_getfiledW(const wchar_t* title, const wchar_t* defaultName, const wchar_t* extensions,
                      int flags, ksx_resbufW* result) override;
    int ksx_getfiledA(const char* title, const char* defaultName, const char* extensions, int flags,
                      ksx_resbufA* result) override;
    // The dialog's filter "*.ext&*.ext&...&&" of a list of extensions.
    static void ParseFilter(const wchar_t* extensions, CTqString& filter);
    // Raw and general input of the active document's user input
    // (VIREOQT/api/TqAPIInput.cpp).
    int ksx_grreadW(int flags, int* type, ksx_resbufW* result, bool track) override;
    ksx_resbufW* ksx_inputW(const wchar_t* prompt, int flags) override;

    // Character classes, numbers and angles as text in the drawing's units, planar
    // geometry (VIREOQT/api/TqAPIConversions.cpp) and points between coordinate
    // systems (VIREOQT/api/TqAPITransform.cpp).
    int ksx_isalpha(int c) override;
    int ksx_isupper(int c) override;
    int ksx_islower(int c) override;
    int ksx_isdigit(int c) override;
    int ksx_isxdigit(int c) override;
    int ksx_isspace(int c) override;
    int ksx_ispunct(int c) override;
    int ksx_isalnum(int c) override;
    int ksx_isprint(int c) override;
    int ksx_isgraph(int c) override;
    int ksx_iscntrl(int c) override;
    int ksx_toupper(int c) override;
    int ksx_tolower(int c) override;
    int ksx_angtosA(double angle, int unit, int precision, char* out, int size) override;
    int ksx_angtosW(double angle, int unit, int precision, wchar_t* out, int size) override;
    int ksx_rtosA(double value, int unit, int precision, char* out, int size) override;
    int ksx_rtosW(double value, int unit, int precision, wchar_t* out, int size) override;
    int ksx_angtofA(const char* text, int unit, double* result) override;
    int ksx_angtofW(const wchar_t* text, int unit, double* result) override;
    int ksx_distofA(const char* text, int mode, double* result) override;
    int ksx_distofW(const wchar_t* text, int mode, double* result) override;
    int ksx_atofA(const char* text, double* result) override;
    int ksx_atofW(const wchar_t* text, double* result) override;
    int ksx_inters(const double* p1, const double* p2, const double* p3, const double* p4,
                   int segments, double* out) override;
    double ksx_angle(const double* p, const double* q) override;
    double ksx_distance(const double* p, const double* q) override;
    void ksx_polar(const double* p, double angle, double distance, double* out) override;
    int ksx_transA(const double* point, const ksx_resbufA* from, const ksx_resbufA* to,
                   int displacement, double* out) override;
    int ksx_transW(const double* point, const ksx_resbufW* from, const ksx_resbufW* to,
                   int displacement, double* out) override;
    // The four transformations behind ksx_transW: between system codes (0 world, 1 user,
    // 2 display, 3 paper display) and object systems (an entity name or an extrusion).
    int Transform(int from, int to, int displacement, OdGePoint3d& point);
    int Transform(int from, const ksx_resbufW* to, int displacement, OdGePoint3d& point);
    int Transform(const ksx_resbufW* from, int to, int displacement, OdGePoint3d& point);
    int Transform(const ksx_resbufW* from, const ksx_resbufW* to, int displacement, OdGePoint3d& point);
    // The extrusion direction of an entity (left as it is for entities that lie in the
    // world system), or the normalised direction of three reals (-5001 for zero length).
    int GetExtrusion(const unsigned long name[2], OdGeVector3d& extrusion);
    int GetExtrusion(const double values[3], OdGeVector3d& extrusion);
    // Model space to the paper space of the active layout through its working
    // viewport; false when the layout has no viewport to work through.
    bool GetConversionMatrixModelToPaper(OdGeMatrix3d& matrix) const;

    // A value from one unit of the units file "morv.unt" to another
    // (VIREOQT/api/TqAPIUnits.cpp). The file is read at the first conversion.
    int ksx_cvunitA(double value, const char* from, const char* to, double* result) override;
    int ksx_cvunitW(double value, const wchar_t* from, const wchar_t* to, double* result) override;
    // Appends the units of the file found under that name to the unit list: 5100, or
    // the code of the first broken line (shown in an alert) or of a missing file.
    int LoadUnits(const CTqString& fileName);
    // Empties the unit list.
    void FreeUnits() { m_units.clear(); }
    // A beep and a message box with the caption "WARNING" (VIREOQT/api/TqAPIAlert.cpp).
    int ksx_alertW(const wchar_t* text) override;
    int ksx_alertA(const char* text) override;

    // Drawings made, opened, saved and listed by add-ons (VIREOQT/api/TqAPIDrawings.cpp).
    int ksx_qvxnewA(const char* name, const char* templateName) override;
    int ksx_qvxnewW(const wchar_t* name, const wchar_t* templateName) override;
    int ksx_qvxrnewA(const char* name, const char* templateName) override;
    int ksx_qvxrnewW(const wchar_t* name, const wchar_t* templateName) override;
    int ksx_qvxopenA(const char* file, int mode) override;
    int ksx_qvxopenW(const wchar_t* file, int mode) override;
    int ksx_qvxropenA(const char* file, int mode) override;
    int ksx_qvxropenW(const wchar_t* file, int mode) override;
    int ksx_qvxsave() override;
    int ksx_qvxsaveasA(const char* file) override;
    int ksx_qvxsaveasW(const wchar_t* file) override;
    // Saves first with mode 1 (a failed save keeps the document open and is answered),
    // then asks the main window to close the active document once the running event
    // is over (closing it here would pull the drawing from under the caller).
    int ksx_qvxclose(int mode) override;
    int ksx_qvxclosevport(int) override;
    int ksx_qvxnamesA(ksx_resbufA** list) override;
    int ksx_qvxnamesW(ksx_resbufW** list) override;
    int ksx_setqvxinfoA(const ksx_resbufA*) override;
    int ksx_setqvxinfoW(const ksx_resbufW*) override;
    int ksx_getpreviewbitmapA(const char*, const char*) override;
    int ksx_getpreviewbitmapW(const wchar_t*, const wchar_t*) override;
    int ksx_getactivedocumentA(ksx_resbufA** list) override;
    int ksx_getactivedocumentW(ksx_resbufW** list) override;
    // Colour indexes, colour values and the colours of the display preferences
    // (VIREOQT/api/TqAPIColours.cpp).
    int ksx_getcolorindex(int, int* index, int flag, int* out) override;
    int ksx_getbackgroundcolorref(unsigned long* out) override;
    int ksx_getcolorref(int index, unsigned long* out) override;
    int ksx_setcolorref(int, unsigned long) override;
    int ksx_getdesktopcolor(int kind, int* out) override;
    int ksx_setdesktopcolor(int kind, int index) override;
    unsigned long ksx_getrgb(int index) override;

    // Zeroes the drawing's ERRNO without undo record or events.
    void ResetZVERRNO() override;

    // Add-on applications and the LISP bridge (VIREOQT/api/TqAPIApplications.cpp).
    // The forwarders to the document's LISP engine: the engine's answer, or -5001
    // (null) without a document or an engine.
    int Register(const wchar_t* name, const wchar_t* text, const unsigned long* param) override;
    int RegFunc(const wchar_t* name, int (*function)()) override;
    int UnregFunc(const wchar_t* name) override;
    int Load(const wchar_t* path, bool load) override;
    int LoadLisp(const wchar_t* path) override;
    ksx_resbufW* GetArguments() override;
    int SetReturnResBuf(const ksx_resbufW* list) override;
    int Invoke(const ksx_resbufW* args, ksx_resbufW** out) override;
    ksx_resbufW* Loaded() override;
    int GetSym(const wchar_t* name, ksx_resbufW** out) override;
    int SetSym(const wchar_t* name, const ksx_resbufW* list) override;
    int ClearSS(int mode) override;
    // Evaluates expression in the document as one string token, command names not
    // echoed: 0, -20 cancelled, -1 failed; with out, the value as a new list (null
    // when there is none). 0 without a document or an engine, out untouched.
    int Invoke(const wchar_t* expression, ksx_resbufW** out) override;
    // The public operations, each on the forwarder of the same name.
    int ksx_registerW(const wchar_t* name, const wchar_t* text) override;
    int ksx_register_paramW(const wchar_t* name, const wchar_t* text, unsigned long param) override;
    int ksx_register_funcW(const wchar_t* name, int (*function)()) override;
    int ksx_unregisterW(const wchar_t* name) override;
    int ksx_loadW(const wchar_t* path) override;
    int ksx_xloadW(const wchar_t* path) override;
    int ksx_xunloadW(const wchar_t* path) override;
    ksx_resbufW* ksx_getargsW() override;
    int ksx_invokeW(const ksx_resbufW* args, ksx_resbufW** out) override;
    ksx_resbufW* ksx_loadedW() override;
    int ksx_getsymW(const wchar_t* name, ksx_resbufW** out) override;
    int ksx_putsymW(const wchar_t* name, ksx_resbufW* list) override;
    // Evaluates for add-ons: 5100 with the value as a new list in *out (null when
    // there is none, and without an engine), -5002 cancelled, -5001 failed, called
    // from inside another such evaluation (of any document) or with a null out.
    int ksx_invoke_lispW(const wchar_t* expression, ksx_resbufW** out) override;
    // The value of the registered function being called. Each builds its node, hands
    // it to SetReturnResBuf and releases it again (the engine keeps a copy of the
    // value): SetReturnResBuf's result, -5000 when the node cannot be made.
    int ksx_retint(int value) override;
    int ksx_retreal(double value) override;
    int ksx_retpoint(const double* point) override;
    int ksx_retnil() override;
    int ksx_rett() override;
    int ksx_retvoid() override;
    int ksx_retstrW(const wchar_t* text) override;
    int ksx_retname(const unsigned long* name, int type) override;
    // A copy of the whole list; -5001 for none.
    int ksx_retvalW(const ksx_resbufW* list) override;
    // The value nodes only (group codes dropped) between a list begin and end; nil
    // for no list.
    int ksx_retlistW(const ksx_resbufW* list) override;
    // Help file and topic of the document's LISP command name; -5001 for any other.
    int ksx_setfunhelpW(const wchar_t* name, const wchar_t* helpFile, const wchar_t* topic, int) override;
    // The names of the loaded LISP applications (flag 0x1), CAD-library modules (0x2)
    // and extended-API modules (0x4) in that order (no flag: all three); 0x100 strips
    // the folders. 5100, *out null when there are none.
    int ksx_loaded_appsW(int flags, ksx_resbufW** out) override;
    // The narrow forms (VIREOQT/api/TqAPIApplicationsNarrow.cpp).
    int ksx_registerA(const char* name, const char* text) override;
    int ksx_register_paramA(const char* name, const char* text, unsigned long param) override;
    int ksx_register_funcA(const char* name, int (*function)()) override;
    int ksx_unregisterA(const char* name) override;
    int ksx_loadA(const char* path) override;
    int ksx_xloadA(const char* path) override;
    int ksx_xunloadA(const char* path) override;
    int ksx_drxloadA(const char* path) override;
    int ksx_drxunloadA(const char* path) override;
    int ksx_setfunhelpA(const char* name, const char* helpFile, const char* topic, int command) override;
    ksx_resbufA* ksx_getargsA() override;
    ksx_resbufA* ksx_loadedA() override;
    int ksx_loaded_appsA(int flags, ksx_resbufA** out) override;
    int ksx_getsymA(const char* name, ksx_resbufA** out) override;
    int ksx_invoke_lispA(const char* expression, ksx_resbufA** out) override;
    int ksx_invokeA(const ksx_resbufA* args, ksx_resbufA** out) override;
    int ksx_putsymA(const char* name, ksx_resbufA* list) override;
    int ksx_retlistA(const ksx_resbufA* list) override;
    int ksx_retvalA(const ksx_resbufA* list) override;
    int ksx_retstrA(const char* text) override;

    // Notifications to the add-on applications (VIREOQT/api/TqAPINotifications.cpp).
    // A code with a one-node list of text, or without a list for a null text; 5100.
    int ksxi_notify(int code, const wchar_t* text) override;
    // A code with a one-node list of a 16-bit value; 5100.
    int ksxi_notify_short(int code, int value) override;
    // Hands code and list to every callback the document's engine holds, a narrow
    // callback a narrow copy of the list; 5100.
    int CallNotify(int code, const ksx_resbufW* list);
    // The engine's callback list in *out: the engine's result, -5001 without a
    // document or an engine.
    int GetKSXDllInfo(ksx_resbufW** out);

    // Commands from pairs of a type code and its value (VIREOQT/api/TqAPICommandTokens.cpp).
    // 5000 when the first code is 0; else the tokens run through ksx_cmdW, whose
    // result comes back: -5001 (ERRNO 13) for a code of no known kind, -5001 for
    // unbalanced list codes, -5000 (ERRNO 52) when memory runs out.
    int ksx_commandW(int type, ...) override;
    int ksx_commandW(int type, va_list args) override;
    int ksx_commandA(int type, ...) override;
    int ksx_commandA(int type, va_list args) override;
    // (code, 0) would otherwise pick the va_list form with a null list.
    int ksx_commandW(int type, int next) { return ksx_commandW(type, next, 0); }
    int ksx_commandA(int type, int next) { return ksx_commandA(type, next, 0); }
    // The document's dialog-mode word for the next command; 5100.
    int ksx_initdialog(int value) override;
    // Enables or disables a command of the command stack by global or local name:
    // 5100, -5001 when there is none.
    int ksx_actcmdW(const wchar_t* name) override;
    int ksx_delcmdW(const wchar_t* name) override;
    int ksx_actcmdA(const char* name) override;
    int ksx_delcmdA(const char* name) override;
    // The local name of a global name, else the global name of a local one, as a new
    // text in *out: 5100, -5001 when the name names no command.
    int ksx_getcnameW(const wchar_t* name, wchar_t** out) override;
    // The global name of a global or local name, as a new narrow text.
    int ksx_getcnameA(const char* name, char** out) override;

    // Appends one node to the chain *list heads (making the chain when null): 0, or -1
    // when memory runs out.
    int ksxi_resbuf_addW(resbuf_iW** list, int type, const void* value, int length);
    int ksxi_resbuf_addA(resbuf_iA** list, int type, const void* value, int length);
    // The release walks behind ksx_relrbW / ksx_relrbA.
    void ksxi_resbuf_freeW(resbuf_iW* list);
    void ksxi_resbuf_freeA(resbuf_iA* list);
    // A copy of text from the interface's heap; null when it cannot be made.
    wchar_t* string_duplicateW(const wchar_t* text);
    char* string_duplicateA(const char* text);
    // *out := a copy (null for a null text): 5100, -5001 when memory runs out.
    int string_duplicateW(const wchar_t* text, wchar_t** out);
    int string_duplicateA(const char* text, char** out);
    // Inserts a string node holding text after node; returns node.
    ksx_resbufW* appendStringToBuf(const CTqString& text, ksx_resbufW* node);
    // Sets the drawing's ERRNO (nothing without a drawing).
    void setERRNO(int code);

    // Binds the object to its document (null unbinds); the table utilities take the
    // document's drawing.
    void SetDatabase(CTqDocumentImpl* document) override;
    CTqDocumentImpl* GetDocument() const { return m_document; }
    // The owning document, its user input and its active view; null while unbound.
    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }
    CTqDocument* GetTqDocument() const override;
    CTqUserIO* GetUserIO() const override;
    CTqUserIO* GetUserIO() override { return static_cast<const CTqAPIImpl*>(this)->GetUserIO(); }
    const CTqView* GetActiveTqView() const override;

    OdDbObjectId GetCurrentEntity() const { return m_currentEntity; }
    void SetCurrentEntity(const OdDbObjectId& id) { m_currentEntity = id; }
    CKSXDatabaseReactor* GetDatabaseReactor() override { return &m_databaseReactor; }
    const CKSXDatabaseReactor* GetDatabaseReactor() const override { return &m_databaseReactor; }

    // Objects as lists (VIREOQT/api/TqAPIEntities.cpp). Entity names as the kernel makes
    // them; lists new, owned by the caller.
    ksx_resbufW* ksx_entgetW(const unsigned long* name, bool openErased) override;
    ksx_resbufW* ksx_entgetxW(const unsigned long* name, const ksx_resbufW* apps,
                              bool openErased) override;
    int ksx_entmodW(const ksx_resbufW* list) override;
    int ksx_entmakeW(const ksx_resbufW* list) override;
    int ksx_entmakexW(const ksx_resbufW* list, unsigned long* name) override;
    int ksx_entdel(const unsigned long* name) override;
    int ksx_entnext(const unsigned long* name, unsigned long* next) override;
    int ksx_entlast(unsigned long* name) override;
    int ksx_handentW(const wchar_t* handle, unsigned long* name) override;
    // The object's list behind its -1 item; with apps only the sections of the named
    // (or matching) applications stay. 5100 or -5001.
    int GetEntityW(const OdDbObject* object, const ksx_resbufW* apps, bool withDefaults,
                   ksx_resbufW** out);
    // The upper-cased text of the list's first group 0 item, the text of its first
    // group 2 item: 5100, or -5001 when there is none.
    int GetDXFName(ksx_resbufW* list, CTqString& name);
    int GetBlockName(ksx_resbufW* list, CTqString& name);
    // Tables and dictionaries by name, and their walks (VIREOQT/api/TqAPITables.cpp).
    ksx_resbufW* ksx_tblnextW(const wchar_t* table, int rewind) override;
    ksx_resbufW* ksx_tblsearchW(const wchar_t* table, const wchar_t* name, int setnext) override;
    int ksx_tblobjnameW(const wchar_t* table, const wchar_t* name, unsigned long* out) override;
    int ksx_namedobjdict(unsigned long* out) override;
    ksx_resbufW* ksx_dictionary_searchW(const unsigned long* dictionary, const wchar_t* key,
                                        int setnext) override;
    ksx_resbufW* ksx_dictionary_nextW(const unsigned long* dictionary, int rewind) override;
    // The fixed list of a symbol-table record, or of a group (GROUP), by the table
    // that holds it; an entry of another container gives its entity list. No list
    // without a drawing, for a layout block or when a value cannot be made
    // (VIREOQT/api/TqAPITableRecordLists.cpp).
    ksx_resbufW* ReturnTableMember(const OdDbObjectId& table, const OdDbObjectId& record);

    // Entity walk by position, display update, the entity test, the nested pick and
    // the narrow entity forms (VIREOQT/api/TqAPIEntityAccess.cpp).
    int ksx_entpos(int pos, unsigned long* name) override;
    int ksx_entupd(const unsigned long* name) override;
    int ksx_entcheck(const unsigned long* name) override;
    int ksx_nentselW(const wchar_t* prompt, unsigned long* name, double* point, double (*matrix)[4],
                     ksx_resbufW** containers) override;
    int ksx_nentselA(const char* prompt, unsigned long* name, double* point, double (*matrix)[4],
                     ksx_resbufA** containers) override;
    int ksx_hatch(const unsigned long* name, unsigned long* made) override;
    ksx_resbufA* ksx_entgetA(const unsigned long* name, bool openErased) override;
    ksx_resbufA* ksx_entgetxA(const unsigned long* name, const ksx_resbufA* apps,
                              bool openErased) override;
    int ksx_entmodA(const ksx_resbufA* list) override;
    int ksx_entmakeA(const ksx_resbufA* list) override;
    int ksx_entmakexA(const ksx_resbufA* list, unsigned long* name) override;
    int ksx_handentA(const char* handle, unsigned long* name) override;

    // Records made, changed, made current, renamed, deleted and tested for references;
    // name validity; the narrow table forms (VIREOQT/api/TqAPISymbolTables.cpp).
    int ksx_snvalidW(const wchar_t* name, int flag) override;
    int ksx_snvalidA(const char* name, int flag) override;
    int ksx_tblmakeW(const ksx_resbufW* list) override;
    int ksx_tblmakeA(const ksx_resbufA* list) override;
    int ksx_tblmodW(const ksx_resbufW* list) override;
    int ksx_tblmodA(const ksx_resbufA* list) override;
    int ksx_tblsetW(const wchar_t* table, const wchar_t* name) override;
    int ksx_tblsetA(const char* table, const char* name) override;
    int ksx_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName) override;
    int ksx_tblrenA(const char* table, const char* oldName, const char* newName) override;
    int ksx_tbldelW(const wchar_t* table, const wchar_t* name) override;
    int ksx_tbldelA(const char* table, const char* name) override;
    int ksx_tblpurgeW(const wchar_t* table, int flag) override;
    int ksx_tblpurgeA(const char* table, int flag) override;
    int ksx_tblcheckrefW(const wchar_t* table, const wchar_t* name) override;
    int ksx_tblcheckrefA(const char* table, const char* name) override;
    ksx_resbufA* ksx_tblnextA(const char* table, int rewind) override;
    ksx_resbufA* ksx_tblsearchA(const char* table, const char* name, int setnext) override;
    int ksx_tblobjnameA(const char* table, const char* name, unsigned long* out) override;

    // Dictionary entries added, removed and re-keyed; the narrow dictionary forms
    // (VIREOQT/api/TqAPIDictionaries.cpp).
    int ksx_dictionary_addW(const unsigned long* dictionary, const wchar_t* key,
                            const unsigned long* object) override;
    int ksx_dictionary_addA(const unsigned long* dictionary, const char* key,
                            const unsigned long* object) override;
    int ksx_dictionary_deleteW(const unsigned long* dictionary, const wchar_t* key,
                               unsigned long* removed) override;
    int ksx_dictionary_deleteA(const unsigned long* dictionary, const char* key,
                               unsigned long* removed) override;
    int ksx_dictionary_renameW(const unsigned long* dictionary, const wchar_t* oldKey,
                               const wchar_t* newKey) override;
    int ksx_dictionary_renameA(const unsigned long* dictionary, const char* oldKey,
                               const char* newKey) override;
    ksx_resbufA* ksx_dictionary_nextA(const unsigned long* dictionary, int rewind) override;
    ksx_resbufA* ksx_dictionary_searchA(const unsigned long* dictionary, const char* key,
                                        int setnext) override;
    // Questions about a curve entity by its name (VIREOQT/api/TqAPICurves.cpp): 5100,
    // or -5001 for a missing drawing, a null result, a name that is not an open curve
    // and any refusal of the curve itself.
    int ksx_curve_getarea(const unsigned long* name, double* area) override;
    int ksx_curve_getclosestpointto(const unsigned long* name, const double* point, int extend,
                                    double* out) override;
    int ksx_curve_getclosestpointtoprojection(const unsigned long* name, const double* point,
                                              const double* direction, int extend, double* out) override;
    int ksx_curve_getdistatparam(const unsigned long* name, double param, double* dist) override;
    int ksx_curve_getdistatpoint(const unsigned long* name, const double* point, double* dist) override;
    int ksx_curve_getendparam(const unsigned long* name, double* param) override;
    int ksx_curve_getendpoint(const unsigned long* name, double* out) override;
    int ksx_curve_getstartparam(const unsigned long* name, double* param) override;
    int ksx_curve_getstartpoint(const unsigned long* name, double* out) override;
    int ksx_curve_getparamatdist(const unsigned long* name, double dist, double* param) override;
    int ksx_curve_getpointatdist(const unsigned long* name, double dist, double* out) override;
    int ksx_curve_getpointatparam(const unsigned long* name, double param, double* out) override;
    int ksx_curve_getparamatpoint(const unsigned long* name, const double* point, double* param) override;
    int ksx_curve_getfirstderiv(const unsigned long* name, double param, double* out) override;
    int ksx_curve_getsecondderiv(const unsigned long* name, double param, double* out) override;
    int ksx_curve_isclosed(const unsigned long* name, int* out) override;
    int ksx_curve_isperiodic(const unsigned long* name, int* out) override;
    int ksx_curve_isplanar(const unsigned long* name, int* out) override;

    // Registered applications, extended-data sizes, erasing the current space, the undo
    // history, translation and window handles (VIREOQT/api/TqAPIDrawingServices.cpp).
    int ksx_regappW(const wchar_t* name) override;
    int ksx_regappA(const char* name) override;
    int ksx_xdsizeW(const ksx_resbufW* list, int* size) override;
    int ksx_xdsizeA(const ksx_resbufA* list, int* size) override;
    int ksx_removeall() override;
    int ksx_remdelall() override;
    int ksx_genout(const unsigned long* name, int) override;
    int ksx_genout_enamesW(const wchar_t*, ksx_resbufW** list) override;
    int ksx_genout_enamesA(const char*, ksx_resbufA** list) override;
    int ksx_translateW(const wchar_t* context, const wchar_t* text, wchar_t* buffer, int size) override;
    int ksx_translateA(const char* context, const char* text, char* buffer, int size) override;
    int ksx_gethandle(int* frameHandle, int* viewHandle) override;

    // Polylines fitted to a cardinal spline or a cubic B-spline and back
    // (VIREOQT/api/TqAPICurveFitting.cpp).
    int ksx_poly2catrom_2d(const unsigned long* name, int mode, double tension) override;
    int ksx_catrom2poly_2d(const unsigned long* name) override;
    int ksx_bspline2poly(const unsigned long* name) override;
    int ksx_poly2bspline(const unsigned long* name, int) override;

    // Images in the image libraries of the interface object's image-library object
    // (VIREOQT/api/TqAPIDrawingServicesImages.cpp).
    unsigned short ksx_getimagetypeW(const wchar_t* library, const wchar_t* image) override;
    unsigned short ksx_getimagetypeA(const char* library, const char* image) override;
    int ksx_addimage2libW(const wchar_t* library, const wchar_t* image, const wchar_t* file,
                          unsigned short type) override;
    int ksx_addimage2libA(const char* library, const char* image, const char* file,
                          unsigned short type) override;
    int ksx_delimagefromlibW(const wchar_t* library, const wchar_t* image) override;
    int ksx_delimagefromlibA(const char* library, const char* image) override;
    // Environment values, the shared configuration file and the per-application
    // configuration operations (VIREOQT/api/TqAPIEnvironment.cpp). A fixed name answers
    // from the current profile, any other from the process environment.
    int ksx_fgetenvW(const wchar_t* name, wchar_t* out) override;
    int ksx_fgetenvA(const char* name, char* out) override;
    int ksx_getenvW(const wchar_t* name, const wchar_t* x, const wchar_t* y, int size, wchar_t* out) override;
    int ksx_getenvA(const char* name, const char* x, const char* y, int size, char* out) override;
    int ksx_setenvW(const wchar_t* name, const wchar_t* value) override;
    int ksx_setenvA(const char* name, const char* value) override;
    int ksx_getconfstringW(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, unsigned int) override;
    int ksx_getconfstringA(const char*, const char*, const char*, char*, unsigned int) override;
    int ksx_getconfintW(const wchar_t*, const wchar_t*, int) override;
    int ksx_getconfintA(const char* section, const char* key, int fallback) override;
    int ksx_setconfstringW(const wchar_t*, const wchar_t*, const wchar_t*) override;
    int ksx_setconfstringA(const char* section, const char* key, const char* value) override;
    int ksx_setconfintW(const wchar_t*, const wchar_t*, int) override;
    int ksx_setconfintA(const char* section, const char* key, int value) override;
    int ksx_getcfgW(const wchar_t* name, wchar_t* out, int size) override;
    int ksx_getcfgA(const char* name, char* out, int size) override;
    int ksx_setcfgW(const wchar_t* name, const wchar_t* value) override;
    int ksx_setcfgA(const char* name, const char* value) override;
    int ksx_getininameW(wchar_t*, int) override;
    int ksx_getininameA(char* out, int size) override;

    // Files, file names and the add-ons' settings store (VIREOQT/api/TqAPIFiles.cpp).
    // Files are read where the file search finds them; files are written, deleted and
    // renamed only where they are named (a relative name inside LASTOPENFOLDER, else the
    // first drawing folder).
    int ksx_file_deleteW(const wchar_t* file) override;
    int ksx_file_deleteA(const char* file) override;
    int ksx_file_copyW(const wchar_t* source, const wchar_t* destination, int append, int* size) override;
    int ksx_file_copyA(const char* source, const char* destination, int append, int* size) override;
    int ksx_file_renameW(const wchar_t* file, const wchar_t* newName) override;
    int ksx_file_renameA(const char* file, const char* newName) override;
    int ksx_file_sizeW(const wchar_t* file, int* size) override;
    int ksx_file_sizeA(const char* file, int* size) override;
    int ksx_file_systimeW(const wchar_t* file, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                          int* minute, int* second, int* millisecond) override;
    int ksx_file_systimeA(const char* file, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                          int* minute, int* second, int* millisecond) override;
    int ksx_file_directory_pW(const wchar_t* path) override;
    int ksx_file_directory_pA(const char* path) override;
    int ksx_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, ksx_resbufW** list) override;
    int ksx_directory_filesA(const char* folder, const char* pattern, int mode, ksx_resbufA** list) override;
    // File-name parts and new temporary files into out[size]: -5001 (out emptied) when
    // the result does not fit. A temporary name is taken by creating its empty file.
    int ksx_filename_directoryW(const wchar_t* path, wchar_t* out, int size) override;
    int ksx_filename_directoryA(const char* path, char* out, int size) override;
    int ksx_filename_baseW(const wchar_t* path, wchar_t* out, int size) override;
    int ksx_filename_baseA(const char* path, char* out, int size) override;
    int ksx_filename_extensionW(const wchar_t* path, wchar_t* out, int size) override;
    int ksx_filename_extensionA(const char* path, char* out, int size) override;
    int ksx_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension, wchar_t* out,
                             int size) override;
    int ksx_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* out,
                             int size) override;
    int ksx_registry_writeW(const wchar_t* key, const wchar_t* name, const wchar_t* value) override;
    int ksx_registry_writeA(const char* key, const char* name, const char* value) override;
    ksx_resbufW* ksx_registry_readW(const wchar_t* key, const wchar_t* name) override;
    ksx_resbufA* ksx_registry_readA(const char* key, const char* name) override;
    ksx_resbufW* ksx_registry_descendentsW(const wchar_t* key, short) override;
    ksx_resbufA* ksx_registry_descendentsA(const char* key, short unused) override;
    int ksx_registry_deleteW(const wchar_t* key, const wchar_t* name) override;
    int ksx_registry_deleteA(const char* key, const char* name) override;

    // Preferences of the current profile's store, plot devices and paper names, the
    // support path and the empty operations of that family
    // (VIREOQT/api/TqAPIPreferences.cpp). A preference is read and written only in the
    // type the store already holds; the wide forms leave ERRNO alone.
    int ksx_getpreferenceW(const wchar_t* group, const wchar_t* key, ksx_resbufW** value) override;
    int ksx_getpreferenceA(const char* group, const char* key, ksx_resbufA** value) override;
    int ksx_setpreferenceW(const wchar_t* group, const wchar_t* key, const ksx_resbufW* value) override;
    int ksx_setpreferenceA(const char* group, const char* key, const ksx_resbufA* value) override;
    int ksx_getprinterlistW(ksx_resbufW** list) override;
    int ksx_getprinterlistA(ksx_resbufA** list) override;
    int ksx_getprinterpapersizesW(const wchar_t* device, ksx_resbufW** list) override;
    int ksx_getprinterpapersizesA(const char* device, ksx_resbufA** list) override;
    int ksx_add_support_pathW(const wchar_t* folder) override;
    int ksx_add_support_pathA(const char* folder) override;
    int ksx_remove_support_pathW(const wchar_t* folder) override;
    int ksx_remove_support_pathA(const char* folder) override;
    int ksx_getprofileslistA(ksx_resbufA**) override;
    int ksx_getprofileslistW(ksx_resbufW**) override;
    int ksx_compfontW(const wchar_t*, const wchar_t*) override;
    int ksx_compfontA(const char* first, const char* second) override;
    int ksx_GetPrintExtInfo(ksx_resbufW**) override;
    int ksx_Vcs2PrinterPnt(double, double, int*, int*) override;

    // Active viewports, zooming to the extents, stored views, the pick-first set and
    // the empty cursor and tablet operations (VIREOQT/api/TqAPIViews.cpp). A document
    // number names an open document, which becomes the active one.
    int ksx_getactvport(int* document, short* viewport) override;
    int ksx_setactvport(int document, short viewport) override;
    int ksx_zoomext(int document, short) override;
    // Sets view index viewport of the document's display device from a direction, an up
    // vector, a target offset and a field height: 5100 when the view was set.
    int ksx_set3dview(int document, int viewport, const double* direction, const double* up,
                      const double* target, double height) override;
    int ksx_setviewW(const ksx_resbufW* list, int viewport) override;
    int ksx_setviewA(const ksx_resbufA* list, int viewport) override;
    int ksx_ssgetfirstW(ksx_resbufW** grips, ksx_resbufW** pickFirst) override;
    int ksx_ssgetfirstA(ksx_resbufA** grips, ksx_resbufA** pickFirst) override;
    // Hands the first name to ksx_setpreselect through the table.
    int ksx_sssetfirst(const unsigned long* name, const unsigned long*) override;
    int ksx_setcursor(int document, const ksx_resbufW*) override;
    int ksx_getcursor(int, ksx_resbufW**) override;
    int ksx_tabletinfoA(ksx_resbufA**) override;
    int ksx_tabletinfoW(ksx_resbufW**) override;
    int ksx_GetLastViewportEntId() override;

    // Palettes and tool bars through the UI manager and the main window's tool-bar
    // windows and tool matrix (VIREOQT/api/TqAPIPalettes.cpp). A tool bar is named by
    // its name or, failing that, its UID, in any letter case; the start-up group is
    // never searched.
    int ksx_palgetnameslistW(ksx_resbufW** list) override;
    int ksx_palgetnameslistA(ksx_resbufA** list) override;
    int ksx_palloadW(const wchar_t* path) override;
    int ksx_palloadA(const char* path) override;
    int ksx_palunloadW(const wchar_t* name) override;
    int ksx_palunloadA(const char* name) override;
    int ksx_palshowW(const wchar_t* name) override;
    int ksx_palshowA(const char* name) override;
    int ksx_palhideW(const wchar_t* name) override;
    int ksx_palhideA(const char* name) override;
    int ksx_palopendlg() override;
    int ksx_toolbarmatrixgetnameslistW(ksx_resbufW** list) override;
    int ksx_toolbarmatrixgetnameslistA(ksx_resbufA** list) override;
    int ksx_toolbarmatrixtoolbaraddW(const wchar_t* name, int index) override;
    int ksx_toolbarmatrixtoolbaraddA(const char* name, int index) override;
    int ksx_toolbarmatrixtoolbarremoveW(const wchar_t* name) override;
    int ksx_toolbarmatrixtoolbarremoveA(const char* name) override;
    int ksx_toolbarmatrixtoolbarstategetW(const wchar_t* name, int* state) override;
    int ksx_toolbarmatrixtoolbarstategetA(const char* name, int* state) override;
    int ksx_toolbarmatrixtoolbarstatesetW(const wchar_t* name, int state) override;
    int ksx_toolbarmatrixtoolbarstatesetA(const char* name, int state) override;
    int ksx_toolbarstategetW(const wchar_t* name, int* state) override;
    int ksx_toolbarstategetA(const char* name, int* state) override;
    int ksx_toolbarstatesetW(const wchar_t* name, int state) override;
    int ksx_toolbarstatesetA(const char* name, int state) override;
    int ksx_toolbarmatrixstategetW(int* state) override;
    int ksx_toolbarmatrixstategetA(int* state) override;
    int ksx_toolbarmatrixstatesetW(int state) override;
    int ksx_toolbarmatrixstatesetA(int state) override;
    int ksx_all_toolbars_visibleW(bool visible) override;
    int ksx_all_toolbars_visibleA(bool visible) override;
    int ksx_toolbar_existsW(const wchar_t* name, bool* exists) override;
    int ksx_toolbar_existsA(const char* name, bool* exists) override;
    int ksx_toolbarstateW(const wchar_t* name, int state, int x, int y, int, int) override;
    int ksx_toolbarstateA(const char* name, int state, int x, int y, int a, int b) override;
    // Shows or hides the first matching tool bar; ERRNO is left alone.
    int palSetVisible(const wchar_t* name, bool visible) override;

    // The screen: temporary vectors and status texts, raw input, redraw, entity snaps by
    // mode string, text and object extents, the pointer, the drag mode, the progress
    // meter, the text screen and the empty operations of that family
    // (VIREOQT/api/TqAPIGraphics.cpp, the snaps in TqAPIGraphicsSnap.cpp, the narrow
    // forms in TqAPIGraphicsNarrow.cpp). Points from the caller are in the user's
    // coordinates; extents come back in world coordinates.
    int ksx_grdraw(const double* from, const double* to, int colour, int highlight) override;
    int ksx_grvecsW(const ksx_resbufW* list, double (*matrix)[4]) override;
    int ksx_grvecsA(const ksx_resbufA* list, double (*matrix)[4]) override;
    int ksx_grtextW(const wchar_t* text, const int* box, int highlight) override;
    int ksx_grtextA(const char* text, const int* box, int highlight) override;
    int ksx_grreadA(int flags, int* type, ksx_resbufA* result) override;
    int ksx_redraw(const unsigned long* name, int mode) override;
    int ksx_regen(int) override;
    int ksx_textboxW(const ksx_resbufW* list, double* lowerLeft, double* upperRight) override;
    int ksx_textboxA(const ksx_resbufA* list, double* lowerLeft, double* upperRight) override;
    int ksx_boundingbox(const unsigned long* name, double* min, double* max) override;
    int ksx_getsnapmodeW(const wchar_t* mode, int* bits) override;
    int ksx_getsnapmodeA(const char* mode, int* bits) override;
    // Mode strings longer than 2047 characters are refused (-5001, ERRNO 72).
    int ksx_osnapW(const double* point, const wchar_t* mode, double* result) override;
    int ksx_osnapA(const double* point, const char* mode, double* result) override;
    int ksx_osnap_mode(const double* point, int bits, double* result) override;
    int ksx_getcurr_mousepos(double* point) override;
    int ksx_init_dragmodeW(int mode, const ksx_resbufW* points) override;
    int ksx_init_dragmodeA(int mode, const ksx_resbufA* points) override;
    int ksx_exit_dragmode() override;
    int ksx_inputA(const char* prompt, ksx_resbufA** out) override;
    // Hides a shown text window; 5100 once the graphics screen shows.
    int ksx_graphscr() override;
    int ksx_textscr() override;
    int ksx_textpage() override;
    int ksx_cleartextscr() override;
    int ksx_activate_progress_barW(const wchar_t* text, int) override;
    int ksx_activate_progress_barA(const char* text, int limit) override;
    int ksx_set_progress_state(int percent) override;
    int ksx_hide_progress_bar() override;
    int ksx_capture_grread() override;
    int ksx_release_grread() override;
    int ksx_grclear() override;
    int ksx_appinters(const unsigned long*, const unsigned long*, ksx_resbufW**) override;
    int ksx_vportsW(ksx_resbufW**) override;
    int ksx_vportsA(ksx_resbufA**) override;
    int ksx_pcontour(const double*, ksx_resbufW**) override;
    int ksx_wmfoutW(const wchar_t*, const unsigned long*) override;
    int ksx_wmfoutA(const char* file, const unsigned long* name) override;
    // Drags a selection set of this object under the scan function's transformation
    // until a pick (5100), a keyword (-5005, 5005 for a word that is no keyword) or a
    // cancel (-5002) (VIREOQT/api/TqAPIDragGen.cpp).
    int ksx_draggenW(const unsigned long* name, const wchar_t* prompt, int cursor,
                     int (*scan)(double*, double (*)[4]), double* point) override;
    int ksx_draggenA(const unsigned long* name, const char* prompt, int cursor,
                     int (*scan)(double*, double (*)[4]), double* point) override;

    CKSXTableUtils& GetTableUtils() { return m_tableUtils; }
    CTqEntityMaker& GetEntityMaker() { return m_entityMaker; }
    // Whether StartUndo opened an undo record for the running evaluation, and dropping
    // that record again for a refused call that changed nothing (the document's
    // wrapper keeps records; this object opens none).
    virtual bool IsUndoStarted() const { return false; }
    virtual void DropUndo() {}

    // Named selection sets and selection hooks (VIREOQT/api/TqAPISelectionSets.cpp,
    // TqAPISelectHooks.cpp).
    const CKSXSelectionSets* GetKSXSelectionSets() const override;
    int ksx_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2, const ksx_resbufW* filter,
                   unsigned long* name) override;
    int ksx_ssfree(const unsigned long* name) override;
    int ksx_sslength(const unsigned long* name, int* count) override;
    int ksx_ssadd(const unsigned long* entity, const unsigned long* name, unsigned long* out) override;
    int ksx_ssname(const unsigned long* name, int index, unsigned long* entity) override;
    int ksx_ssmemb(const unsigned long* entity, const unsigned long* name) override;
    int ksx_ssdel(const unsigned long* entity, const unsigned long* name) override;
    int ksx_ssdel_all(const unsigned long* entity) override;
    int ksxi_ssinc(const unsigned long* name) override;
    int ksx_setselecthookW(int (*hook)(const unsigned long*, const ksx_resbufW*),
                           const wchar_t* application) override;
    int ksx_delselecthook(int (*hook)(const unsigned long*, const ksx_resbufW*)) override;
    int ksx_purgeselecthooklist() override;
    int ksx_isselecthook() override;
    // The rest of the selection-set operations, the entity picks (VIREOQT/api/
    // TqAPISelectionSetOps.cpp) and the hooks (VIREOQT/api/TqAPIHooks.cpp).
    int ksx_ssgetA(const char* mode, const void* pt1, const void* pt2, const ksx_resbufA* filter,
                   unsigned long* name) override;
    int ksx_ssnamexW(ksx_resbufW** list, const unsigned long* name, int index) override;
    int ksx_ssnamexA(ksx_resbufA** list, const unsigned long* name, int index) override;
    int ksx_ssdbnr(const unsigned long* name, int* number) override;
    int ksx_selcheck(const unsigned long* name) override;
    int ksx_xformss(const unsigned long* name, double (*matrix)[4]) override;
    int ksx_remove(const unsigned long* name) override;
    int ksx_setpreselect(const unsigned long* name) override;
    int ksxi_clear_sset(int mode) override;
    int ksx_entselW(const wchar_t* prompt, unsigned long* name, double* point) override;
    int ksx_entselA(const char* prompt, unsigned long* name, double* point) override;
    int ksx_nentselpW(const wchar_t* prompt, unsigned long* name, double* point, int pick,
                      double (*matrix)[4], ksx_resbufW** containers) override;
    int ksx_nentselpA(const char* prompt, unsigned long* name, double* point, int pick,
                      double (*matrix)[4], ksx_resbufA** containers) override;
    CKSXSelectReactor* GetSelectReactor() { return &m_selectReactor; }
    int ksx_setselecthookA(int (*hook)(const unsigned long*, const ksx_resbufW*),
                           const char* application) override;
    int ksx_setselecthookex(int (*procedure)(unsigned long*), void** previous) override;
    int ksx_delselecthookex() override;
    int ksx_setmousehook(int (*callback)(int, const double*, const double*), short mask) override;
    int ksx_delmousehook() override;
    int ksx_ismousehook() override;
    int ksx_setdbmodhookW(int (*hook)(const unsigned long*), const wchar_t* application) override;
    int ksx_setdbmodhookA(int (*hook)(const unsigned long*), const char* application) override;
    int ksx_deldbmodhook(int (*hook)(const unsigned long*)) override;
    int ksx_purgedbmodhooklist() override;
    int ksx_isdbmodhook() override;
    int ksx_entmod_type() override;
    int ksx_entnext_dbhook(const unsigned long* name, unsigned long* next) override;
    ksx_resbufW* ksx_entget_dbhookW(const unsigned long* name, bool openErased) override;
    ksx_resbufA* ksx_entget_dbhookA(const unsigned long* name, bool openErased) override;
    int ksx_entmod_dbhookW(const ksx_resbufW* list) override;
    int ksx_entmod_dbhookA(const ksx_resbufA* list) override;

private:
    // One item of a list writer: built as type, then given code.
    int WriteItem(int code, int type, const void* value, int length, resbuf_iW** out, bool raiseFlag);
    // One CAD-library node by the library's type of its code.
    int WriteNodeW(const OdResBuf& node, resbuf_iW** out);

    CTqDocumentImpl* m_document = nullptr;
    std::vector<std::unique_ptr<CTqUnitRecord>> m_units;
    OdDbObjectId m_currentEntity;
    CKSXDatabaseReactor m_databaseReactor;
    CKSXTableUtils m_tableUtils;
    CTqEntityMaker m_entityMaker{this};
    CKSXSelectReactor m_selectReactor;
    CKSXSelectionSets m_selectionSets;
};

// The API object of the active document; null when there is none.
CTqAPIImpl* TQAPI();
// The same object as the implementation class, for the interface's own parts.
CTqAPIImpl* TQAPIIMPL();
