#pragma once
// A recorded action macro as the kernel sees it: a named list of actions that is at
// the same time a command of the command stack, in the group shared by all macros.
// Implemented by the program's CTqActionMacroImpl, held by its macro manager.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqActionMacro
{
public:
    virtual ~CTqActionMacro() = default;

    virtual const CTqString& GetName() const = 0;
    // Number of top-level actions.
    virtual int GetActionCount() const = 0;

    // "TQ_ACTION_MACROS": the command group of every macro command.
    static CTqString GroupName();
};
