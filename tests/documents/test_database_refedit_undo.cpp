// Undo and redo of the reference-edit working-set and base-translation records: the
// innermost open edit takes the recorded state and the replay leaves the reverse
// record, so undo and redo alternate.

#include "UndoRecordTestSupport.h"

#include <Tq/CTqHistoryStack.h>
#include <TqCommandsBase/CTqRefEditSettings.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>

using namespace sysvartest;

namespace
{

// The helpers put an edit on the drawing's REFEDIT history stack and write raw records in the
// layout that replay expects. The tests then read the top edit before and after undo and redo.
class RefEditUndo : public UndoRecordFixture
{
protected:
    CTqHistoryStack* refEdits() { return db->GetDatabaseHistory()->Get(CTqString(L"REFEDIT")); }
    // Yields null when the stack has no top or the top is another type, so a test must call
    // openAnEdit() first.
    CTqRefEditSettings* openEdit() { return dynamic_cast<CTqRefEditSettings*>(refEdits()->Top()); }
    // The edit starts with translation (5, 0, 0), the value redo has to restore once undo has put
    // a recorded one in its place.
    void openAnEdit()
    {
        CTqRefEditSettings edit;
        OdGeMatrix3d translation;
        translation.setToTranslation(OdGeVector3d(5, 0, 0));
        edit.SetBaseTranslation(translation);
        refEdits()->Push(edit);
    }
    OdDbObjectId addLine()
    {
        OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
            db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        return space->appendOdDbEntity(line.get());
    }
    // Starts a group and writes one record through the drawing's undo filer.
    template <class Write> void record(OdInt16 code, Write write)
    {
        // Each record needs a group of its own, so that one undo() replays exactly one record.
        db->startUndoRecord();
        OdDbDwgFiler* filer = recordHeader(code);
        ASSERT_NE(filer, nullptr);
        write(filer);
    }
    // Reads the offset from the last column of the matrix, where a translation is kept: (5, 0, 0)
    // sits in m(0,3), m(1,3) and m(2,3).
    OdGeVector3d translation()
    {
        const OdGeMatrix3d& m = openEdit()->GetBaseTranslation();
        return OdGeVector3d(m(0, 3), m(1, 3), m(2, 3));
    }
};

} // namespace

TEST_F(RefEditUndo, BaseTranslationAlternatesBetweenUndoAndRedo)
{
    openAnEdit();
    record(4592, [](OdDbDwgFiler* filer) { filer->wrVector3d(OdGeVector3d(1, 2, 3)); });
    db->undo();
    EXPECT_EQ(translation(), OdGeVector3d(1, 2, 3));
    ASSERT_TRUE(db->hasRedo());
    db->redo();
    EXPECT_EQ(translation(), OdGeVector3d(5, 0, 0));
    db->undo();
    EXPECT_EQ(translation(), OdGeVector3d(1, 2, 3));
}

TEST_F(RefEditUndo, WorkingSetRecordRemovesThenAppendsAgain)
{
    const OdDbObjectId line = addLine();
    openAnEdit();
    // The payload is a flag, a count and then that many soft pointers, in this order. With the
    // flag true and one id, undo puts the line among the removed objects and redo puts it back
    // among the appended ones.
    record(4591,
           [&](OdDbDwgFiler* filer)
           {
               filer->wrBool(true);
               filer->wrInt32(1);
               filer->wrSoftPointerId(line);
           });
    db->undo();
    EXPECT_EQ(openEdit()->GetRemoved().count(line), 1u);
    EXPECT_EQ(openEdit()->GetAppended().count(line), 0u);
    db->redo();
    EXPECT_EQ(openEdit()->GetAppended().count(line), 1u);
    // Joining again is not a working object: it came with the edit.
    EXPECT_EQ(openEdit()->GetWorking().count(line), 0u);
}

TEST_F(RefEditUndo, WithoutAnOpenEditTheRecordIsStillReversed)
{
    // Both record kinds are written while the stack is empty, each in its own group, which is why
    // two undo() calls follow.
    record(4592, [](OdDbDwgFiler* filer) { filer->wrVector3d(OdGeVector3d(1, 2, 3)); });
    record(4591,
           [](OdDbDwgFiler* filer)
           {
               filer->wrBool(false);
               filer->wrInt32(0);
           });
    db->undo();
    db->undo();
    EXPECT_TRUE(db->hasRedo());
    // Replay must not create an edit just to have somewhere to put the recorded state.
    EXPECT_TRUE(refEdits()->IsEmpty());
}
