// Recording a document's actions: commands with their nested answers and object
// records, the placement rule, starting, pausing and stopping, the drawing events
// and what is left registered when a recording document goes away.

#include "RecorderRoadTestSupport.h"
#include "test_action_records_support.h"
#include "../support/NewDrawing.h"

#include "input/TqUserIOImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "macros/TqObjectAttachment.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqObjectAdded.h>
#include <Tq/CTqObjectModified.h>
#include <Tq/CTqUserCommand.h>
#include <Tq/CTqUserInteraction.h>

#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <algorithm>

namespace
{

class RecorderFrameTest : public macrotest::RecorderRoadTest
{
protected:
    OdArray<OdSmartPtr<CTqActionRecord>> stop()
    {
        OdArray<OdSmartPtr<CTqActionRecord>> records;
        recorder()->StopRecording(records);
        return records;
    }

    // A point prompt answered with code (5100 with a typed answer, so that no
    // question about an empty Enter comes up).
    void point(int code, double x = 0.0)
    {
        io()->Fire_BeginGetPoint();
        io()->SetUserInput(CTqString(L"1,1"));
        io()->Fire_EndGetPoint(code, OdGePoint3d(x, 0.0, 0.0));
    }

    OdDbObjectId appendLine()
    {
        OdDbDatabase* db = document->GetDatabase();
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(1, 1, 0));
        return space->appendOdDbEntity(line);
    }
};

// "C" for a command record with its global name, "I<mode>/<status>" for an input
// record, "A" for an object added, "M" for an object modified, "S" otherwise.
QStringList recorderFrameShapeList(const OdArray<OdSmartPtr<CTqActionRecord>>& records)
{
    QStringList shape;
    for (const OdSmartPtr<CTqActionRecord>& record : records)
    {
        if (OdSmartPtr<CTqUserCommand> command = CTqUserCommand::cast(record.get());
            !command.isNull())
        {
            shape << QStringLiteral("C:") +
                         QString(CTqString(command->GetGlobalName()->getString()));
            const QStringList inner = recorderFrameShapeList(command->GetNestedActions());
            if (!inner.isEmpty())
                shape << QStringLiteral("[") + inner.join(QLatin1Char(' ')) + QStringLiteral("]");
        }
        else if (auto* input = dynamic_cast<CTqUserInteractionImpl*>(record.get()))
            shape << QStringLiteral("I%1/%2")
                         .arg(int(input->GetMode()))
                         .arg(input->GetReturnStatus());
        else if (!CTqObjectAdded::cast(record.get()).isNull())
            shape << QStringLiteral("A");
        else if (!CTqObjectModified::cast(record.get()).isNull())
            shape << QStringLiteral("M");
        else
            shape << QStringLiteral("S");
    }
    return shape;
}

std::string recorderFrameShape(const OdArray<OdSmartPtr<CTqActionRecord>>& records)
{
    return recorderFrameShapeList(records).join(QLatin1Char(' ')).toStdString();
}

