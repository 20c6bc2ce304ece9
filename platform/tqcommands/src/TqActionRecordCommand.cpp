#include "TqActionRecordCommand.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqUserIO.h>

#include <StandIn/CallLog.h>

// Not recorded itself (0x1000): the recording begins after it.
CTqActionRecordCommand::CTqActionRecordCommand() : CTqModuleCommand(L"ACTRECORD", 0x1000) {}

void CTqActionRecordCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqActionRecorder* recorder = document->GetActionRecorder();
    standin::CallLog::add("tqcommands", "ACTRECORD");
    if (recorder == nullptr)
    {
        io->Write(CTqString(L"\nThis drawing cannot record actions."));
        return;
    }
    if (recorder->IsRecording())
    {
        io->Write(CTqString(L"\nActions are already being recorded; ACTSTOP ends the recording."));
        return;
    }
    recorder->StartRecording(true, CTqActionRecorder::kActionMacro);
    io->Write(CTqString(L"\nRecording actions. ACTSTOP ends the recording."));
}
