#pragma once
// A LISP engine, one per CreateTqLISP call; the program's LISP module owns it and
// hands it back to DeleteTqLISP. Each document's LISP kernel attaches itself, has
// the engine evaluate typed and macro expressions, and runs its start-up and
// shut-down; the document's C-level interface object forwards the add-on
// applications' registrations, arguments, return values and symbols to it.
// Output, system variables, commands and file search go through the kernel's
// C-level interface object.
//
// The program calls the first fifteen operations by their position, so they keep
// this order; an engine that does not provide one of them answers -5001 or null.
// Lists handed out are made through the kernel's interface object and belong to the
// caller (ksx_relrbW); lists handed in stay the caller's.

#include <Tq/CTqString.h>
#include <Tq/ksx_resbuf.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>

#include <vector>

class CTqLISPKernel;

class CTqLISP
{
public:
    // The narrow and the wide notification callback of an application.
    using NotifyA = void (*)(int code, const ksx_resbufA* list);
    using NotifyW = void (*)(int code, const ksx_resbufW* list);

    // Drops the engine's selection sets; 5100.
    virtual int ClearSS(int) { return -5001; }
    // Two nodes per registered application: its name (5005), then a node whose two
    // words hold its NotifyA and its NotifyW callback (either may be null). 5100,
    // with *out null when no application is registered; -5001 for a null out.
    virtual int GetKSXDllInfo(ksx_resbufW**) { return -5001; }
    // The arguments of the registered function under evaluation; null outside one.
    virtual ksx_resbufW* GetArguments() { return nullptr; }
    // The value of symbol name: 5100 (nil gives a 5019 node), -5001 for no name.
    virtual int GetSym(const wchar_t*, ksx_resbufW**) { return -5001; }
    // Calls the function that the first node (a 5005 name) of args names with the
    // values of the other nodes; its value in *out. 5100, -5001 when there is no
    // such function or the call failed, -5002 when it was cancelled.
    virtual int Invoke(const ksx_resbufW*, ksx_resbufW**) { return -5001; }
    // Reads and evaluates a LISP file: 5100 loaded, -5001 when it cannot be read or
    // an expression in it failed (the message goes to the command line), -5002 when
    // it was cancelled.
    virtual int LoadLisp(const CTqString& path) = 0;
    // Opens an application library through the kernel (only the engine-library
    // folder) and calls its entry (Tq/TqAddOnEntry.h) when it is the first document to
    // load it; a library loaded already, under any spelling of its name, gives this
    // document what its entry registered. 5100, or -5001 with a message when it cannot
    // be opened (with the reason) or its entry refuses or throws.
    virtual int LoadApp(const wchar_t*) { return -5001; }
    // Drops what the application registered in this document; the last document that
    // holds the library has its entry told (kTqAddOnUnload) and closes it. 5100;
    // -5001 when it was not loaded, and with a message while its own code runs.
    virtual int UnloadApp(const wchar_t*) { return -5001; }
    // The value the registered function under evaluation returns: 5100, -5001
    // outside such a function or for a list that has no value.
    virtual int SetReturnResBuf(const ksx_resbufW*) { return -5001; }
    // The names of the registered and loaded applications (5005 nodes); null when none.
    virtual ksx_resbufW* Loaded() { return nullptr; }
    // Binds symbol name to the value of list (null: nil): 5100, -5001 for no name or
    // a list that has no value.
    virtual int SetSym(const wchar_t*, const ksx_resbufW*) { return -5001; }
    // Registers application name (file: where it came from): 5100, -5001 for no name.
    virtual int Register(const wchar_t*, const wchar_t*) { return -5001; }
    // Gives application name (registered on the way) a notification callback: kind
    // "NOTIFY" sets the NotifyA callback, "NOTIFYW" the NotifyW one, callback 0 clears
    // it. 5100, -5001 for no name or another kind.
    virtual int Register(const wchar_t*, const wchar_t*, unsigned long) { return -5001; }
    // Removes a function registered with RegFunc: 5100, -5001 when there is none.
    virtual int UnregFunc(const wchar_t*) { return -5001; }
    // Makes name a LISP function that calls function with the arguments available
    // through GetArguments and returns what it set with SetReturnResBuf (nil when it
    // set nothing); a name "C:X" also becomes the document's command X. 5100, -5001
    // for no name or no function.
    virtual int RegFunc(const wchar_t*, int (*)()) { return -5001; }

    // The kernel the engine calls back; null detaches.
    virtual void Attach(CTqLISPKernel* kernel) = 0;
    // Runs the document's start-up (S::STARTUP when a loaded file defined it).
    virtual void RunStartup() = 0;
    virtual void Shutdown() = 0;
    // Name of the function under evaluation; empty when none.
    virtual CTqString GetFunctionName() = 0;
    // A dialog was made through the interface (its handle), a dialog started, the
    // dialogs ended: told by the interface's dialog operations. Ignored by default.
    virtual void NewDialog(void*) {}
    virtual void DialogStarted() {}
    virtual void DialogsEnded() {}
    // Evaluates every expression of the text: 0 evaluated, 65516 error (result null,
    // the message on the command line), -5002 cancelled (result null). With
    // resultWanted the last value comes back in result (a chain of the CAD library's
    // result buffers) and is not echoed; otherwise it is written to the command line.
    virtual int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                         bool resultWanted) = 0;
    // Files read by LoadLisp, in load order.
    virtual void GetLoadedLispApps(std::vector<CTqString>& apps) = 0;
    // True once the engine has run its start-up.
    virtual bool IsStarted() { return false; }

    virtual ~CTqLISP() = default;
};
