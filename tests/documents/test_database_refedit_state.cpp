// Undo and redo of the record that says an in-place reference edit starts or ends:
// leaving empties the names and the working set, moves the edit to the undo history,
// gives the view its model background back and takes the edited block's display
// flag away; the reverse record enters the edit again. Application-wide records in
// the same stream replay through the host; codes the program does not name are skipped.

#include "DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "input/TqWorkingSelectionSet.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"

#include <Tq/CTqHistoryStack.h>
#include <Tq/CTqResBufVariant.h>
#include <TqCommandsBase/CTqRefEditSettings.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbLine.h>

using namespace documentstest;

namespace
{
constexpr unsigned kModelBackground = 0x101010;
constexpr unsigned kLayoutBackground = 0x202020;
constexpr unsigned kRefEditBackground = 0x303030;

class RefEditState : public DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        CTqPreferencesDisplay* display = profiles.UseNewProfile()->GetPreferences()->Display();
        display->SetGraphicsWinModelBackgrndColor(kModelBackground);
        display->SetGraphicsWinLayoutBackgrndColor(kLayoutBackground);
        display->SetRefeditBackgrndColor(kRefEditBackground);
        services.profiles = &profiles;
        document = dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
        ASSERT_NE(document, nullptr);
        db = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
        ASSERT_NE(db, nullptr);
        block = db->getPaperSpaceId();
        line = addLine();
    }
    void TearDown() override
    {
        services.profiles = nullptr;
        DocInitFixture::TearDown();
    }

    CTqHistoryStack* history(const wchar_t* name)
    {
        return db->GetDatabaseHistory()->Get(CTqString(name));
    }
    OdDbObjectId addLine()
    {
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> made = OdDbLine::createObject();
        return space->appendOdDbEntity(made.get());
    }
    // The state an open edit of "DOOR" leaves: names, history, working set, flag.
    void enterByHand()
    {
        CTqRefEditSettings edit;
        edit.SetBlockId(block);
        history(L"REFEDIT")->Push(edit);
        host.setREFEDITNAME(OdString(L"DOOR"));
        host.setBEDITNAME(OdString(L"DOOR"));
        OdArray<OdDbObjectId> ids;
        ids.push_back(line);
        working()->SetIdArray_obsolete(ids, false, true);
        db->GetTqGsModel()->SetEntityFlags({block}, CTqGsModelImpl::kRefEditFlag, 0);
    }
    // Starts an undo group and writes a record's class and code into it.
    OdDbDwgFiler* record(OdInt16 code)
    {
        db->clearUndo();
        db->startUndoRecord();
        db->assertWriteEnabled(false, true);
        OdDbDwgFiler* filer = db->undoFiler();
        if (filer != nullptr)
        {
            filer->wrAddress(OdDbDatabase::desc());
            filer->wrInt16(code);
        }
        return filer;
    }
    // One undo group holding the record that leaves the edit.
    void recordLeaving(bool keepHistories)
    {
        OdDbDwgFiler* filer = record(4590);
        ASSERT_NE(filer, nullptr);
        filer->wrBool(keepHistories);
        filer->wrBool(keepHistories);
        filer->wrString(OdString(L"DOOR"));
        filer->wrString(OdString(L"DOOR"));
        filer->wrInt32(1);
        filer->wrSoftPointerId(line);
    }
    CTqSelectionSetImplPrivate* working()
    {
        return ss_impl(document->GetTqWorkingSelectionSet());
    }
    unsigned background() { return document->GetTqDisplayDevice()->GetBackgroundColor(); }
    unsigned blockFlags() { return db->GetTqGsModel()->GetEntityFlags(block); }

    MemoryProfiles profiles;
    CTqDocumentImpl* document = nullptr;
    CTqDatabaseImpl* db = nullptr;
    OdDbObjectId block;
    OdDbObjectId line;
};
} // namespace

