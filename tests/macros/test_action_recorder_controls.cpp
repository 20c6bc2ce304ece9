// Recording what is not an answer to a prompt: variable changes, the tool bars'
// property controls and the layer control, each as records that playback sends as
// command input again; and the recording mark the views draw meanwhile.

#include "RecorderRoadTestSupport.h"
#include "test_action_records_support.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqUserIOImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "macros/TqSysVarChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqCommandToken.h>

#include <TqRenderBase/CTqTrackerContext.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdSysVarInfo.h>

#include <QImage>
#include <QPainter>

namespace
{

// The two values tell the callers apart: a null database gives 4 and a drawing gives 9, so the
// later expectation "pickbox=5003:4" also shows that the getter was handed null.
OdResBufPtr recorderControlsPickbox(const OdDbDatabase* database)
{
    // Read with no drawing, as application-wide variables are.
    return OdResBuf::newRb(5003, database == nullptr ? 4 : 9);
}

// Each test starts with detailed recording on and the system variable dictionary at hand. That
// dictionary is reached through the system registry and outlives the fixture, so whatever a test
// adds to it has to be taken out again.
class RecorderControlsTest : public macrotest::RecorderRoadTest
{
protected:
    void SetUp() override
    {
        RecorderRoadTest::SetUp();
        variables =
            OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
        // PICKBOX is added just when the dictionary lacks it, and the flag remembers this, so
        // TearDown removes the fixture's own entry and leaves one that was there before.
        if (variables->getAt(OdString(L"PICKBOX")).isNull())
        {
            OdSmartPtr<OdSysVarInfo> entry = OdRxObjectImpl<OdSysVarInfo>::createObject();
            entry->getFn = &recorderControlsPickbox;
            variables->putAt(OdString(L"PICKBOX"), entry.get());
            addedPickbox = true;
        }
        // Recording starts last, so nothing done while setting up is recorded. The true asks for
        // detailed recording, without which variable changes leave no record.
        recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    }
    void TearDown() override
    {
        // The document goes first, while the PICKBOX entry is still in the dictionary, so that
        // closing it meets the same variables the test ran with.
        document.reset();
        if (addedPickbox)
            variables->remove(OdString(L"PICKBOX"));
        // The member would otherwise hold the dictionary until the fixture is destroyed, which is
        // after the base class has torn down.
        variables.release();
        RecorderRoadTest::TearDown();
    }

    // Adds a default line to model space and returns its id. Both smart pointers end with the
    // function, so neither the space nor the line stays open for write when the caller goes on.
    OdDbObjectId appendLine()
    {
        OdDbBlockTableRecordPtr space =
            document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        return space->appendOdDbEntity(line);
    }
    // Gives null when the record is of another kind. The index is not checked here, so callers
    // assert the number of records first.
    CTqUserCommandImpl* command(unsigned index)
    {
        return dynamic_cast<CTqUserCommandImpl*>(recorder()->GetTopLevelRecords()[index].get());
    }
    // "<mode>/<status>:<result>" for each input record nested in the command.
    QStringList inputs(CTqUserCommandImpl* record)
    {
        QStringList out;
        for (const OdSmartPtr<CTqActionRecord>& nested : record->GetNestedActions())
        {
            // A nested record of another kind shows up as "?", so a wrong tree fails the string
            // comparison instead of dereferencing null.
            auto* input = dynamic_cast<CTqUserInteractionImpl*>(nested.get());
            out << (input == nullptr
                        ? QStringLiteral("?")
                        : QStringLiteral("%1/%2:%3")
                              .arg(int(input->GetMode()))
                              .arg(input->GetReturnStatus())
                              .arg(macrotest::describe(input->GetResult()).join(QLatin1Char(' '))));
        }
        return out;
    }
    QString name(CTqUserCommandImpl* record)
    {
        return QString(CTqString(record->GetGlobalName()->getString()));
    }

    OdRxDictionaryPtr variables;
    bool addedPickbox = false;
};

} // namespace

