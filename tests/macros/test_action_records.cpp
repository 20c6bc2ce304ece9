// Command, input and selection records: the input chains they replay, the selection
// keyword table, copies, step bounds and what freeing a command frees.

#include "test_action_records_support.h"

#include "macros/TqActionSaver.h"
#include "macros/TqCustomActionImpl.h"
#include "macros/TqObjectModifiedImpl.h"
#include "macros/TqPropertyChangedImpl.h"
#include "macros/TqSysVarChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <OdRoot/OdError.h>

#include <gtest/gtest.h>

using namespace macrotest;

namespace
{
using Method = CTqUserSelection::SelectionMethod;

// Builds the three replayable kinds of record in one call each, so the tests can state a record's
// status and value next to the chain they expect from it.
class ActionRecords : public RecordFixture
{
protected:
    static OdSmartPtr<CTqUserInteractionImpl> input(CTqUserInteraction::_Mode mode, int status,
                                                    OdSmartPtr<OdResBuf> result = {},
                                                    const wchar_t* raw = L"")
    {
        // Attaching takes over the reference that new created. Adding another would leave the
        // count one too high, and the record would never be freed.
        OdSmartPtr<CTqUserInteractionImpl> record(new CTqUserInteractionImpl(mode), kOdRxObjAttach);
        // The status is set by its own call, because the status passed to SetResult does not set
        // it; there it can just turn the mode into a keyword's.
        record->SetReturnStatus(status);
        record->SetResult(result, status);
        record->SetRawInput(CTqString(raw));
        return record;
    }
    static OdSmartPtr<CTqUserSelectionImpl> selection(int status)
    {
        OdSmartPtr<CTqUserSelectionImpl> record(
            new CTqUserSelectionImpl(CTqUserSelection::kSelectionSet), kOdRxObjAttach);
        record->SetReturnStatus(status);
        return record;
    }
    // Global and local name are the same here. The true flag makes it the record of a played
    // macro, which does not send its name.
    static OdSmartPtr<CTqUserCommandImpl> command(const wchar_t* name, bool actionMacro = false)
    {
        return OdSmartPtr<CTqUserCommandImpl>(
            new CTqUserCommandImpl(CTqString(name), CTqString(name), actionMacro), kOdRxObjAttach);
    }
};

TEST_F(ActionRecords, MethodKeywordsFollowTheTable)
{
    const struct
    {
        // Kept as int so that 13 and -1, one past either end of the named steps, can be tried.
        // Both give an empty keyword, as does 0, the single pick.
        int method;
        const char* keyword;
    } cases[] = {{0, ""},          {1, "_BOX"},      {2, "_WINDOW"},    {3, "_CWINDOW"},
                 {4, "_WPOLYGON"}, {5, "_CPOLYGON"}, {6, "_FENCE"},     {7, "_ALL"},
                 {8, "_LAST"},     {9, "_GROUP"},    {10, "_PREVIOUS"}, {11, "_ADD"},
                 {12, "_REMOVE"},  {13, ""},         {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CTqUserSelectionImpl::EnumToKeyword(Method(c.method)).toQString(),
                  QString::fromLatin1(c.keyword))
            << c.method;
}

// The whole word has to match, underscore included. "_W" is too short, "_WINDOW " has a trailing
// space, and "_CROSSING" fails because the crossing window is called "_CWINDOW" in the table.
TEST_F(ActionRecords, SelectionKeywordTestIgnoresCaseOnly)
{
    const struct
    {
        const wchar_t* text;
        bool keyword;
    } cases[] = {{L"_window", true}, {L"_Remove", true},    {L"_ALL", true},
                 {L"WINDOW", false}, {L"_CROSSING", false}, {L"_W", false},
                 {L"", false},       {L"_UNDO", false},     {L"_WINDOW ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CTqUserSelectionImpl::IsSelectionKeyword(OdString(c.text)), c.keyword)
            << QString::fromWCharArray(c.text).toStdString();
}

// The status picks what is sent. 5100 and -5005 send the stored value, while 5000, -5002 and -5001
// send a bare node of that type, even where a value is stored, as in the cancelled point.
TEST_F(ActionRecords, InputRecordReplaysByStatus)
{
    const struct
    {
        CTqUserInteraction::_Mode mode;
        int status;
        OdSmartPtr<OdResBuf> result;
        const wchar_t* raw;
        QStringList chain;
    } cases[] = {
        // An angle typed as text replays as that text; untyped, as its value.
        {CTqUserInteraction::kAngle, 5100, real(5004, 0.5), L"45", {"5005:45"}},
        {CTqUserInteraction::kAngle, 5100, real(5004, 0.5), L"", {"5004:0.5"}},
        // Only angles replay their raw input.
        {CTqUserInteraction::kPoint, 5100, point(1, 2, 0), L"1,2", {"5009:1,2,0"}},
        {CTqUserInteraction::kKeyword, -5005, text(5005, L"Close"), L"C", {"5005:Close"}},
        {CTqUserInteraction::kPoint, 5000, {}, L"", {"5000"}},
        {CTqUserInteraction::kPoint, -5002, point(1, 1, 1), L"", {"-5002"}},
        {CTqUserInteraction::kPoint, -5001, {}, L"", {"-5001"}},
        // A keyword or normal answer read from a file without its result sends nothing.
        {CTqUserInteraction::kKeyword, -5005, {}, L"", {}},
        {CTqUserInteraction::kPoint, 5100, {}, L"", {}},
    };
    // The keyword case shows the rule about raw input again: "C" was typed, but the stored "Close"
    // is sent.
    for (const auto& c : cases)
        EXPECT_EQ(describe(input(c.mode, c.status, c.result, c.raw)->GetExecutableData()), c.chain)
            << c.chain.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ActionRecords, KeywordStatusMakesTheModeKeyword)
{
    OdSmartPtr<CTqUserInteractionImpl> record(
        new CTqUserInteractionImpl(CTqUserInteraction::kPoint), kOdRxObjAttach);
    record->SetResult(point(1, 2, 3), 5100);
    EXPECT_EQ(record->GetMode(), CTqUserInteraction::kPoint);
    // The second argument, -5005, changes the mode here. The value's own type plays no part that
    // this test shows, as both are -5005.
    record->SetResult(text(-5005, L"Undo"), -5005);
    EXPECT_EQ(record->GetMode(), CTqUserInteraction::kKeyword);
    // The status is the caller's to set.
    EXPECT_EQ(record->GetReturnStatus(), 0);
}

TEST_F(ActionRecords, ReplayedChainIsTheCallersOwn)
{
    OdSmartPtr<CTqUserInteractionImpl> record =
        input(CTqUserInteraction::kPoint, 5100, point(1, 2, 0));
    // A caller links the chain into a longer one and sends it, so it must get a copy. The changes
    // below alter both the point and the link, and a second chain must show neither.
    OdSmartPtr<OdResBuf> chain = record->GetExecutableData();
    ASSERT_FALSE(chain.isNull());
    EXPECT_NE(chain.get(), record->GetResult().get());
    chain->setPoint3d(OdGePoint3d(9, 9, 9));
    chain->setNext(point(5, 5, 5).get());
    EXPECT_EQ(describe(record->GetExecutableData()), QStringList{"5009:1,2,0"});
}

// Three groups of steps: keyword and points, keyword and points with a closing empty string, and
// keyword alone. A single pick is the exception and sends a point without a keyword.
TEST_F(ActionRecords, SelectionReplaysEachStepByItsMethod)
{
    const OdGePoint3d a(0, 0, 0), b(10, 5, 0), c(3, 3, 0);
    const struct
    {
        Method method;
        OdArray<OdGePoint3d> points;
        QStringList chain;
    } cases[] = {
        {CTqUserSelection::kBox, points({a, b}), {"5005:_BOX", "5009:0,0,0", "5009:10,5,0"}},
        {CTqUserSelection::kFence,
         points({a, b, c}),
         {"5005:_FENCE", "5009:0,0,0", "5009:10,5,0", "5009:3,3,0", "5005:"}},
        {CTqUserSelection::kCrossingPolygon,
         points({a}),
         {"5005:_CPOLYGON", "5009:0,0,0", "5005:"}},
        {CTqUserSelection::kAll, points({a, b}), {"5005:_ALL"}},
        {CTqUserSelection::kRemove, points({}), {"5005:_REMOVE"}},
        {CTqUserSelection::kSinglePick, points({c, a, b}), {"5009:3,3,0"}},
        {Method(13), points({a}), {"5005:"}},
    };
    for (const auto& k : cases)
    {
        // A new record for each case, because AddData appends and the steps of earlier cases would
        // be sent along.
        OdSmartPtr<CTqUserSelectionImpl> record = selection(5100);
        record->AddData(k.method, k.points);
        // A fence or polygon takes any number of points, so an empty string has to end the list,
        // even after one point; a box sends none. _ALL drops the points it was given, a single
        // pick sends just its first, and the unknown method 13 sends its empty keyword without the
        // point.
        EXPECT_EQ(describe(record->GetExecutableData()), k.chain) << int(k.method);
    }
}

TEST_F(ActionRecords, SelectionStatusDecidesWhatIsSent)
{
    OdSmartPtr<CTqUserSelectionImpl> record = selection(5000);
    record->AddData(CTqUserSelection::kWindow, points({{0, 0, 0}, {10, 5, 0}}));
    record->AddData(CTqUserSelection::kSinglePick, points({{3, 3, 0}}));
    // An empty string goes out between the window's second corner and the pick. The lone pick in
    // the test before had nothing in front of it.
    EXPECT_EQ(describe(record->GetExecutableData()),
              (QStringList{"5005:_WINDOW", "5009:0,0,0", "5009:10,5,0", "5005:", "5009:3,3,0"}));

    // The steps are still in the record, but a cancel sends nothing except itself.
    record->SetReturnStatus(-5002);
    EXPECT_EQ(describe(record->GetExecutableData()), QStringList{"-5002"});
    record->SetReturnStatus(-5001);
    // Here the kinds differ: with -5001 an input record sends that status, whereas a selection
    // gives a null chain.
    EXPECT_TRUE(record->GetExecutableData().isNull());

    OdSmartPtr<CTqUserSelectionImpl> keyword = selection(-5005);
    keyword->SetResult(text(5005, L"Undo"));
    EXPECT_EQ(describe(keyword->GetExecutableData()), QStringList{"5005:Undo"});
    // A normal end with no steps gives a null chain, so callers have to be ready for null.
    EXPECT_TRUE(selection(5100)->GetExecutableData().isNull());
}

TEST_F(ActionRecords, PickWithoutPointCannotReplay)
{
    OdSmartPtr<CTqUserSelectionImpl> record = selection(5100);
    record->AddData(CTqUserSelection::kBox, points({{1, 1, 0}}));
    // Adding a pick without a point is accepted. The error comes when the chain is built, after
    // the box step has been reached, so the caller gets an exception and no partial chain.
    record->AddData(CTqUserSelection::kSinglePick, points({}));
    EXPECT_THROW(record->GetExecutableData(), OdError_InvalidIndex);
}

TEST_F(ActionRecords, StepOperationsCheckTheIndex)
{
    OdSmartPtr<CTqUserSelectionImpl> record = selection(5100);
    record->AddData(CTqUserSelection::kCrossingWindow, points({{1, 1, 0}, {2, 2, 0}}));
    EXPECT_EQ(record->GetSelectionCount(), 1);
    EXPECT_EQ(record->GetSelectionMethod(0), CTqUserSelection::kCrossingWindow);
    EXPECT_EQ(record->GetSelectionKeyword(0).toQString(), QStringLiteral("_CWINDOW"));
    EXPECT_EQ(record->GetSelectionPoints(0).size(), 2u);
    // There is one step, so 0 is the sole valid index, and 1 is the first past the end. The three
    // getters share the same check.
    for (int bad : {-1, 1})
    {
        EXPECT_THROW(record->GetSelectionMethod(bad), OdError_InvalidIndex);
        EXPECT_THROW(record->GetSelectionKeyword(bad), OdError_InvalidIndex);
        EXPECT_THROW(record->GetSelectionPoints(bad), OdError_InvalidIndex);
    }
}

// A command's chain is flat: its name, then the chains of its nested records in their order.
TEST_F(ActionRecords, CommandSendsItsNameAndItsExecutableNestedRecords)
{
    OdSmartPtr<CTqUserCommandImpl> line = command(L"_LINE");
    line->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5100, point(0, 0, 0)));
    // Records that are not executable add nothing.
    line->GetNestedActions().append(OdSmartPtr<CTqActionRecord>(
        new CTqPropertyChangedImpl(nullptr, nullptr, CTqVariant(1), CTqVariant()), kOdRxObjAttach));
    // This point follows the record that is skipped, which shows that such a record does not end
    // the chain early.
    line->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5100, point(4, 0, 0)));
    line->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5000));
    EXPECT_EQ(describe(line->GetExecutableData()),
              (QStringList{"5005:_LINE", "5009:0,0,0", "5009:4,0,0", "5000"}));

    // A played macro is not sent by name.
    OdSmartPtr<CTqUserCommandImpl> macro = command(L"ActionMacro001", true);
    // An empty macro gives null and not a lone name. Once a command is nested, the chain begins
    // with that command's name, so playback repeats what the macro did.
    EXPECT_TRUE(macro->GetExecutableData().isNull());
    macro->GetNestedActions().append(line);
    EXPECT_EQ(describe(macro->GetExecutableData()).first(), QStringLiteral("5005:_LINE"));
}

