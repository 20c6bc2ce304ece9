#pragma once
// Usage recorder of the CAD-library errors that commands raise: the drawing, the
// command and the error. One per process (GetCIPExceptionRecorder), registered with
// the usage service on first use; the command parser reports to it.

#include <Tq/CTqCIPRecorder.h>
#include <Tq/CTqString.h>

#include <vector>

class CTqDocument;

class CTqCIPExceptionRecorder : public CTqCIPRecorder
{
public:
    struct CTqCIPExceptionRecord
    {
        CTqString drawing;
        CTqString command;
        CTqString error;
    };

    ~CTqCIPExceptionRecorder() override;

    // Exceptions are recorded whenever they are reported.
    void StartRecording() override {}
    void StopRecording() override {}
    // One "exception" element per record with "drawing", "command" and "error"; then
    // forgets them.
    void WriteXML(QDomElement& parent) override;

    void RecordException(CTqDocument* document, const CTqString& command, const CTqString& error);

    const std::vector<CTqCIPExceptionRecord>& GetRecords() const { return m_records; }

private:
    std::vector<CTqCIPExceptionRecord> m_records;
};

// True while the exception recorder is registered with the usage service.
extern bool g_bRecorderAdded;

// The process-wide exception recorder; null when there is no usage service.
CTqCIPExceptionRecorder* GetCIPExceptionRecorder();
