#pragma once
// ACTRECORD: starts a detailed recording of the running document's actions, shown by
// the recording mark in its views. Its own run is left out of the recording.
// Registered by the command module.

#include "TqModuleCommand.h"

class CTqActionRecordCommand : public CTqModuleCommand
{
public:
    CTqActionRecordCommand();
    void execute(OdEdCommandContext* context) override;
};
