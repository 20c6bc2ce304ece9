/*
 * Notes the start and stop of recording in the call log and keeps no usage data. One static
 * recorder serves the whole process, so callers must not delete it.
 */
#include "TqCIPOutputRecorder.h"

#include <TqCommandsBase/TqCommandsBaseServices.h>

#include "CommandsBaseState.h"

#include <StandIn/CallLog.h>

void CTqCIPOutputRecorder::StartRecording()
{
    standin::CallLog::add(tqcommandsbase::kLogName, "output recorder: start");
}

void CTqCIPOutputRecorder::StopRecording()
{
    standin::CallLog::add(tqcommandsbase::kLogName, "output recorder: stop");
}

void CTqCIPOutputRecorder::WriteXML(QDomElement&) {}

CTqCIPRecorder* GetCIPOutputRecorder()
{
    static CTqCIPOutputRecorder recorder;
    return &recorder;
}
