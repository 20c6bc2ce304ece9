#pragma once
// Every command of the CAD library's command stack, disabled ones included (the
// stack's look-up skips those): for the callers that must also see undefined
// commands, such as re-enabling one or removing a kernel's LISP commands.

#include <OdDb/OdEdCommand.h>

#include <vector>

std::vector<OdEdCommandPtr> TqRegisteredCommands();
