#pragma once
// The objects that the last completed delete, make-block or export-drawing command
// erased in one drawing, for the undelete command. The drawing database creates,
// attaches (SetDatabase) and deletes it; it learns of commands from the CAD
// library's editor and of erasures from its own drawing.

#include <Tq/CTqDatabaseReactor.h>
#include <Tq/CTqRecentlyErased.h>

#include <OdDb/OdEditorReactor.h>

class CTqDatabase;

class CTqRecentlyErasedImpl : public CTqRecentlyErased,
                              public OdEditorReactor,
                              public CTqDatabaseReactor
{
public:
    CTqRecentlyErasedImpl();
    ~CTqRecentlyErasedImpl() override;

    // Owned by the drawing database, not counted.
    void addRef() override {}
    void release() override {}

    // Stores the drawing and becomes a reactor of it and of the CAD library's editor.
    void SetDatabase(CTqDatabase* database);

    const OdArray<OdDbObjectId>& GetObjects() const override;
    void setEnabled(bool on) override;

    void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    void commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    void commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;

    void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased) override;

    // The command rule: tracked commands collect and publish, clearing commands empty
    // the published list.
    void Enable(bool on, OdEdCommand* command, bool commit);

private:
    // Commands of other drawings leave this drawing's lists alone.
    bool concernsThisDrawing(OdEdCommandContext* pCmdCtx) const;
    void detach();

    OdArray<OdDbObjectId> m_published;
    OdArray<OdDbObjectId> m_pending;
    bool m_recording = false;
    CTqDatabase* m_database = nullptr;
    bool m_editorReactor = false;
};