TEST_F(RecorderControlsTest, APropertyControlRecordsTheVariableOrTheChangeOfTheSelection)
{
    // The expected layer is read through the variable's own getter, so the test holds whatever
    // layer is current in the fixture's drawing.
    OdSmartPtr<OdSysVarInfo> clayer =
        OdSysVarInfo::cast(variables->getAt(OdString(L"CLAYER")).get());
    ASSERT_FALSE(clayer.isNull());
    const QString layer =
        macrotest::describe(clayer->getFn(document->GetDatabase())).join(QLatin1Char(' '));

    // Nothing selected: the variable itself.
    recorder()->modelessOperationWillStart(OdString(L"LAYER_VALUE"));
    // Between the two notifications a command record and an input record are both pending. The
    // command becomes a top-level record when the operation ends, and the value is read by then.
    EXPECT_EQ(recorder()->GetCommandDepth(), 1u);
    EXPECT_EQ(recorder()->GetInteractionDepth(), 1u);
    recorder()->modelessOperationEnded(OdString(L"LAYER_VALUE"));
    ASSERT_EQ(recorder()->GetTopLevelRecords().size(), 1u);
    EXPECT_EQ(name(command(0)), QStringLiteral("CLAYER"));
    EXPECT_FALSE(command(0)->GetRestoreSelection());
    // Mode 6 is a string prompt and 5100 a normal answer, so playback sends CLAYER followed by the
    // layer name.
    EXPECT_EQ(inputs(command(0)), QStringList(QStringLiteral("6/5100:") + layer));

    // Objects selected: the change command with its option, the value and an Enter.
    recorder()->Pause(); // the line itself is not part of this case
    const OdDbObjectId id = appendLine();
    recorder()->Resume();
    // A selection that is not empty is what turns the next control from setting a variable into
    // changing objects.
    document->GetTqMainSelectionSet()->Append(id, false);
    recorder()->modelessOperationWillStart(OdString(L"LINEWEIGHT_VALUE"));
    recorder()->modelessOperationEnded(OdString(L"LINEWEIGHT_VALUE"));
    ASSERT_EQ(recorder()->GetTopLevelRecords().size(), 2u);
    EXPECT_EQ(name(command(1)), QStringLiteral("_CHPROP"));
    EXPECT_TRUE(command(1)->GetRestoreSelection());
    // The option goes out as a keyword (mode 7), the value as an integer (mode 9), and an empty
    // keyword acts as the Enter that ends the command. Without that last record a replayed command
    // would still be waiting for an option.
    const QStringList expected{QStringLiteral("7/5100:5005:_LINEWEIGHT"),
                               QStringLiteral("9/5100:5003:-1"), QStringLiteral("7/5100:-5005:")};
    EXPECT_EQ(inputs(command(1)).join(QLatin1Char('|')).toStdString(),
              expected.join(QLatin1Char('|')).toStdString());

    // A line has no dimension style: both pending records go.
    recorder()->modelessOperationWillStart(OdString(L"DIMSTYLE_VALUE"));
    recorder()->modelessOperationEnded(OdString(L"DIMSTYLE_VALUE"));
    EXPECT_EQ(recorder()->GetTopLevelRecords().size(), 2u);
    // Both depths are back at 0: a pending record left behind here would become the parent of
    // whatever is recorded next.
    EXPECT_EQ(recorder()->GetCommandDepth(), 0u);
    EXPECT_EQ(recorder()->GetInteractionDepth(), 0u);
}