TEST_F(RefEditState, UndoLeavesTheEditAndRedoEntersItAgain)
{
    enterByHand();
    recordLeaving(false);
    db->undo();
    EXPECT_TRUE(CTqString(host.getREFEDITNAME()).empty());
    EXPECT_TRUE(CTqString(host.getBEDITNAME()).empty());
    EXPECT_EQ(history(L"REFEDIT")->GetStackDepth(), 0);
    EXPECT_EQ(history(L"REFEDITUNDO")->GetStackDepth(), 1);
    EXPECT_FALSE(working()->IsMember(line));
    EXPECT_EQ(background(), kModelBackground);
    EXPECT_EQ(blockFlags(), 0u);

    ASSERT_TRUE(db->hasRedo());
    db->redo();
    EXPECT_EQ(CTqString(host.getREFEDITNAME()).toQString(), QLatin1String("DOOR"));
    EXPECT_EQ(CTqString(host.getBEDITNAME()).toQString(), QLatin1String("DOOR"));
    EXPECT_EQ(history(L"REFEDIT")->GetStackDepth(), 1);
    EXPECT_EQ(history(L"REFEDITUNDO")->GetStackDepth(), 0);
    EXPECT_TRUE(working()->IsMember(line));
    EXPECT_EQ(background(), kRefEditBackground);
    EXPECT_EQ(blockFlags(), CTqGsModelImpl::kRefEditFlag);

    db->undo();
    EXPECT_EQ(history(L"REFEDITUNDO")->GetStackDepth(), 1) << "undo and redo keep alternating";
}

TEST_F(RefEditState, SecondFlagSetLeavesBothHistoriesAlone)
{
    enterByHand();
    recordLeaving(true);
    db->undo();
    EXPECT_EQ(history(L"REFEDIT")->GetStackDepth(), 1);
    EXPECT_EQ(history(L"REFEDITUNDO")->GetStackDepth(), 0);
    db->redo();
    EXPECT_EQ(history(L"REFEDIT")->GetStackDepth(), 1);
    EXPECT_EQ(history(L"REFEDITUNDO")->GetStackDepth(), 0);
    EXPECT_EQ(blockFlags(), CTqGsModelImpl::kRefEditFlag);
}

TEST_F(RefEditState, LeavingOnAPaperLayoutGivesTheLayoutBackground)
{
    enterByHand();
    db->setCurrentLayout(OdString(L"Layout1"));
    ASSERT_FALSE(db->getTILEMODE());
    recordLeaving(false);
    db->undo();
    EXPECT_EQ(background(), kLayoutBackground);
}

TEST_F(RefEditState, WithoutAnOpenEditTheNamesAndWorkingSetStillFollow)
{
    // No edit on either history: nothing moves and no block is flagged, but the
    // record is replayed and reversed all the same, so undo and redo stay paired.
    recordLeaving(false);
    db->undo();
    EXPECT_EQ(history(L"REFEDITUNDO")->GetStackDepth(), 0);
    db->redo();
    EXPECT_EQ(CTqString(host.getREFEDITNAME()).toQString(), QLatin1String("DOOR"));
    EXPECT_TRUE(working()->IsMember(line));
    EXPECT_EQ(blockFlags(), 0u);
}

TEST_F(RefEditState, ApplicationWideRecordsReplayThroughTheHostAndUnnamedCodesAreSkipped)
{
    host.setREFEDITNAME(OdString(L"NOW"));
    OdDbDwgFiler* filer = record(4431);
    ASSERT_NE(filer, nullptr);
    CTqResBufVariant(OdString(L"BEFORE")).Write(filer);
    db->undo();
    EXPECT_EQ(CTqString(host.getREFEDITNAME()).toQString(), QLatin1String("BEFORE"));

    for (const OdInt16 code : {OdInt16(4600), OdInt16(4508)})
    {
        OdDbDwgFiler* unnamed = record(code);
        ASSERT_NE(unnamed, nullptr);
        CTqResBufVariant(OdString(L"ignored")).Write(unnamed);
        EXPECT_NO_THROW(db->undo()) << code;
    }
    EXPECT_EQ(CTqString(host.getREFEDITNAME()).toQString(), QLatin1String("BEFORE"));
}
