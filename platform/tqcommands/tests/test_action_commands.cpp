// ACTRECORD and ACTSTOP: starting and stopping the running document's recording, and
// the names a recorded macro may take.

#include "CommandTestSupport.h"

#include "TqActionRecordCommand.h"
#include "TqActionStopCommand.h"

#include <Tq/CTqActionRecorder.h>

namespace
{
using namespace commandtest;

// A recorder that records nothing: it keeps the on/off state a command asks about and counts the
// calls it receives. Tests read the counters to tell whether a command really reached the recorder
// or stopped before it.
class ActionCommandsRecorder : public CTqActionRecorder
{
public:
    bool recording = false;
    bool detailed = false;
    int starts = 0;
    int stops = 0;
    int records = 0; // handed over at the stop

    // A start during a recording is counted like any other and not refused here. A count that
    // stays at 1 after two ACTRECORD runs therefore shows that the command itself held back the
    // second start.
    void StartRecording(bool detail, _Type) override
    {
        ++starts;
        recording = true;
        detailed = detail;
    }
    void StopRecording(OdArray<OdSmartPtr<CTqActionRecord>>& list) override
    {
        ++stops;
        recording = false;
        // The caller's list is emptied first, so it ends up with exactly as many entries as the
        // test set in records. The entries are null pointers: they give the list its length but
        // have no content.
        list.clear();
        for (int i = 0; i < records; ++i)
            list.append(OdSmartPtr<CTqActionRecord>());
    }
    _Type GetType() const override { return kActionMacro; }
    bool IsRecording() const override { return recording; }
    bool IsPlaying() const override { return false; }
    void Pause() override {}
    void Resume() override {}
    bool IsDetailed() override { return detailed; }
    void OnPropertyChanged(OdDbObject*, const CTqPropertyDescription*, const CTqVariant&,
                           const CTqVariant&) override
    {
    }
    void OnSelection(CTqSelectionSet*, CTqUserSelection::SelectionMethod,
                     const OdArray<OdGePoint3d>&, OdDbObjectId) override
    {
    }
    void OnLayerControlWillStart(const CTqString&, const CTqString&) override {}
    void OnLayerControlEnded(const CTqString&, const CTqString&) override {}
    void OnCustomAction(int, const std::vector<CTqCustomActionData>&) override {}
    void CapturePolylineCreation(bool) override {}
    void CaptureSheetCreation(bool) override {}
};

class ActionCommandsDocument : public TestDocument
{
public:
    ActionCommandsRecorder recorder;
    // The base accessor is const but returns a non-const pointer, hence the cast. The member
    // itself is not declared const, so changing it through that pointer is well defined when the
    // document is not const either.
    CTqActionRecorder* GetActionRecorder() const override
    {
        return const_cast<ActionCommandsRecorder*>(&recorder);
    }
};

class ActionCommands : public DocumentTest<ActionCommandsDocument>
{
protected:
    // Trimming drops the line breaks around a message, so the tests compare the words alone. When
    // nothing was written the result is an empty string, which matches none of the expected
    // messages and fails the comparison without reading the back of an empty list.
    QString lastWritten() const
    {
        return document.io.written.empty() ? QString()
                                           : QString(document.io.written.back()).trimmed();
    }
};

} // namespace

TEST_F(ActionCommands, RecordStartsOnceAndStopEndsTheRecording)
{
    OdStaticRxObject<CTqActionRecordCommand> record;
    OdStaticRxObject<CTqActionStopCommand> stop;
    EXPECT_EQ(record.flags() & 0x1000, 0x1000);
    EXPECT_EQ(stop.flags() & 0x1000, 0x1000);

    // Stopping before any start comes first, while the recorder is still in its initial state, to
    // get the message for an idle recorder.
    stop.execute(&document);
    EXPECT_EQ(lastWritten(), QStringLiteral("No actions are being recorded."));

    record.execute(&document);
    EXPECT_EQ(document.recorder.starts, 1);
    EXPECT_TRUE(document.recorder.detailed);
    // The second run meets a recorder that is already recording and must leave the count at 1.
    record.execute(&document);
    EXPECT_EQ(document.recorder.starts, 1);

    // Nothing recorded: nothing is kept.
    stop.execute(&document);
    EXPECT_EQ(document.recorder.stops, 1);
    EXPECT_EQ(lastWritten(), QStringLiteral("Nothing was recorded."));

    // Without a macro manager the records cannot be kept, and the user is told.
    record.execute(&document);
    // The count is read when recording stops, so setting it after the start is early enough. Two
    // entries take the command past the "Nothing was recorded." answer it gave above.
    document.recorder.records = 2;
    stop.execute(&document);
    // The recording ends even though its records have nowhere to go, so the document is not left
    // in recording mode.
    EXPECT_FALSE(document.recorder.recording);
    EXPECT_EQ(lastWritten(), QStringLiteral("Action macros cannot be kept in this session."));
}

TEST_F(ActionCommands, MacroNamesArePlainWords)
{
    // Letters, digits, hyphen and underscore pass. Path separators, spaces, tabs and the empty
    // name fail, and "x..y" shows that two dots are refused even with no separator beside them.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"Tour", true},       {L"ActionMacro001", true}, {L"a-b_c", true},    {L"", false},
        {L"a/b", false},       {L"..\\x", false},         {L"../../x", false}, {L"x..y", false},
        {L"two words", false}, {L"(command)", false},     {L"'zoom", false},   {L"!value", false},
        {L"tab\tname", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(CTqActionStopCommand::IsValidMacroName(CTqString(name)), valid)
            << QString::fromWCharArray(name).toStdString();
}