TEST_F(ActionRecords, CommandNamesAreSharedNodes)
{
    OdSmartPtr<CTqUserCommandImpl> record(
        new CTqUserCommandImpl(CTqString(L"_LINE"), CTqString(L"LINE"), false), kOdRxObjAttach);
    // Repeated calls return the same node, unlike GetExecutableData, which makes a new chain. A
    // caller that changes or links this node changes the record.
    EXPECT_EQ(record->GetGlobalName().get(), record->GetGlobalName().get());
    EXPECT_EQ(record->GetGlobalName()->restype(), 5005);
    EXPECT_EQ(CTqString(record->GetLocalName()->getString()).toQString(), QStringLiteral("LINE"));
    EXPECT_FALSE(record->GetRestoreSelection());
    EXPECT_FALSE(record->IsActionMacro());
    EXPECT_TRUE(record->IsExecutable());
}

// Copying takes the command's own names and flags but not its nested records, so whoever needs a
// whole tree has to copy and append the children.
TEST_F(ActionRecords, CopiesAreShallowWhereTheTreeIsConcerned)
{
    OdSmartPtr<CTqUserCommandImpl> original = command(L"_MOVE", true);
    original->SetRestoreSelection(true);
    original->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5100, point(1, 1, 1)));
    const OdSmartPtr<CTqUserCommandImpl> copy = original->clone();
    EXPECT_TRUE(copy->GetNestedActions().isEmpty());
    // The name nodes are new ones with equal text. Shared nodes would let a change through one
    // record reach the other.
    EXPECT_NE(copy->GetGlobalName().get(), original->GetGlobalName().get());
    EXPECT_NE(copy->GetLocalName().get(), original->GetLocalName().get());
    EXPECT_EQ(CTqString(copy->GetGlobalName()->getString()).toQString(), QStringLiteral("_MOVE"));
    EXPECT_TRUE(copy->GetRestoreSelection());
    EXPECT_TRUE(copy->IsActionMacro());
    // The copy comes back with the one reference the caller holds; a higher count would keep it
    // alive for good.
    EXPECT_EQ(copy->numRefs(), 1);
}