std::string recorderFrameText(const QStringList& parts)
{
    return parts.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST_F(RecorderFrameTest, ALineWithTwoPointsAndEnterBecomesOneCommandWithItsAnswers)
{
    struct Case
    {
        bool detailed;
        QStringList shape;
    };
    const Case cases[] = {
        // The model space the line joins is recorded as modified after it.
        {true, {QStringLiteral("C:LINE"), QStringLiteral("[I0/5100 I0/5100 A M I0/5000]")}},
        {false, {QStringLiteral("C:LINE"), QStringLiteral("[I0/5100 I0/5100 I0/5000]")}},
    };
    add(L"LINE")->body = [&](OdEdCommandContext*)
    {
        point(5100, 0.0);
        point(5100, 5.0);
        appendLine();
        point(5000);
    };
    for (const Case& c : cases)
    {
        recorder()->StartRecording(c.detailed, CTqActionRecorder::kActionMacro);
        send(L"LINE ");
        EXPECT_EQ(recorderFrameShape(stop()), recorderFrameText(c.shape)) << c.detailed;
    }
}

TEST_F(RecorderFrameTest, CommandFlagsFailuresAndTransparentCommands)
{
    commandroad::TestCommand* inner = add(L"INNER");
    inner->body = [&](OdEdCommandContext*) { point(5100); };
    add(L"OUTER")->body = [&](OdEdCommandContext* context)
    {
        point(5100);
        odedRegCmds()->executeCommand(inner, context);
    };
    add(L"HIDDEN", L"", 0x1000)->body = [&](OdEdCommandContext* context)
    {
        point(5100);
        odedRegCmds()->executeCommand(inner, context);
    };
    add(L"BROKEN", L"", 0x1000)->body = [&](OdEdCommandContext*)
    {
        point(5100);
        throw OdError(eInvalidInput);
    };
    add(L"PLAIN");

    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    send(L"OUTER ");
    send(L"HIDDEN ");
    send(L"BROKEN ");
    send(L"PLAIN ");
    EXPECT_EQ(recorderFrameShape(stop()),
              recorderFrameText(QStringList({QStringLiteral("C:OUTER"),
                                             QStringLiteral("[I0/5100 C:INNER [I0/5100]]"),
                                             QStringLiteral("C:PLAIN")})));
    EXPECT_EQ(recorder()->GetCommandDepth(), 0u);
}

TEST_F(RecorderFrameTest, AVariableTypedAsACommandLosesItsDecorationsInOrder)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"'_.CLAYER", L"CLAYER"},
        {L"_.X \n", L"X "},
        {L"._X", L"_X"},
        {L"' __..Y\n\n", L" __..Y"},
    };
    for (const auto& [typed, recorded] : cases)
        EXPECT_EQ(QString(CTqActionRecorderImpl::SetVarCommandName(CTqString(typed))),
                  QString::fromWCharArray(recorded));
}

TEST_F(RecorderFrameTest, RecordingStartsAndStopsInsideCommandsAsTheStacksLeaveIt)
{
    add(L"START", L"", 0x1000)->body = [&](OdEdCommandContext*)
    { recorder()->StartRecording(true, CTqActionRecorder::kActionMacro); };
    add(L"HALT", L"", 0x1000)->body = [&](OdEdCommandContext*)
    {
        const OdArray<OdSmartPtr<CTqActionRecord>> records = stop();
        EXPECT_EQ(recorderFrameShape(records),
                  recorderFrameText(QStringList({QStringLiteral("C:PLAIN")})));
    };
    add(L"HALTRECORDED")->body = [&](OdEdCommandContext*) { stop(); };
    commandroad::TestCommand* plain = add(L"PLAIN");

    // The starting command popped an empty stack; the stopping one stays open.
    send(L"START ");
    send(L"PLAIN ");
    send(L"HALT ");
    EXPECT_EQ(recorder()->GetCommandDepth(), 1u);
    // Its record is taken by the end of the next starting command, which drops it.
    send(L"START ");
    EXPECT_EQ(recorder()->GetCommandDepth(), 0u);
    send(L"HALTRECORDED ");
    EXPECT_EQ(recorder()->GetCommandDepth(), 1u);
    // A stopping command without the flag becomes a record of the next recording,
    // holding what that recording made before the pop.
    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    point(5100);
    recorder()->commandEnded(plain, document.get());
    EXPECT_EQ(recorderFrameShape(stop()),
              recorderFrameText(
                  QStringList({QStringLiteral("C:HALTRECORDED"), QStringLiteral("[I0/5100]")})));
}

TEST_F(RecorderFrameTest, StateFlagsAndRecordsReportedWhileIdle)
{
    EXPECT_TRUE(recorder()->IsDetailed());
    EXPECT_FALSE(recorder()->IsRecording());
    EXPECT_TRUE(stop().isEmpty());
    EXPECT_FALSE(recorder()->IsDetailed());

    // Reported while idle, they wait for the next hand-over.
    recorder()->OnCustomAction(7, {});
    recorder()->StartRecording(false, CTqActionRecorder::_Type(3));
    EXPECT_EQ(int(recorder()->GetType()), 3);
    EXPECT_FALSE(recorder()->IsDetailed());
    recorder()->OnPropertyChanged(nullptr, nullptr, CTqVariant(), CTqVariant());
    EXPECT_EQ(recorderFrameShape(stop()),
              recorderFrameText(QStringList({QStringLiteral("S"), QStringLiteral("S")})));
    EXPECT_EQ(int(recorder()->GetType()), 0);
}

