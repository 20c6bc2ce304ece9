#pragma once
// The program's drawing database: the CAD library's database with the drawing's
// variables (CTqDatabaseVariables), its file record, undo-record naming and the
// drawing timers. The host services make every database of the CAD library one of
// these (databaseClass); documents own them.

#include "documents/TqDatabaseHistoryImpl.h"
#include "documents/TqRecentlyErasedImpl.h"
#include "sysvars/TqDatabaseVariables.h"

#include <Tq/CTqFileData.h>
#include <Tq/CTqString.h>
#include <Tq/CTqUnitsFormatter.h>
#include <TqRenderBase/CTqGsModelImpl.h>

#include <OdRoot/OdTimeStamp.h>

#include <QString>

#include <memory>
#include <set>

class CTqDocument;
class CTqRefEditSettings;
class OdGsView;

class CTqDatabaseImpl : public CTqDatabaseVariables
{
    ODRX_DECLARE_MEMBERS(CTqDatabaseImpl);

public:
    // What BlockPurge reports, whatever the set held before.
    static constexpr int kBlockPurgeResult = 5100;

    CTqDatabaseImpl();
    ~CTqDatabaseImpl() override;

    // The drawing's file record: path, file type, version, read-only flag.
    CTqFileData* GetFileData() const { return m_pFileData.get(); }
    // The objects the last delete-like command erased in this drawing.
    virtual CTqRecentlyErased* GetRecentlyErased() const { return m_pRecentlyErased.get(); }
    // The drawing's named history stacks.
    CTqDatabaseHistoryImpl* GetDatabaseHistory() const { return m_pHistory.get(); }
    // Reads and writes distances, angles and points in this drawing's units.
    CTqUnitsFormatter* GetUnitsFormatter() const { return m_pUnitsFormatter.get(); }
    // The drawing's graphics model (display flags of its objects).
    CTqGsModelImpl* GetTqGsModel() const { return m_pGsModel.get(); }
    // The view of this drawing's document that shows the viewport; null when no
    // document shows the drawing or no view shows that viewport (or the id is null).
    OdGsView* GetGsView(const OdDbObjectId& viewportId) const;
    // Takes (true) or releases (false) this program's lock on the drawing file; the
    // result tells whether the lock is now in the requested state.
    bool LockFile(bool lock);
    bool IsFileLocked() const { return m_pFileData->IsLockedByThis(); }
    // Writes the drawing to its own file (target null) or saves it as target, through
    // a temporary file beside the target, keeping the previous file as "<base>.bak"
    // unless noBackup. True when the drawing now lies under the target's name; a
    // failed save leaves the previous file and the drawing's file state as they were.
    bool SaveFile(const CTqFileData* target, bool noBackup);
    // Writes the drawing as it is now into a file of its own at path: DXF in the
    // drawing's release, through a side file beside it, replacing whatever lies at
    // path (a symbolic link there is replaced, never followed). The drawing keeps its
    // name, file, lock, modified state and undo; nothing is asked and no save events
    // are fired. For the automatic and the emergency saves. False when not written.
    bool SaveCopy(const CTqString& path);
    // Why the last failed save or copy failed, as the system says it ("No space left on
    // device"); empty after a save that worked.
    const QString& LastSaveError() const { return m_lastSaveError; }
    // The file record's name, or the CAD library's own when the record has none.
    OdString getFilename() const override;

    // False for a drawing made without a file until it is first saved; DWGTITLED.
    bool IsTitled() const { return m_titled; }
    void SetTitled(bool titled) { m_titled = titled; }
    // A drawing read from the download of a web address: untitled, its address kept
    // until it is saved into a file of its own.
    OdString GetWebAddress() const override { return m_webAddress; }
    void SetWebAddress(const OdString& address) { m_webAddress = address; }

    // Objects that purging must keep. block true adds the id (once), false removes it.
    int BlockPurge(const OdDbObjectId& id, bool block);
    const std::set<OdDbObjectId>& GetBlockedPurge() const { return m_blockedPurge; }

    // Opens an undo record named after a command or view change (group marker 4097).
    // With UNDOCTL bit 16, view changes after view changes share one record.
    void StartUndoRecord(const CTqString& name) override;
    const CTqString& GetLastUndoRecordName() const { return m_lastUndoName; }

    // Drawing timers: editing time and the user timer, counted only for the
    // database of the active document.
    OdDbDate getTDINDWG() const override;
    OdDbDate getTDUSRTIMER() const override;
    void setTDINDWG(const OdDbDate& value) override;
    void setTDUSRTIMER(const OdDbDate& value) override;
    void setUSRTIMER(const bool& on) override;
    // Restarts the user timer now, when this is the active document's database.
    void ResetTime();
    // The user time counted so far (brought up to date while the timer runs).
    OdTimeStamp getElapsedTime();

