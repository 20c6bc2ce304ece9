// Undo and redo of variable records, drawing-header values and group markers: the
// replay calls the ordinary setter, which leaves the reverse record; unknown codes
// are skipped and a refused record does not stop the rest of its group.

#include "UndoRecordTestSupport.h"

#include <cadlib/TqDbExtensionImpl.h>

#include <QString>

#include <functional>

using namespace sysvartest;

namespace
{

// Registers the fixture's drawing as the active one, because application-wide and registry
// variables belong to no drawing and need one to hold their undo records.
class UndoReplay : public UndoRecordFixture
{
protected:
    void SetUp() override
    {
        UndoRecordFixture::SetUp();
        services.lines.clear();
        s_undoReplayActive = db.get();
        // The lambda captures nothing, so it reaches the drawing through the static member. That
        // member has to be set before a variable changes.
        CTqVariableImpl::SetActiveDatabaseFn([]() -> OdDbDatabase* { return s_undoReplayActive; });
    }
    void TearDown() override
    {
        // The function is withdrawn before the base fixture takes the drawing down, so no later
        // variable change can ask for a drawing that is gone.
        CTqVariableImpl::SetActiveDatabaseFn(nullptr);
        s_undoReplayActive = nullptr;
        UndoRecordFixture::TearDown();
    }

    // Clears the collected lines first, so the result holds only what this one undo printed.
    // redoLines() works the same way.
    std::vector<std::string> undoLines()
    {
        services.lines.clear();
        db->undo();
        return services.lines;
    }
    std::vector<std::string> redoLines()
    {
        services.lines.clear();
        db->redo();
        return services.lines;
    }

