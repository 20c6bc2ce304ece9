#pragma once
// ACTSTOP: stops the running document's recording and keeps what was recorded as an
// action macro under a name the user gives, registered as a command and saved in the
// actions folder. Its own run is left out of the recording. Registered by the command
// module.

#include "TqModuleCommand.h"

class CTqActionStopCommand : public CTqModuleCommand
{
public:
    CTqActionStopCommand();
    void execute(OdEdCommandContext* context) override;

    // Whether a macro may be named so: its name becomes a command name and the name
    // of its file, so it must be a plain word (no path parts, no white space, no
    // leading characters that the command line reads as LISP or transparency).
    static bool IsValidMacroName(const CTqString& name);
};
