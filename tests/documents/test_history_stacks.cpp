// A drawing's named history stacks: the container's stacks and ownership, the UCS
// history per space with its repair of erased named UCSs, and the reference-edit
// history's forwarding of object changes to the innermost edit.

#include "../sysvars/SysVarTestSupport.h"

#include <documents/TqDatabaseHistoryImpl.h>
#include <documents/TqFindFileDatabaseCache.h>
#include <documents/TqRefEditHistoryForUndo.h>
#include <documents/TqUCSHistory.h>

#include <TqCommandsBase/CTqAutoSaveHistory.h>
#include <TqCommandsBase/CTqDimensionHistory.h>
#include <TqCommandsBase/CTqPLineVertexHistory.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbUCSTable.h>
#include <OdDb/OdDbUCSTableRecord.h>
#include <OdRoot/OdAssert.h>

using namespace sysvartest;

namespace
{

// Gives each test a fresh, initialized drawing with the services in place. DatabaseHistory and
// UCSHistory are aliases of this class that merely give their tests a suite name of their own,
// while RefEditHistoryTest derives from it.
class HistoryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
        db = OdRxObjectImpl<TestDatabase>::createObject();
        db->initialize();
    }
    void TearDown() override { SetTqSystemServices(nullptr); }

    // Paper space with the paper viewport current, or model space.
    void showModel(bool model)
    {
        // Sets both variables together, so a call leaves no mix of the two spaces from an earlier
        // state. The third state, a layout with a model viewport current, is reached by setting
        // CVPORT to 2 after showModel(false).
        db->setTILEMODE(model);
        db->setCVPORT(model ? 2 : 1);
    }

    OdDbObjectId addLine()
    {
        OdDbLinePtr line = OdDbLine::createObject();
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
        return space->appendOdDbEntity(line.get());
    }

    // The returned id is what ucs() takes as its second argument to make a record that refers to a
    // named UCS.
    OdDbObjectId addNamedUCS(const wchar_t* name)
    {
        OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
        record->setName(OdString(name));
        OdDbUCSTablePtr table = db->getUCSTableId().openObject(OdDb::kForWrite);
        return table->add(record.get());
    }

    // The axes are fixed, so records made without a named UCS are equal exactly when their originX
    // is equal: ucs(1) and ucs(2) differ, two calls of ucs(1) do not.
    static CTqCCSInfo ucs(double originX, const OdDbObjectId& named = OdDbObjectId())
    {
        return CTqCCSInfo(OdGePoint3d(originX, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                          named);
    }

    Services services;
    OdSmartPtr<TestDatabase> db;
};

// A stack that counts its own deletion.
class CountedStack : public CTqFindFileDatabaseCache
{
public:
    // Keeps a reference to the counter, so the counter must outlive the stack. The tests declare
    // it outside the block that holds the container.
    explicit CountedStack(int& deleted) : m_deleted(deleted) {}
    ~CountedStack() override { ++m_deleted; }

private:
    int& m_deleted;
};

using DatabaseHistory = HistoryFixture;

TEST_F(DatabaseHistory, ANewDrawingHasItsSevenStacks)
{
    CTqDatabaseHistoryImpl history(db.get());
    EXPECT_NE(dynamic_cast<CTqPLineVertexHistory*>(history.Get(CTqString(L"VERTEXMARKER"))),
              nullptr);
    EXPECT_NE(dynamic_cast<CTqUCSHistory*>(history.Get(CTqString(L"CCS"))), nullptr);
    auto* refEdit = dynamic_cast<CTqRefEditHistory*>(history.Get(CTqString(L"REFEDIT")));
    ASSERT_NE(refEdit, nullptr);
    // The undo history also passes a cast to CTqRefEditHistory, so this failing cast is what shows
    // that REFEDIT holds the plain kind and the two names were not swapped.
    EXPECT_EQ(dynamic_cast<CTqRefEditHistoryForUndo*>(refEdit), nullptr);
    EXPECT_NE(dynamic_cast<CTqRefEditHistoryForUndo*>(history.Get(CTqString(L"REFEDITUNDO"))),
              nullptr);
    auto* files = dynamic_cast<CTqFindFileDatabaseCache*>(history.Get(CTqString(L"FINDFILEDATA")));
    ASSERT_NE(files, nullptr);
    EXPECT_NE(dynamic_cast<CTqDimensionHistory*>(history.Get(CTqString(L"LASTDIM"))), nullptr);
    EXPECT_NE(dynamic_cast<CTqAutoSaveHistory*>(history.Get(CTqString(L"AUTOSAVE"))), nullptr);
    // Names are matched exactly and a miss adds nothing.
    EXPECT_EQ(history.Get(CTqString(L"ccs")), nullptr);
    EXPECT_EQ(history.Get(CTqString(L"NOSUCH")), nullptr);
    // Asked a second time on purpose: had the first miss left an entry behind, it could show up
    // here.
    EXPECT_EQ(history.Get(CTqString(L"NOSUCH")), nullptr);

    // The file-search cache is one element that undo and redo never change.
    EXPECT_FALSE(files->IsEmpty());
    EXPECT_EQ(files->GetStackDepth(), 1);
    auto* data = dynamic_cast<CTqFindFileDatabaseData*>(files->Top());
    ASSERT_NE(data, nullptr);
    // Puts an entry into the element before the Pop. Afterwards the same pointer must be on top
    // and still hold that one entry, so neither the element nor its content was replaced.
    data->GetData()[CTqString(L"A.SHX")] = CTqString(L"/fonts/a.shx");
    files->Pop();
    EXPECT_EQ(files->Top(), data);
    EXPECT_EQ(data->GetData().size(), 1u);
}

