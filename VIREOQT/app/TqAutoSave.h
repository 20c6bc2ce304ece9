#pragma once
// The automatic save: while SAVETIME is above 0, every SAVETIME minutes each open
// drawing changed since its last save (or its last automatic save) is written whole,
// in its own release, as a copy of its own in the automatic-save folder (SAVEFILEPATH).
// The copy never changes the drawing's name, modified state or undo, and nothing is
// asked; a pass that comes while a command runs is skipped, not queued. The copy goes
// when its drawing is saved or closed, and when the program ends normally; a program
// that ends any other way leaves it, and the next start names what it finds, with the
// recovery copies an ending signal wrote, in the command window of its first drawing.

#include <Tq/CTqDocumentManagerReactor.h>

#include <OdDb/OdEditorReactor.h>

#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <map>

class CTqDocument;
class CTqSystemServicesImpl;

class CTqAutoSave : public CTqDocumentManagerReactor, public OdEditorReactor
{
public:
    // Listens to the services' document manager and the editor from here on.
    explicit CTqAutoSave(CTqSystemServicesImpl& services);
    ~CTqAutoSave() override;
    CTqAutoSave(const CTqAutoSave&) = delete;
    CTqAutoSave& operator=(const CTqAutoSave&) = delete;

    // Owned by whoever made it: nothing counts references.
    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    // Starts counting minutes. A minute lasts minuteMs milliseconds (a minute unless
    // the environment variable VIREOQT_SAVETIME_UNIT_MS sets a shorter one for a test).
    void Start();
    void SetMinuteLength(int minuteMs);
    int GetMinuteLength() const { return m_timer.interval(); }

    // One pass: a copy of every drawing changed since its last save or copy. None
    // while a command runs in any drawing or a dialog is open. Answers the copies
    // written.
    int SaveChanged();
    // The copy written for the document; empty when there is none.
    QString CopyOf(const CTqDocument* document) const;
    // The program ends normally: the copies of this run go.
    void RemoveCopies();

    // The name of the copy of drawingFile in folder made by the process pid:
    // "<name>_<hash of the drawing's path>_<pid>.autosave.dxf".
    static QString CopyName(const QString& folder, const QString& drawingFile, std::int64_t pid);
    // The copies in folder whose process has ended: left by an earlier run.
    static QStringList LeftOver(const QString& folder);
    // The recovery copies that ended runs noted in folder and that still exist; unless
    // keepNotes, the notes go, so that a copy is named once.
    static QStringList TakeRecoveryCopies(const QString& folder, bool keepNotes = false);
    // Names the left-over copies of the automatic-save folder and the recovery copies
    // of ended runs on the command line; before any drawing is open, in the command
    // window of the first one, where a person at the screen sees them. A batch run
    // names the recovery copies too, but leaves their notes for a start on a display:
    // nobody may read its standard error.
    void ReportLeftOver(bool keepNotes = false);
    // The run ends on a signal that wrote these recovery copies: they are noted in the
    // automatic-save folder for the next start to name.
    void NoteRecoveryCopies(const QStringList& paths) const;

    // The document manager's and the editor's events.
    void DocumentActivated(CTqDocument* document) override;
    void DocumentToBeDestroyed(CTqDocument* document) override;
    void saveComplete(OdDbDatabase* database, const OdString& path) override;

private:
    // The copy written at the drawing's change count, or (path empty) why the copy
    // at that count failed.
    struct Copy
    {
        QString path;
        std::uint64_t changes = 0;
        QString failure;
    };

    void OnMinute();
    QString Folder() const;
    bool IsBusy() const;
    void Forget(const CTqDocument* document);
    void Tell(const QString& text, const CTqDocument* document = nullptr) const;

    CTqSystemServicesImpl& m_services;
    QTimer m_timer;
    int m_minutesWaited = 0;
    std::map<const CTqDocument*, Copy> m_copies;
    QString m_refusedFolder;
    // Said once the first drawing is there to show it.
    QStringList m_notice;
    bool m_listening = false;
};