TEST_F(RecorderControlsTest, ContextStringsOfAnotherFormAndActiveCommandsAreIgnored)
{
    // The first four differ from "LAYER_VALUE" in letter case or in shape, and the last is well
    // formed but names no known control. Matching is therefore exact, case included.
    for (const wchar_t* context :
         {L"layer_VALUE", L"LAYER_value", L"LAYER", L"LAYER_VALUE_X", L"UNKNOWN_VALUE"})
    {
        recorder()->modelessOperationWillStart(OdString(context));
        recorder()->modelessOperationEnded(OdString(context));
    }
    // While a command runs.
    add(L"BUSY")->body = [&](OdEdCommandContext*)
    {
        // The call comes from inside the command's body, so a command record is already open. The
        // control must neither open a second one nor nest its value in BUSY.
        recorder()->modelessOperationWillStart(OdString(L"LAYER_VALUE"));
        recorder()->modelessOperationEnded(OdString(L"LAYER_VALUE"));
    };
    send(L"BUSY ");
    ASSERT_EQ(recorder()->GetTopLevelRecords().size(), 1u);
    EXPECT_EQ(name(command(0)), QStringLiteral("BUSY"));
    EXPECT_TRUE(command(0)->GetNestedActions().isEmpty());
    EXPECT_EQ(recorder()->GetInteractionDepth(), 0u);

    CTqString variable, commandName, option;
    // The mode is preset to a value neither lookup is expected to give. It stays kReal after the
    // failed lookup, which shows that a failure leaves the argument alone.
    CTqUserInteraction::_Mode mode = CTqUserInteraction::kReal;
    EXPECT_FALSE(
        recorder()->GetControlProperties(CTqString(L"layer"), variable, commandName, option, mode));
    EXPECT_EQ(mode, CTqUserInteraction::kReal);
    EXPECT_TRUE(
        recorder()->GetControlProperties(CTqString(L"COLOR"), variable, commandName, option, mode));
    // With nothing selected the command is the variable's own name and no option has to be
    // answered first, as in the CLAYER case of the first test.
    EXPECT_EQ(QString(variable), QStringLiteral("CECOLOR"));
    EXPECT_EQ(QString(commandName), QStringLiteral("CECOLOR"));
    EXPECT_TRUE(option.empty());
    EXPECT_EQ(mode, CTqUserInteraction::kString);
}

TEST_F(RecorderControlsTest, VariableChangesByDrawingAndRegistryList)
{
    // A second drawing, apart from the recorded document's, to show that changes made in it are
    // left out.
    OdDbDatabasePtr otherDrawing = OdDbDatabase::createObject();
    otherDrawing->initialize();
    OdEditorImplPtr editor = odedEditor();
    // The leading asterisk is not part of the name and is dropped: the record says USERS2.
    editor->fire_sysVarChanged(document->GetDatabase(), OdString(L"*USERS2"));
    // A null database marks an application-wide change, which counts if the name is on the
    // registry list. The list is searched without regard to case, but the record keeps the
    // spelling it was given.
    editor->fire_sysVarChanged(nullptr, OdString(L"pickbox"));
    editor->fire_sysVarChanged(nullptr, OdString(L"CLAYER")); // not listed, no drawing
    editor->fire_sysVarChanged(otherDrawing.get(), OdString(L"CLAYER"));
    editor->fire_sysVarChanged(document->GetDatabase(), OdString(L"NOSUCHVARIABLE"));
    QStringList names;
    for (const OdSmartPtr<CTqActionRecord>& record : recorder()->GetTopLevelRecords())
        if (auto* change = dynamic_cast<CTqSysVarChangedImpl*>(record.get()))
            names << QString(change->GetSysVarName()) + QLatin1Char('=') +
                         macrotest::describe(change->GetValue()).join(QLatin1Char(' '));
    EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), "USERS2=5005:|pickbox=5003:4");

    // Without detailed recording no change is recorded.
    OdArray<OdSmartPtr<CTqActionRecord>> records;
    // Stopping hands the records over and empties the list. The same kind of event was recorded
    // above, so the false passed to the next start is what makes the difference.
    recorder()->StopRecording(records);
    recorder()->StartRecording(false, CTqActionRecorder::kActionMacro);
    editor->fire_sysVarChanged(nullptr, OdString(L"PICKBOX"));
    EXPECT_TRUE(recorder()->GetTopLevelRecords().isEmpty());

    EXPECT_TRUE(CTqActionRecorderImpl::isRegistrySysvar(OdString(L"acisoutver")));
    EXPECT_FALSE(CTqActionRecorderImpl::isRegistrySysvar(OdString(L"CLAYER")));
    // The prompt kind follows the type of the variable's value: 5003 gives an integer and 5005 a
    // string. An unknown name comes back as kPoint, not as an error.
    EXPECT_EQ(recorder()->GetSysVarInteraction(CTqString(L"PICKBOX")),
              CTqUserInteraction::kInteger);
    EXPECT_EQ(recorder()->GetSysVarInteraction(CTqString(L"USERS2")), CTqUserInteraction::kString);
    EXPECT_EQ(recorder()->GetSysVarInteraction(CTqString(L"NOSUCHVARIABLE")),
              CTqUserInteraction::kPoint);
}

