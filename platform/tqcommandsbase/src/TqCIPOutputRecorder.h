#pragma once
// Usage recorder of command-line output. This build sends no usage reports: it
// records nothing and writes no XML. One per process (GetCIPOutputRecorder).

#include <Tq/CTqCIPRecorder.h>

class CTqCIPOutputRecorder : public CTqCIPRecorder
{
public:
    void StartRecording() override;
    void StopRecording() override;
    void WriteXML(QDomElement& parent) override;
};
