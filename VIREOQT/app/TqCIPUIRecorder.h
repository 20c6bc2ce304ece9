#pragma once
// Usage recorder of the interface layout: one snapshot of the current workspace (its
// tool bars and shown dock windows), taken when the first document is created after
// the usage service started it. A member of the UI manager, which registers it with
// the service when it loads the interface and unregisters it before it goes.

#include <Tq/CTqCIPRecorder.h>
#include <Tq/CTqDocumentManagerReactor.h>

#include <QDomDocument>

#include <vector>

class CTqUIWorkspace;

// The layout of one workspace as an XML document: a "workspace" element with a
// "toolbar" child per tool bar and a "dock_widget" child per shown dock window; an
// empty document without a workspace.
class CTqCIPUIDataRecord
{
public:
    explicit CTqCIPUIDataRecord(CTqUIWorkspace* workspace);

    // Appends the snapshot's "workspace" element under parent.
    void WriteXML(QDomElement& parent) const;
    const QDomDocument& GetDocument() const { return m_document; }

private:
    QDomDocument m_document;
};

class CTqCIPUIRecorder : public CTqCIPRecorder, public CTqDocumentManagerReactor
{
public:
    CTqCIPUIRecorder();
    ~CTqCIPUIRecorder() override;

    // Not reference counted: its owner keeps it.
    void addRef() override {}
    void release() override {}

    // Joins / leaves the document manager's reactors and sets / clears recording.
    void StartRecording() override;
    void StopRecording() override;
    // Appends every snapshot's "workspace" element, then forgets them.
    void WriteXML(QDomElement& parent) override;

    // The first document created while recording: a snapshot of the current workspace.
    void DocumentCreated(CTqDocument* document) override;

    bool IsRecording() const { return m_recording; }
    bool IsRecorded() const { return m_recorded; }
    const std::vector<CTqCIPUIDataRecord>& GetRecords() const { return m_records; }

private:
    std::vector<CTqCIPUIDataRecord> m_records;
    bool m_recording = false;
    bool m_recorded = false;
};