    static inline OdDbDatabase* s_undoReplayActive = nullptr;
};

// One variable of each target and value type: set the old value, change it in a group
// of its own, then undo, redo and undo again.
struct UndoReplayRoundTrip
{
    const char* what;
    // The flag picks the value to write: false sets the one that reads back as older, true the one
    // that reads back as newer.
    std::function<void(CTqDatabaseImpl&, CTqHostAppServices&, bool newer)> set;
    std::function<std::string(CTqDatabaseImpl&, CTqHostAppServices&)> read;
    std::string older;
    std::string newer;
};

// Gives numbers of different types one text form to compare. The default format keeps six
// significant digits, so 200000 stays "200000", while 1000000 would turn into "1e+06".
std::string undoReplayText(double value)
{
    return QString::number(value).toStdString();
}

TEST_F(UndoReplay, EachKindOfVariableGoesBackAndForth)
{
    // The two values of a case must differ, since writing the current value again leaves no record
    // to replay. Booleans read back as "1" and "0", and the line weights as their enum numbers 25
    // and 50.
    const UndoReplayRoundTrip cases[] = {
        {"per drawing CIRCLERAD", [](auto& d, auto&, bool n) { d.setCIRCLERAD(n ? 5.0 : 1.0); },
         [](auto& d, auto&) { return undoReplayText(d.getCIRCLERAD()); }, "1", "5"},
        {"application-wide AUDITCTL", [](auto&, auto& h, bool n) { h.setAUDITCTL(n ? 0 : 1); },
         [](auto&, auto& h) { return undoReplayText(h.getAUDITCTL()); }, "1", "0"},
        {"registry PICKBOX", [](auto&, auto& h, bool n) { h.setPICKBOX(n ? 12 : 7); },
         [](auto&, auto& h) { return undoReplayText(h.getPICKBOX()); }, "7", "12"},
        {"registry FILEDIA", [](auto&, auto& h, bool n) { h.setFILEDIA(!n); },
         [](auto&, auto& h) { return undoReplayText(h.getFILEDIA()); }, "1", "0"},
        {"registry LWDEFAULT",
         [](auto&, auto& h, bool n) { h.setLWDEFAULT(n ? OdDb::kLnWt050 : OdDb::kLnWt025); },
         [](auto&, auto& h) { return undoReplayText(h.getLWDEFAULT()); }, "25", "50"},
        {"registry FONTALT",
         [](auto&, auto& h, bool n) { h.setFONTALT(OdString(n ? L"romans.shx" : L"txt.shx")); },
         [](auto&, auto& h) { return narrow(h.getFONTALT()); }, "txt.shx", "romans.shx"},
        {"registry MAXHATCHDENSITY",
         [](auto&, auto& h, bool n) { h.setMAXHATCHDENSITY(n ? 200000u : 100000u); },
         [](auto&, auto& h) { return undoReplayText(h.getMAXHATCHDENSITY()); }, "100000",
         "200000"},
        {"header UCSORG",
         [](auto& d, auto&, bool n) { d.setUCSORG(n ? OdGePoint3d(4, 5, 6) : OdGePoint3d(1, 2, 3)); },
         [](auto& d, auto&) { return undoReplayText(d.getUCSORG().x); }, "1", "4"},
    };
    for (const UndoReplayRoundTrip& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.set(*db, host, false);
        // Setting the older value may itself leave a record. Clearing here makes the next group
        // the only one, so undo() can only reach the change to the newer value.
        db->clearUndo();
        db->startUndoRecord();
        c.set(*db, host, true);
        ASSERT_EQ(c.read(*db, host), c.newer);
        db->undo();
        EXPECT_EQ(c.read(*db, host), c.older) << "undo";
        db->redo();
        EXPECT_EQ(c.read(*db, host), c.newer) << "redo";
        // The second undo can only work from the reverse record that redo left, so it proves that
        // the records keep alternating.
        db->undo();
        EXPECT_EQ(c.read(*db, host), c.older) << "undo again";
    }
}

// The record holds 5.0 and the radius is already 5.0, so the setter sees no change and writes no
// reverse record.
TEST_F(UndoReplay, ARecordOfTheCurrentValueLeavesNothingToRedo)
{
    db->setCIRCLERAD(5.0);
    db->clearUndo();
    db->startUndoRecord();
    CTqResBufVariant(5.0).Write(recordHeader(4098));
    db->undo();
    // Moves the radius away from 5.0, so a redo that wrongly replayed the recorded value would
    // show.
    db->setCIRCLERAD(3.0);
    db->redo();
    EXPECT_EQ(db->getCIRCLERAD(), 3.0);
}

TEST_F(UndoReplay, UnnamedCodesChangeNothingAndTheGroupGoesOn)
{
    db->setCIRCLERAD(1.0);
    db->clearUndo();
    db->startUndoRecord();
    // Code 4098 carries CIRCLERAD. Written first, it is replayed last, so the radius reaches 4.0
    // only if the codes before it did not end the group.
    CTqResBufVariant(4.0).Write(recordHeader(4098));
    // Replayed newest first: these three before the radius.
    CTqResBufVariant(OdGeVector3d(0, 1, 0)).Write(recordHeader(4508));
    CTqResBufVariant(2.0).Write(recordHeader(4600));
    CTqResBufVariant(3.0).Write(recordHeader(4096));
    // Taken before the undo, so that the vector (0, 1, 0) recorded under code 4508 can be shown
    // not to have reached the view direction.
    const OdGeVector3d viewDirection = db->getVIEWDIR();
    EXPECT_NO_THROW(db->undo());
    EXPECT_EQ(db->getCIRCLERAD(), 4.0);
    EXPECT_EQ(db->getVIEWDIR(), viewDirection);
    // The reverse record holds 1.0, the radius just before the undo, so redo goes from 4.0 back to
    // 1.0.
    db->redo();
    EXPECT_EQ(db->getCIRCLERAD(), 1.0) << "only the radius left a reverse record";
}

TEST_F(UndoReplay, ARefusedApplicationValueIsReportedAndTheRestStillReplays)
{
    db->setCIRCLERAD(1.0);
    // A valid value to hold on to: the record below asks for 99, which the setter refuses, and
    // PICKBOX must still be 3 afterwards.
    host.setPICKBOX(3);
    db->clearUndo();
    db->startUndoRecord();
    // Written before the refused record and therefore replayed after it, so the radius becomes 2.0
    // only if replay goes on past the refusal.
    CTqResBufVariant(2.0).Write(recordHeader(4098));
    CTqResBufVariant(short(99)).Write(recordHeader(4536));
    std::vector<std::string> lines;
    // The assignment stands inside the macro so that one call both proves that nothing is thrown
    // and keeps the printed lines.
    EXPECT_NO_THROW(lines = undoLines());
    EXPECT_EQ(lines.size(), 1u) << "the refusal is reported";
    EXPECT_EQ(host.getPICKBOX(), 3);
    EXPECT_EQ(db->getCIRCLERAD(), 2.0) << "the older record of the group replayed";
}

TEST_F(UndoReplay, GroupMarkersNameUndoAndRedo)
{
    // This overload takes a name and writes it as a marker into the group. The marker is what undo
    // and redo print, and its replay leaves one with the opposite flag.
    db->StartUndoRecord(CTqString(L"LINE"));
    db->setCIRCLERAD(2.0);
    EXPECT_EQ(undoLines(), std::vector<std::string>{"\nUndo LINE"});
    EXPECT_EQ(redoLines(), std::vector<std::string>{"\nRedo LINE"});
    EXPECT_EQ(undoLines(), std::vector<std::string>{"\nUndo LINE"}) << "the flag alternates";
}

TEST_F(UndoReplay, ABlockOfGroupsIsUndoneWithoutNamesButRedoStillNamesThem)
{
    CTqDbExtensionImpl hook;
    // The extension is a local object, so it has to be unset again before the test ends. Nothing
    // between the two calls can leave the test early, as EXPECT_EQ goes on after a failure.
    SetTqDbExtension(&hook);
    db->StartUndoRecord(CTqString(L"LINE"));
    db->setCIRCLERAD(2.0);
    db->StartUndoRecord(CTqString(L"CIRCLE"));
    db->setCIRCLERAD(3.0);
    services.lines.clear();
    // Asks for two groups and gets back the number undone. The radius goes from 3.0 to 2.0 and
    // then to 0.0, its value before the first group.
    EXPECT_EQ(db->undoBlock(2), 2);
    SetTqDbExtension(nullptr);
    EXPECT_EQ(services.lines, std::vector<std::string>{"GROUP"}) << "the block is one group";
    EXPECT_EQ(db->getCIRCLERAD(), 0.0);
    // Redo runs the groups in their first order, LINE before CIRCLE, although undo took them in
    // the opposite one.
    EXPECT_EQ(redoLines(), (std::vector<std::string>{"\nRedo LINE", "\nRedo CIRCLE"}))
        << "the reverse markers were written, and one redo puts the whole block back";
}

TEST_F(UndoReplay, AnEmptyWorkingSetRecordIsReversedWithItsCount)
{
    db->startUndoRecord();
    // No edit is open here, so the replay has only the record itself to build the reverse from.
    // The count has to be written even when it is 0, because a reader that expects it would
    // otherwise run past the end of the record.
    OdDbDwgFiler* filer = recordHeader(4591);
    filer->wrBool(false);
    filer->wrInt32(0);
    db->undo();
    // The reverse record must read back as a well-formed empty record.
    EXPECT_NO_THROW(db->redo());
    EXPECT_NO_THROW(db->undo());
}

} // namespace
