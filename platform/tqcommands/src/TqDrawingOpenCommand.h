#pragma once
// The base of the commands that open an existing drawing file (OPEN, RECOVER): asking for
// the file in a dialog (FILEDIA 1) or at the command line, and checking that it exists.

#include "TqModuleCommand.h"

#include <QString>

class CTqDrawingOpenCommand : public CTqModuleCommand
{
public:
    using CTqModuleCommand::CTqModuleCommand;

protected:
    // The absolute path of the file the user names; empty when none was given. A file
    // that cannot be read (missing, a folder, not a regular file, not readable) fails
    // the command with the reason, and so does a web address, which names no file; a
    // cancel raises OdEdCancel.
    QString AskExistingDrawing(CTqUserIO* io, const CTqString& prompt,
                               const CTqString& title) const;
};
