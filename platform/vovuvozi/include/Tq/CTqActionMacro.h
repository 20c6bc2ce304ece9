#pragma once
// A recorded action macro as the kernel sees it: a named list of actions that is at
// the same time a command of the command stack, in the group shared by all macros.
// Implemented by the program's CTqActionMacroImpl, held by its macro manager.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

class CTqActionRecord;

class VOVUVOZI_EXPORT CTqActionMacro
{
public:
    virtual ~CTqActionMacro() = default;

    virtual const CTqString& GetName() const = 0;
    // Number of top-level actions.
    virtual int GetActionCount() const = 0;
    // The i-th top-level action, borrowed; OdError_InvalidIndex outside the list.
    virtual CTqActionRecord* GetAt(int index) = 0;
    virtual const CTqActionRecord* GetAt(int index) const = 0;
    virtual void Remove(CTqActionRecord* record) = 0;

    // "TQ_ACTION_MACROS": the command group of every macro command.
    static CTqString GroupName();
};
