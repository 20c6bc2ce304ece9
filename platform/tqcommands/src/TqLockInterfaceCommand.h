#pragma once
// LOCKINTERFACE: sets LOCKUI, the lock of docked and floating tool bars and windows
// (bits 1, 2, 4, 8). The main window sends it with the new value after its lock
// menu entries; typed, Enter locks everything when nothing is locked and unlocks
// everything otherwise. Transparent. Registered by the command module.

#include "TqModuleCommand.h"

class CTqLockInterfaceCommand : public CTqModuleCommand
{
public:
    CTqLockInterfaceCommand();
    void execute(OdEdCommandContext* context) override;
};