TEST_F(RecorderFrameTest, PausingDetachesTheEventsButKeepsTheRecordingAndItsMark)
{
    auto listens = [&]
    {
        const auto& reactors = io()->GetInputContextReactors();
        return std::find(reactors.begin(), reactors.end(), recorder()) != reactors.end();
    };
    auto marked = [&]
    {
        const auto& trackers = io()->GetTrackers();
        return std::find(trackers.begin(), trackers.end(), &recorder()->GetTracker()) !=
               trackers.end();
    };
    const size_t databaseReactors = document->GetDatabase()->databaseReactors().size();
    add(L"PLAIN");

    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    // A second start registers nothing twice.
    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    EXPECT_TRUE(listens());
    EXPECT_TRUE(marked());
    EXPECT_EQ(document->GetDatabase()->databaseReactors().size(), databaseReactors + 1);

    recorder()->DocumentToBeDeactivated(nullptr); // another document: no effect
    EXPECT_TRUE(listens());
    recorder()->DocumentToBeDeactivated(document.get());
    EXPECT_TRUE(recorder()->IsRecording());
    EXPECT_FALSE(listens());
    EXPECT_TRUE(marked());
    EXPECT_EQ(document->GetDatabase()->databaseReactors().size(), databaseReactors);
    send(L"PLAIN ");
    point(5100);
    appendLine();

    recorder()->DocumentActivated(document.get());
    EXPECT_TRUE(listens());
    point(5100);
    EXPECT_EQ(recorderFrameShape(stop()),
              recorderFrameText(QStringList({QStringLiteral("I0/5100")})));
    EXPECT_FALSE(listens());
    EXPECT_FALSE(marked());
    EXPECT_EQ(document->GetDatabase()->databaseReactors().size(), databaseReactors);

    // Pause and resume do nothing while idle.
    recorder()->Resume();
    EXPECT_FALSE(listens());
}

TEST_F(RecorderFrameTest, ADocumentClosedWhileRecordingLeavesNothingRegistered)
{
    OdDbDatabasePtr database(document->GetDatabase());
    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    recorder()->Pause();
    recorder()->Resume();
    document.reset();
    // The document takes its own reactors off its drawing; none of the recorder's stays.
    EXPECT_TRUE(database->databaseReactors().empty());
    // The editor no longer reaches the destroyed recorder.
    odedEditor()->fire_sysVarChanged(nullptr, OdString(L"PICKBOX"));
    odedEditor()->fire_modelessOperationWillStart(OdString(L"LAYER_VALUE"));
    commandroad::TestCommand* plain = add(L"PLAIN");
    auto other = std::make_unique<CTqDocumentImpl>(2);
    AttachNewDrawing(*other);
    TqSendCommand(true, other.get(), nullptr, 1000, L"PLAIN ", 5000);
    EXPECT_EQ(plain->runs, 1);
}

