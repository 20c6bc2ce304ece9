#pragma once
// REPLACERECOVER: replaces the running document by its drawing file read again in
// recovery mode. Unsaved changes are dropped only after the user agrees; the old
// document closes only once the recovered one is open, so a failed recovery keeps
// it. Registered by the command module.

#include "TqModuleCommand.h"

class CTqReplaceRecoverCommand : public CTqModuleCommand
{
public:
    CTqReplaceRecoverCommand();
    void execute(OdEdCommandContext* context) override;

    // Opens the file recovered and closes the document numbered replaced once that
    // worked (once nothing runs in it any more); answers whether it did.
    static bool Replace(short replaced, const CTqString& fileName);
};