TEST_F(ActionRecords, InputCopyKeepsTheAnswerOnly)
{
    OdSmartPtr<CTqUserInteractionImpl> original =
        input(CTqUserInteraction::kAngle, 5100, real(5004, 1.5), L"90");
    std::vector<CTqString> local{CTqString(L"Close")}, global{CTqString(L"_Close")};
    original->SetKeywordArrays(local, global);
    original->SetActivePrompt(CTqString(L"Angle:"));
    const OdSmartPtr<CTqUserInteractionImpl> copy = original->clone();
    // Changed after copying: the copy must still say 1.5, so the value is duplicated and not
    // shared.
    original->GetResult()->setDouble(7.0);

    EXPECT_EQ(copy->GetMode(), CTqUserInteraction::kAngle);
    EXPECT_EQ(copy->GetReturnStatus(), 5100);
    EXPECT_EQ(copy->GetRawInput().toQString(), QStringLiteral("90"));
    EXPECT_EQ(copy->GetResult()->getDouble(), 1.5);
    // The vector starts with an entry so that the check can tell lists that are emptied from lists
    // that are left untouched.
    std::vector<CTqString> gotLocal{CTqString(L"x")}, gotGlobal;
    copy->GetKeyWordArrays(gotLocal, gotGlobal);
    EXPECT_TRUE(gotLocal.empty());
    EXPECT_TRUE(gotGlobal.empty());
    EXPECT_TRUE(copy->GetActivePrompt().empty());
    // The original still has its keywords, so the copy lacks them because they are not copied, not
    // because they were moved out.
    original->GetKeyWordArrays(gotLocal, gotGlobal);
    EXPECT_EQ(gotGlobal, global);
}

