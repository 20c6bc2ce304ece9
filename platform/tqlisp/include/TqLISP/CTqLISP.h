#pragma once
// A LISP engine, one per CreateTqLISP call; the program's LISP module owns it and
// hands it back to DeleteTqLISP. The operations below are those the program's
// start and stop use; the interpreter and the rest of the engine's operations
// join with the command-line work.

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>

#include <vector>

class CTqLISP
{
public:
    virtual ~CTqLISP() = default;

    // True once the engine has run its start-up.
    virtual bool Loaded() = 0;
    virtual void RunStartup() = 0;
    virtual void Shutdown() = 0;
    // Name of the function under evaluation; empty when none.
    virtual CTqString GetFunctionName() = 0;
    // 0 evaluated, 65516 error (result null), -5002 cancelled.
    virtual int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                         bool resultWanted) = 0;
    virtual void GetLoadedLispApps(std::vector<CTqString>& apps) = 0;
};
