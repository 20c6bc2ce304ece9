#pragma once
// Usage recorder of the add-on applications that were loaded (name and type). A
// member of the add-on registry, which registers and starts it with the usage
// service on its first successful load and stops and unregisters it at the end.

#include <Tq/CTqCIPRecorder.h>
#include <Tq/CTqString.h>

#include <vector>

class CTqAppInfo;

struct CTqCIPPluginDataRecord
{
    CTqString filename;
    CTqString type;
};

class CTqCIPPluginRecorder : public CTqCIPRecorder
{
public:
    void StartRecording() override { m_recording = true; }
    void StopRecording() override { m_recording = false; }
    // One "plugin" element per record with "filename" and "type"; then forgets them.
    void WriteXML(QDomElement& parent) override;

    // Records the entry while recording; a null entry is ignored.
    void OnPluginLoaded(const CTqAppInfo* entry);

    bool IsRecording() const { return m_recording; }
    const std::vector<CTqCIPPluginDataRecord>& GetRecords() const { return m_records; }

private:
    std::vector<CTqCIPPluginDataRecord> m_records;
    bool m_recording = false;
};