TEST_F(ActionRecords, SelectionCopyKeepsStepsAndStatus)
{
    OdSmartPtr<CTqUserSelectionImpl> original = selection(-5005);
    original->AddData(CTqUserSelection::kWindow, points({{0, 0, 0}, {1, 1, 0}}));
    original->AddData(CTqUserSelection::kLast, points({}));
    original->SetResult(text(5005, L"Undo"));
    const OdSmartPtr<CTqUserSelectionImpl> copy = original->clone();
    // As with input records, a later change to the original's value must not show in the copy,
    // which still ends its chain with Undo.
    original->GetResult()->setString(OdString(L"Other"));

    EXPECT_EQ(copy->GetSelectionType(), CTqUserSelection::kSelectionSet);
    EXPECT_EQ(copy->GetReturnStatus(), -5005);
    ASSERT_EQ(copy->GetSelectionCount(), 2);
    EXPECT_EQ(copy->GetSelectionPoints(0).size(), 2u);
    EXPECT_EQ(copy->GetSelectionMethod(1), CTqUserSelection::kLast);
    // The watched set belongs to the selection under way, so a copy does not take the pointer
    // along.
    EXPECT_EQ(copy->GetWatchedSelectionSet(), nullptr);
    // With status -5005 the keyword comes after the steps: the window, its two points, _LAST and
    // then Undo.
    EXPECT_EQ(describe(copy->GetExecutableData()).last(), QStringLiteral("5005:Undo"));
    // Without a watched set the lists stay as they are.
    copy->SelectionEnded();
    EXPECT_TRUE(copy->GetHandles().isEmpty());
    EXPECT_TRUE(copy->GetClasses().isEmpty());
}

