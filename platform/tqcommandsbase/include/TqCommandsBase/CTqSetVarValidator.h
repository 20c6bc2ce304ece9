#pragma once
// Second opinion on a new system-variable value before SETVAR stores it. Created
// at CAD-library start (CreateValidator) and destroyed at its stop
// (DestroyValidator); the variable commands ask GetValidator()->IsValid().

#include <Tq/CTqString.h>

class OdDbDatabase;
class OdResBuf;

class CTqSetVarValidator
{
public:
    // Creates the process's validator if there is none yet.
    static void CreateValidator();
    static void DestroyValidator();
    // The validator, or null outside CreateValidator/DestroyValidator.
    static CTqSetVarValidator* GetValidator();

    // Every value is accepted unless a test refuses it (standin::commandsbase).
    bool IsValid(const CTqString& name, const OdResBuf* value, OdDbDatabase* database) const;

private:
    CTqSetVarValidator() = default;
};