    // Drawing-header setters that record their own undo record (code = variable id).
    void setUCSORG(const OdGePoint3d& value) override;
    void setUCSXDIR(const OdGeVector3d& value) override;
    void setUCSYDIR(const OdGeVector3d& value) override;
    void setDWGCODEPAGE(const OdCodePageId& value) override;
    void setTDUCREATE(const OdDbDate& value) override;
    void setTDUUPDATE(const OdDbDate& value) override;
    void setPSTYLEMODE(const bool& value) override;
    void setPUCSORG(const OdGePoint3d& value) override;
    void setPUCSXDIR(const OdGeVector3d& value) override;
    void setPUCSYDIR(const OdGeVector3d& value) override;

    // Makes the layer current; a frozen layer only during "_UNISOLATELAYER" or when
    // no layer is current. A null current layer gets the first usable layer.
    void setCLAYER(const OdDbObjectId& layer) override;
    // Switches between model space and the paper-space layout by activating it.
    void setTILEMODE(const bool& on) override;

    // Paper limits: the paper outline of the paper-space layout's plot settings; the
    // stored value when there is no such layout or its plot settings name no paper.
    OdGePoint2d getPLIMMIN() const override;
    OdGePoint2d getPLIMMAX() const override;

    // Variables worked out from the drawing rather than stored.
    OdString getDWGNAME() const override;
    OdString getDWGPREFIX() const override;
    bool getDWGTITLED() const override;
    short getUNDOCTL() const override;
    // The current profile's log-file folder and "history.txt"; empty without a profile,
    // so no history file lands in whatever the working folder happens to be.
    OdString getLOGFILENAME() const override;
    // The command state of the document that shows this drawing: 0 or empty when no
    // document does.
    short getCMDACTIVE() const override;
    OdString getCMDNAMES() const override;
    OdString getPREVCMD() const override;
    // The version the drawing was read with (the older format's version for its files).
    short getOPENFORMATVERSION() const override;
    // Setting 0 also ends the document's repeat mode.
    bool setDIASTAT(short value) override;
    // Kept as the "HPTRANSPARENCY" entry of the drawing's variable dictionary; without
    // one the current transparency as text ("ByLayer", "ByBlock" or a percentage).
    // "." removes the entry, an empty text changes nothing; no undo record of its own.
    OdString getHPTRANSPARENCY() const override;
    bool setHPTRANSPARENCY(OdString value) override;

    // Replays the program's undo records: group markers, variables and header values.
    void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* cls) override;

private:
    // Whether this is the database of the active document.
    bool isActiveDatabase() const;
    // The document that shows this drawing, when the document manager knows one.
    CTqDocument* document() const;
    void writeUndoMarker(const CTqString& name, bool undo);
    // The innermost open in-place edit of the "REFEDIT" history, or null.
    CTqRefEditSettings* OpenRefEdit() const;
    // Replays one record of the program's own codes (4096 and up); an unknown code
    // is skipped unread.
    void ReplayProgramRecord(int code, OdDbDwgFiler* filer);
    // Replay of the undo-group marker: names the group on the command line and
    // writes the reverse marker.
    void ReplayUndoMarker(OdDbDwgFiler* filer);
    // Replays of the reference-edit working-set and base-translation records; each
    // writes the reverse record. Without an open edit the record is read and reversed
    // all the same, so undo and redo stay paired.
    void ReplayRefEditWorkingSet(OdDbDwgFiler* filer);
    void ReplayRefEditTranslation(OdDbDwgFiler* filer);
    // Replay of the reference-edit state record: enters or leaves an in-place edit
    // (names, histories, working set, background, edited block's display flag).
    void ReplayRefEditState(OdDbDwgFiler* filer);
    // The paper outline's extents; false when the layout names no paper.
    bool PaperExtents(OdGePoint2d& low, OdGePoint2d& high) const;
    // The set TILEMODE sees while a layout switch is under way: the CAD library's.
    bool m_switchingLayout = false;

    std::unique_ptr<CTqUnitsFormatter> m_pUnitsFormatter;
    CTqFileDataPtr m_pFileData;
    CTqString m_lastUndoName;
    OdTimeStamp m_timerStart{OdTimeStamp::kInitZero};
    OdTimeStamp m_timerElapsed{OdTimeStamp::kInitZero};
    std::set<OdDbObjectId> m_blockedPurge;
    bool m_titled = true;
    OdString m_webAddress;
    // Set while SaveCopy writes through SaveFile.
    bool m_savingCopy = false;
    QString m_lastSaveError;
    // Both are reactors of this drawing: made at the end of the constructor and let go
    // at the start of the destructor, while the drawing is whole.
    std::unique_ptr<CTqRecentlyErasedImpl> m_pRecentlyErased;
    std::unique_ptr<CTqDatabaseHistoryImpl> m_pHistory;
    std::unique_ptr<CTqGsModelImpl> m_pGsModel;
};

using CTqDatabaseImplPtr = OdSmartPtr<CTqDatabaseImpl>;

// Names of undo records: pan and zoom changes of the view, which may share a record.
bool IsPanCommand(const CTqString& name);
bool IsZoomCommand(const CTqString& name);
bool IsViewCommand(const CTqString& name);