TEST_F(ActionRecords, FreeingACommandFreesItsNestedRecords)
{
    // This reference keeps the record alive past the block, so its count can still be read once
    // the commands are gone.
    OdSmartPtr<CTqUserInteractionImpl> kept = input(CTqUserInteraction::kPoint, 5000);
    {
        OdSmartPtr<CTqUserCommandImpl> outer = command(L"_LINE");
        OdSmartPtr<CTqUserCommandImpl> inner = command(L"_ZOOM");
        // Appending takes a second reference. The outer command then holds the inner one, so
        // freeing the outer has to free two levels to bring the count back to 1.
        inner->GetNestedActions().append(kept);
        outer->GetNestedActions().append(inner);
        EXPECT_EQ(kept->numRefs(), 2);
    }
    EXPECT_EQ(kept->numRefs(), 1);
}

TEST_F(ActionRecords, KindsAreToldApartThroughTheClassSystem)
{
    // The order matters below: the index picks the expected class, the saver check and the entry
    // in the table of executable kinds.
    const OdSmartPtr<CTqActionRecord> records[] = {
        command(L"_LINE"), input(CTqUserInteraction::kPoint, 5000), selection(5100),
        OdSmartPtr<CTqActionRecord>(new CTqPropertyChangedImpl, kOdRxObjAttach),
        OdSmartPtr<CTqActionRecord>(new CTqSysVarChangedImpl(CTqString(L"ORTHOMODE")),
                                    kOdRxObjAttach)};
    EXPECT_FALSE(CTqUserCommand::cast(records[0].get()).isNull());
    EXPECT_TRUE(CTqUserCommand::cast(records[1].get()).isNull());
    EXPECT_FALSE(CTqUserInteraction::cast(records[1].get()).isNull());
    EXPECT_FALSE(CTqUserSelection::cast(records[2].get()).isNull());
    EXPECT_FALSE(CTqPropertyChanged::cast(records[3].get()).isNull());
    EXPECT_FALSE(CTqSysVarChanged::cast(records[4].get()).isNull());
    // The loop stops before index 4 on purpose: a variable change has no saver, so code that saves
    // records must handle null for that kind.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(TqGetActionSaver(records[i]), nullptr) << i;
    EXPECT_EQ(TqGetActionSaver(records[4]), nullptr);
    // The casts above gave their references back, so the array's own is the one left.
    EXPECT_EQ(records[0]->numRefs(), 1);
    const bool executable[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(records[i]->IsExecutable(), executable[i]) << i;
}

// The word from a saved file picks the class. It must match exactly in lower case; any of the
// other words tried gives null, which the reader has to check.
TEST_F(ActionRecords, SavedRecordsAreMadeFromTheirTypeWord)
{
    EXPECT_FALSE(CTqUserCommand::cast(TqCreateSavedRecord(CTqString(L"command")).get()).isNull());
    EXPECT_FALSE(CTqUserInteraction::cast(TqCreateSavedRecord(CTqString(L"input")).get()).isNull());
    EXPECT_FALSE(
        CTqUserSelection::cast(TqCreateSavedRecord(CTqString(L"selection")).get()).isNull());
    EXPECT_FALSE(
        CTqPropertyChanged::cast(TqCreateSavedRecord(CTqString(L"property")).get()).isNull());
    for (const wchar_t* word : {L"Command", L"INPUT", L"object", L""})
        EXPECT_TRUE(TqCreateSavedRecord(CTqString(word)).isNull());
}

TEST_F(ActionRecords, VariableRecordKeepsItsOwnCopy)
{
    OdSmartPtr<CTqSysVarChangedImpl> record(new CTqSysVarChangedImpl(CTqString(L"OSMODE")),
                                            kOdRxObjAttach);
    EXPECT_TRUE(record->GetValue().isNull());
    OdSmartPtr<OdResBuf> value = OdResBuf::newRb(5003, 1);
    // A second node is linked on so that the check below can show that just the first is taken
    // over.
    value->setNext(point(1, 1, 1).get());
    record->SetValue(value);
    // Changed after SetValue: the record still says 1, so it holds a copy and the caller may go on
    // using its own node.
    value->setInt16(9);
    EXPECT_EQ(describe(record->GetValue()), QStringList{"5003:1"});
    // Reading does not copy: both calls return the record's own node.
    EXPECT_EQ(record->GetValue().get(), record->GetValue().get());
    // A new value replaces the old one together with its type, here 5003 by 5005.
    record->SetValue(text(5005, L"Standard"));
    EXPECT_EQ(describe(record->GetValue()), QStringList{"5005:Standard"});
    EXPECT_EQ(record->GetSysVarName().toQString(), QStringLiteral("OSMODE"));
    EXPECT_TRUE(record->GetExecutableData().isNull());
}

TEST_F(ActionRecords, CustomActionDataIsBoundsChecked)
{
    const std::vector<CTqCustomActionData> data{
        CTqCustomActionData(CTqString(L"layer"), CTqVariant(L"Walls")),
        CTqCustomActionData(CTqString(L"on"), CTqVariant(true))};
    OdSmartPtr<CTqCustomActionImpl> record(new CTqCustomActionImpl(7, data), kOdRxObjAttach);
    EXPECT_EQ(record->GetRecordCount(), 2);
    EXPECT_EQ(record->GetData(1).GetName().toQString(), QStringLiteral("on"));
    EXPECT_THROW(record->GetData(-1), std::out_of_range);
    // The count itself, 2, is the first index past the end. This kind throws the standard
    // exception, not the OdError_InvalidIndex of the selection steps.
    EXPECT_THROW(record->GetData(record->GetRecordCount()), std::out_of_range);
    const OdSmartPtr<CTqCustomActionImpl> copy = record->clone();
    EXPECT_EQ(copy->GetType(), 7);
    EXPECT_EQ(copy->GetData(0), data[0]);
    // A custom action is recorded but not replayed as input: it is not executable and its chain is
    // null, the same as a variable change.
    EXPECT_FALSE(copy->IsExecutable());
    EXPECT_TRUE(copy->GetExecutableData().isNull());
}

} // namespace