TEST_F(RecorderFrameTest, ObjectModificationsTravelOnAttachments)
{
    const OdDbObjectId id = appendLine();
    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    {
        OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
        line->setEndPoint(OdGePoint3d(4, 4, 0));
    }
    EXPECT_EQ(recorderFrameShape(stop()), recorderFrameText(QStringList({QStringLiteral("M")})));

    // Opened twice before the notice: two attachments, one taken per notice.
    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForRead);
    auto attachments = [&]
    {
        int count = 0;
        for (OdDbObjectReactor* reactor : object->reactors())
            count += CTqObjectAttachment::cast(reactor).isNull() ? 0 : 1;
        return count;
    };
    recorder()->objectOpenedForModify(document->GetDatabase(), object.get());
    recorder()->objectOpenedForModify(document->GetDatabase(), object.get());
    EXPECT_EQ(attachments(), 2);
    recorder()->objectModified(document->GetDatabase(), object.get());
    EXPECT_EQ(attachments(), 1);
    EXPECT_EQ(recorder()->GetTopLevelRecords().size(), 1u);
    // Without detailed recording nothing is taken off or recorded.
    stop();
    recorder()->StartRecording(false, CTqActionRecorder::kActionMacro);
    recorder()->objectModified(document->GetDatabase(), object.get());
    recorder()->objectOpenedForModify(document->GetDatabase(), object.get());
    EXPECT_EQ(attachments(), 1);
    EXPECT_TRUE(stop().isEmpty());
    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    recorder()->objectModified(document->GetDatabase(), object.get());
    EXPECT_EQ(attachments(), 0);
    recorder()->objectModified(document->GetDatabase(), object.get());
    EXPECT_EQ(recorderFrameShape(stop()), recorderFrameText(QStringList({QStringLiteral("M")})));
}

TEST_F(RecorderFrameTest, ObjectsInsideAnonymousBlocksAndNewObjectsAreNotRecorded)
{
    OdDbDatabase* db = document->GetDatabase();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(L"*U7"));
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    blocks->add(block);
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId lineId = block->appendOdDbEntity(line);
    // An object owned by an object of the anonymous block: depth 2.
    OdDbLinePtr deeper = OdDbLine::createObject();
    deeper->setOwnerId(lineId);
    EXPECT_TRUE(CTqActionRecorderImpl::IsAnonymous(line.get()));
    EXPECT_TRUE(CTqActionRecorderImpl::IsAnonymous(deeper.get()));
    EXPECT_TRUE(CTqActionRecorderImpl::IsAnonymous(block.get()));
    OdDbObjectPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    EXPECT_FALSE(CTqActionRecorderImpl::IsAnonymous(modelSpace.get()));

    recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    recorder()->objectAppended(db, line.get());
    recorder()->objectAppended(db, deeper.get());
    // A new object is neither carried nor finished.
    OdDbLinePtr fresh = OdDbLine::createObject();
    recorder()->objectOpenedForModify(db, fresh.get());
    EXPECT_TRUE(fresh->reactors().empty());
    // The capture switches keep object additions out too.
    recorder()->CapturePolylineCreation(false);
    appendLine();
    recorder()->CapturePolylineCreation(true);
    recorder()->CaptureSheetCreation(false);
    appendLine();
    recorder()->CaptureSheetCreation(true);
    EXPECT_TRUE(stop().isEmpty());
}

TEST_F(RecorderFrameTest, AttachmentClassRegistrationFailsTwice)
{
    ASSERT_NE(CTqObjectAttachment::desc(), nullptr);
    try
    {
        CTqObjectAttachment::rxInit();
        FAIL() << "a second registration went through";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(int(error.code()), 313);
    }
    CTqObjectAttachment::rxUninit();
    try
    {
        CTqObjectAttachment::rxUninit();
        FAIL() << "a second unregistration went through";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(int(error.code()), 254);
    }
    CTqObjectAttachment::rxInit();
}

TEST_F(RecorderFrameTest, ADocumentWithoutADrawingRecordsWithoutDrawingEvents)
{
    CTqDocumentImpl bare(7);
    ASSERT_EQ(bare.GetDatabase(), nullptr);
    CTqActionRecorderImpl* recorder = bare.GetActionRecorder();
    recorder->StartRecording(true, CTqActionRecorder::kActionMacro);
    EXPECT_TRUE(recorder->IsRecording());
    recorder->Pause();
    recorder->Resume();
    bare.GetTqUserIOImpl()->Fire_BeginGetString();
    bare.GetTqUserIOImpl()->SetUserInput(CTqString(L"x"));
    bare.GetTqUserIOImpl()->Fire_EndGetString(5100, CTqString(L"x"));
    OdArray<OdSmartPtr<CTqActionRecord>> records;
    recorder->StopRecording(records);
    EXPECT_EQ(recorderFrameShape(records), "I6/5100");
}
