#pragma once
// Base of a usage recorder. Recorders register with the usage service
// (GetTqCIP()), which starts and stops them and asks them to write their records.
// Slot order: StartRecording, StopRecording, WriteXML.

class QDomElement;

class CTqCIPRecorder
{
public:
    virtual ~CTqCIPRecorder() = default;

    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    // Appends the records under parent, then forgets them.
    virtual void WriteXML(QDomElement& parent) = 0;
};
