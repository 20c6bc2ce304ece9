#pragma once
// A drawing's stack of open in-place edits of blocks and references, with the texts
// of REFEDITNAME and BEDITNAME. While REFEDITNAME is set it passes every object
// change of its drawing to the innermost edit. Created by the drawing's history
// container under "REFEDIT"; the variables, the document and the undo of
// reference-edit records use it.

#include <Tq/CTqDatabaseReactor.h>
#include <Tq/CTqHistoryStack.h>
#include <Tq/CTqString.h>
#include <TqCommandsBase/CTqRefEditSettings.h>

#include <OdRoot/OdStaticRxObject.h>

#include <deque>

class CTqDatabase;

class CTqRefEditHistory : public CTqHistoryStack, public OdStaticRxObject<CTqDatabaseReactor>
{
public:
    // Registers itself as a reactor of the drawing when there is one.
    explicit CTqRefEditHistory(CTqDatabase* database);
    ~CTqRefEditHistory() override;

    bool IsEmpty() override;
    CTqHistoryItem* Top() override;
    void Pop() override;
    // Appends a member-wise copy of the CTqRefEditSettings.
    void Push(CTqHistoryItem& item) override;
    int GetStackDepth() override;

    OdString GetREFEDITNAME() const;
    OdString GetBEDITNAME() const;
    // Store the text; with an edit held, lock its reference for a non-empty text and
    // unlock it for an empty one.
    void SetREFEDITNAME(const OdString& name);
    void SetBEDITNAME(const OdString& name);

    void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void objectReAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased) override;
    void objectUnAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override;

private:
    // The innermost edit while a reference edit is active, else null.
    CTqRefEditSettings* forwardTarget();
    void lockNewest(const OdString& name);

    std::deque<CTqRefEditSettings> m_edits;
    CTqString m_refEditName;
    CTqString m_bEditName;
    CTqDatabase* m_database;
};
