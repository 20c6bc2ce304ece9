#pragma once
// A LISP engine, one per CreateTqLISP call; the program's LISP module owns it and
// hands it back to DeleteTqLISP. Each document's LISP kernel attaches itself, has
// the engine evaluate typed and macro expressions, and runs its start-up and
// shut-down. Output, system variables, commands and file search go through the
// kernel's C-level interface object.

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>

#include <vector>

class CTqLISPKernel;

class CTqLISP
{
public:
    virtual ~CTqLISP() = default;

    // Reads and evaluates a LISP file: 0 loaded, 65516 when it cannot be read or an
    // expression in it failed (the message goes to the command line).
    virtual int LoadLisp(const CTqString& path) = 0;
    // True once the engine has run its start-up.
    virtual bool Loaded() = 0;
    // The kernel the engine calls back; null detaches.
    virtual void Attach(CTqLISPKernel* kernel) = 0;
    // Runs the document's start-up (S::STARTUP when a loaded file defined it).
    virtual void RunStartup() = 0;
    virtual void Shutdown() = 0;
    // Name of the function under evaluation; empty when none.
    virtual CTqString GetFunctionName() = 0;
    // Evaluates every expression of the text: 0 evaluated, 65516 error (result null,
    // the message on the command line), -5002 cancelled (result null). With
    // resultWanted the last value comes back in result (a chain of the CAD library's
    // result buffers) and is not echoed; otherwise it is written to the command line.
    virtual int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                         bool resultWanted) = 0;
    // Files read by LoadLisp, in load order.
    virtual void GetLoadedLispApps(std::vector<CTqString>& apps) = 0;
};
