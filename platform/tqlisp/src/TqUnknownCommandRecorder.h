#pragma once
// Usage recorder of unknown command names. This build sends no usage reports:
// it records nothing and writes no XML. One per process (GetUnknownCommandRecorder).

#include <Tq/CTqCIPRecorder.h>

class CTqUnknownCommandRecorder : public CTqCIPRecorder
{
public:
    void StartRecording() override;
    void StopRecording() override;
    void WriteXML(QDomElement& parent) override;
};
