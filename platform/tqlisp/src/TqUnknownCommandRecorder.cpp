#include "TqUnknownCommandRecorder.h"

#include <TqLISP/TqLISPEntry.h>

#include <StandIn/CallLog.h>

void CTqUnknownCommandRecorder::StartRecording()
{
    standin::CallLog::add("lisp", "unknown-command recorder: start");
}

void CTqUnknownCommandRecorder::StopRecording()
{
    standin::CallLog::add("lisp", "unknown-command recorder: stop");
}

void CTqUnknownCommandRecorder::WriteXML(QDomElement&) {}

CTqCIPRecorder* GetUnknownCommandRecorder()
{
    static CTqUnknownCommandRecorder recorder;
    return &recorder;
}