TEST_F(RecorderControlsTest, TheLayerControlRecordsALayerCommand)
{
    // Without a "-LAYER" command nothing is recorded.
    recorder()->OnLayerControlWillStart(CTqString(L"Walls"), CTqString(L"_Set"));
    recorder()->OnLayerControlEnded(CTqString(), CTqString());
    // The count serves as the index of the next record, so the checks below look at what is filed
    // from here on.
    const unsigned before = recorder()->GetTopLevelRecords().size();

    // The command needs no body, since the control just has to find it by name. The records are
    // built without running it.
    add(L"-LAYER");
    document->GetTqUserIOImpl()->SetUserInput(CTqString(L""));
    recorder()->OnLayerControlWillStart(CTqString(L"Walls"), CTqString(L"_Set"));
    recorder()->OnLayerControlEnded(CTqString(), CTqString());
    ASSERT_EQ(recorder()->GetTopLevelRecords().size(), before + 1);
    CTqUserCommandImpl* layer = command(before);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(name(layer), QStringLiteral("-LAYER"));
    // The option, the layer name and a closing Enter. The first and last swap status and value
    // type, 5100 with -5005 against -5005 with 5005; an input record sends its value under either
    // status.
    const QStringList expected{QStringLiteral("7/5100:-5005:_Set"),
                               QStringLiteral("6/5100:5005:Walls"),
                               QStringLiteral("7/-5005:5005:")};
    EXPECT_EQ(inputs(layer).join(QLatin1Char('|')).toStdString(),
              expected.join(QLatin1Char('|')).toStdString());
}

TEST_F(RecorderControlsTest, TheRecordingMarkFollowsTheCursorWhileRecording)
{
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    io->GetHitTestInfoImpl().SetCursor(OdGePoint3d(100, 100, 0));
    const CTqActionRecorderTracker& tracker = recorder()->GetTracker();
    EXPECT_EQ(QString(tracker.GetName()), QStringLiteral("CTqActionRecorderTracker"));
    // Each call paints on a fresh white image, so a mark from an earlier call cannot show up in a
    // later check.
    auto draw = [&]
    {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        CTqTrackerContext context(nullptr, &painter, io, OdGePoint3d());
        tracker.DrawTracker(&context, &io->GetHitTestInfo());
        // The brush is left as it was for the trackers drawn next.
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
        // The painter must be finished before the image is returned, as it still paints on it. The
        // brush check comes first because ending the painter resets its state.
        painter.end();
        return image;
    };
    QImage image = draw();
    // With the cursor at (100, 100) the mark covers the point 15 to the right and 15 up. The next
    // point lies 4 and 4 away from it, about 5.7 pixels, and is already white, which bounds the
    // size of the disc. The last two lie 10 pixels off towards the cursor.
    EXPECT_EQ(image.pixelColor(115, 85), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(111, 81), QColor(Qt::white)); // outside the disc
    EXPECT_EQ(image.pixelColor(105, 85), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(115, 95), QColor(Qt::white));

    // Paused still draws; stopped draws nothing.
    recorder()->Pause();
    EXPECT_EQ(draw().pixelColor(115, 85), QColor(Qt::red));
    OdArray<OdSmartPtr<CTqActionRecord>> records;
    recorder()->StopRecording(records);
    EXPECT_EQ(draw().pixelColor(115, 85), QColor(Qt::white));
}