TEST_F(DatabaseHistory, AddedStacksBelongToTheContainer)
{
    int deleted = 0;
    {
        // The inner block ends the container's life before the last check. The counter goes from 0
        // to 1 when second replaces first, stays at 1 when second is added again, and reaches 2
        // when the container deletes second.
        CTqDatabaseHistoryImpl history(db.get());
        auto* first = new CountedStack(deleted);
        history.Add(CTqString(L"MINE"), first);
        EXPECT_EQ(history.Get(CTqString(L"MINE")), first);
        // Replacing deletes the stack held before instead of leaking it.
        auto* second = new CountedStack(deleted);
        history.Add(CTqString(L"MINE"), second);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(history.Get(CTqString(L"MINE")), second);
        // Replacing deletes the stack held before, so adding the same pointer must be recognized.
        // Otherwise the container would delete the stack and go on holding a dangling pointer.
        history.Add(CTqString(L"MINE"), second);
        EXPECT_EQ(deleted, 1) << "adding the held stack again keeps it";
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(DatabaseHistory, OneStackUnderTwoNamesIsRefused)
{
    // Static because the assert handler is a plain function pointer, which a lambda can become
    // only without captures. It is set back to 0 since a static keeps its value when the test is
    // repeated in one process.
    static int s_asserts = 0;
    s_asserts = 0;
    const OdAssertFuncPtr previous =
        odSetAssertFunc([](const char*, const char*, int) { ++s_asserts; });
    int deleted = 0;
    {
        CTqDatabaseHistoryImpl history(db.get());
        auto* stack = new CountedStack(deleted);
        history.Add(CTqString(L"ONE"), stack);
        // Held under both names, the stack would be deleted twice with the container. The second
        // Add must therefore assert once and leave TWO empty, while ONE stays the owner.
        history.Add(CTqString(L"TWO"), stack);
        EXPECT_EQ(s_asserts, 1);
        EXPECT_EQ(history.Get(CTqString(L"TWO")), nullptr);
        EXPECT_EQ(history.Get(CTqString(L"ONE")), stack);
    }
    // The handler is shared by the whole process, so the previous one has to return before later
    // tests run.
    odSetAssertFunc(previous);
    EXPECT_EQ(deleted, 1) << "deleted once, with the container";
}

TEST_F(DatabaseHistory, TheStacksLeaveNoReactorOnTheDrawing)
{
    // A reactor left behind would be called after the history is gone.
    {
        CTqDatabaseHistoryImpl history(db.get());
        CTqRefEditHistory* refEdit =
            static_cast<CTqRefEditHistory*>(history.Get(CTqString(L"REFEDIT")));
        // A name together with a pushed edit is the state in which object changes are forwarded.
        // It makes the history follow the drawing, so there is something that could be left
        // behind.
        refEdit->SetREFEDITNAME(OdString(L"BLOCK"));
        CTqRefEditSettings edit;
        refEdit->Push(edit);
    }
    const OdDbObjectId id = addLine();
    OdDbObjectPtr line = id.openObject(OdDb::kForWrite);
    line->erase();
    // There is no value to compare. Adding and erasing a line after the history is gone would call
    // a leftover reactor on a destroyed object, so arriving here is the result.
    SUCCEED();
}

using UCSHistory = HistoryFixture;

TEST_F(UCSHistory, EqualNeighboursAreKeptOnceAndNothingIsDropped)
{
    CTqUCSHistory history(db.get());
    EXPECT_TRUE(history.IsEmpty());
    CTqCCSInfo a = ucs(1), b = ucs(2);
    history.Push(a);
    history.Push(a);
    EXPECT_EQ(history.GetStackDepth(), 1);
    history.Push(b);
    history.Push(a);
    // Only neighbours are compared: a is on the stack already, but b lies between, so the stack is
    // a, b, a.
    EXPECT_EQ(history.GetStackDepth(), 3);
    EXPECT_EQ(*static_cast<CTqCCSInfo*>(history.Top()), a);
    history.Pop();
    EXPECT_EQ(*static_cast<CTqCCSInfo*>(history.Top()), b);

    // The origins run from 10 to 1009, so no two neighbours are equal and each push counts. With
    // the two records left after the Pop that makes 1002, which also shows that the stack has no
    // upper limit up to that size.
    for (int i = 0; i < 1000; ++i)
    {
        CTqCCSInfo next = ucs(10 + i);
        history.Push(next);
    }
    EXPECT_EQ(history.GetStackDepth(), 1002);
}

TEST_F(UCSHistory, EachSpaceSeesItsOwnStack)
{
    CTqUCSHistory history(db.get());
    showModel(true);
    CTqCCSInfo model = ucs(5);
    history.Push(model);
    showModel(false);
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(history.GetStackDepth(), 0);
    CTqCCSInfo paper = ucs(6);
    history.Push(paper);
    // Model space through a viewport of the layout counts as model space.
    db->setCVPORT(2);
    // TILEMODE is still off here, so the choice of stack cannot rest on TILEMODE alone. With
    // CVPORT at 2 the model record must be on top, not the paper one just pushed.
    EXPECT_EQ(*static_cast<CTqCCSInfo*>(history.Top()), model);
    showModel(true);
    // A depth of 1 shows that the push made in paper space did not land on the model stack too.
    EXPECT_EQ(history.GetStackDepth(), 1);
    EXPECT_EQ(*static_cast<CTqCCSInfo*>(history.Top()), model);
}

TEST_F(UCSHistory, ANewestRecordWhoseNamedUCSIsErasedIsRepaired)
{
    CTqUCSHistory history(db.get());
    const OdDbObjectId named = addNamedUCS(L"FRONT");
    CTqCCSInfo plain = ucs(1), fromNamed = ucs(2, named);
    history.Push(plain);
    history.Push(fromNamed);
    named.openObject(OdDb::kForWrite)->erase();
    ASSERT_TRUE(named.isErased());
    // The repair clears just the reference to the erased UCS. The record stays in place with its
    // origin at x = 2, so the depth is still 2 and Top does not fall back to the plain record.
    auto* top = static_cast<CTqCCSInfo*>(history.Top());
    EXPECT_TRUE(top->GetNamedCCS().isNull());
    EXPECT_EQ(top->GetOrigin(), OdGePoint3d(2, 0, 0));
    EXPECT_EQ(history.GetStackDepth(), 2);
}

TEST_F(UCSHistory, InitTakesTheCurrentSpacesUCS)
{
    // The two origins share no coordinate, so taking the wrong space's UCS would show. The same
    // info object is used for both calls, so the second Init must overwrite what the first one
    // stored.
    db->setUCSORG(OdGePoint3d(1, 2, 3));
    db->setPUCSORG(OdGePoint3d(7, 8, 9));
    CTqCCSInfo info;
    showModel(true);
    info.Init(db.get());
    EXPECT_EQ(info.GetOrigin(), OdGePoint3d(1, 2, 3));
    showModel(false);
    info.Init(db.get());
    EXPECT_EQ(info.GetOrigin(), OdGePoint3d(7, 8, 9));
}

class RefEditHistoryTest : public HistoryFixture
{
protected:
    // Dereferences Top, so the history must hold at least one edit. The reference is to the
    // element on the stack and must not be used once that element is popped.
    CTqRefEditSettings& newest(CTqRefEditHistory& history)
    {
        return *static_cast<CTqRefEditSettings*>(history.Top());
    }
};

TEST_F(RefEditHistoryTest, ChangesReachOnlyTheInnermostEditWhileAnEditIsActive)
{
    CTqRefEditHistory history(db.get());
    CTqRefEditSettings outer, inner;
    history.Push(outer);
    history.Push(inner);
    ASSERT_EQ(history.GetStackDepth(), 2);

    // This line is added before forwarding starts, so it can serve later as an object that is
    // erased and unerased without being an appended one.
    const OdDbObjectId before = addLine();
    EXPECT_TRUE(newest(history).GetAppended().empty()) << "REFEDITNAME empty: nothing forwarded";

    history.SetBEDITNAME(OdString(L"BLOCK"));
    addLine();
    EXPECT_TRUE(newest(history).GetAppended().empty()) << "BEDITNAME alone does not forward";

    // From here on changes are forwarded. The new line must arrive as appended, while the older
    // line, erased and then unerased, must end up in the unerased set alone.
    history.SetREFEDITNAME(OdString(L"XREF1"));
    const OdDbObjectId added = addLine();
    {
        OdDbObjectPtr line = before.openObject(OdDb::kForWrite);
        line->erase();
        line->erase(false);
    }
    CTqRefEditSettings& top = newest(history);
    EXPECT_EQ(top.GetAppended().count(added), 1u);
    EXPECT_EQ(top.GetUnerased().count(before), 1u);
    EXPECT_EQ(top.GetErased().count(before), 0u) << "erased, then unerased";
    // Uncovers the outer edit. It was on the stack during the changes, and its empty set shows
    // they went to the top element only.
    history.Pop();
    EXPECT_TRUE(newest(history).GetAppended().empty()) << "the outer edit saw nothing";
}

TEST_F(RefEditHistoryTest, TheNamesLockAndUnlockTheInnermostReference)
{
    CTqRefEditHistory history(db.get());
    history.SetBEDITNAME(OdString(L"DOOR"));
    EXPECT_EQ(history.GetBEDITNAME(), OdString(L"DOOR")) << "no edit held: only the text";
    CTqRefEditSettings edit;
    history.Push(edit);
    // The same name is set again because the first call found no edit to lock. With one pushed,
    // setting a name locks it and setting an empty name unlocks it.
    history.SetBEDITNAME(OdString(L"DOOR"));
    EXPECT_TRUE(newest(history).IsXRefLocked());
    history.SetBEDITNAME(OdString(L""));
    EXPECT_FALSE(newest(history).IsXRefLocked());
    history.SetREFEDITNAME(OdString(L"X"));
    EXPECT_TRUE(newest(history).IsXRefLocked());
    EXPECT_EQ(history.GetREFEDITNAME(), OdString(L"X"));
}

TEST_F(RefEditHistoryTest, TheUndoStackFollowsNoChanges)
{
    CTqRefEditHistoryForUndo history(db.get());
    CTqRefEditSettings edit;
    history.Push(edit);
    // In the plain history this same sequence, an edit pushed and REFEDITNAME set, makes an added
    // line arrive as appended. Here it must not.
    history.SetREFEDITNAME(OdString(L"XREF1"));
    addLine();
    EXPECT_TRUE(newest(history).GetAppended().empty());
}

TEST_F(RefEditHistoryTest, APushedEditIsACopy)
{
    CTqRefEditHistory history(db.get());
    CTqRefEditSettings edit;
    edit.SetBlockId(addLine());
    edit.MapHandle(OdDbHandle(OdUInt64(1)), OdDbHandle(OdUInt64(2)));
    history.Push(edit);
    const OdDbObjectId later = addLine();
    // Changes the original after the push. It now maps two handles and has a modified object,
    // while the copy on the stack must keep its single mapping and no modified object. The block
    // id was set before the push, so it is equal in both.
    edit.MapHandle(OdDbHandle(OdUInt64(3)), OdDbHandle(OdUInt64(4)));
    OdDbObjectPtr line = later.openObject(OdDb::kForRead);
    edit.ObjectModified(line.get());
    const CTqRefEditSettings& copy = newest(history);
    EXPECT_EQ(copy.GetHandleMap().size(), 1u);
    EXPECT_TRUE(copy.GetModified().empty());
    EXPECT_EQ(copy.GetBlockId(), edit.GetBlockId());
}

} // namespace
