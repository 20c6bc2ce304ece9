#pragma once
// STATISTICS: the performance counters of the named scope timers (recorded while the
// program runs with its performance monitor on): "Counters" then "Show" writes each
// timer's calls and total time to the command line, "Clear" starts them again. The
// document window sends it on Ctrl+Alt+T. Registered by the command module.

#include "TqModuleCommand.h"

class CTqStatisticsCommand : public CTqModuleCommand
{
public:
    CTqStatisticsCommand();
    void execute(OdEdCommandContext* context) override;
};
